/*
 * Builds a backdrop over the whole stage with a wrapped message and a button, adds it to the
 * runtime's stage and runs the caller's function when the button is clicked.
 */
#include "platform/runtime/MessageScene.h"

#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace pf {

namespace {

std::shared_ptr<TextField> centredText(const std::string& name, const std::string& text, double y, double w,
                                       double h) {
  auto field = std::make_shared<TextField>();
  field->name = name;
  field->y = y;
  field->setBox(w, h);
  TextFormat format;
  format.size = 30;
  format.color = 0xFFFFFF;
  format.align = TextAlign::Center;
  field->setFormat(format);
  field->setWordWrap(true);
  field->mouseEnabled = false;
  field->setText(text);
  return field;
}

}  // namespace

std::shared_ptr<DisplayObjectContainer> MessageScene::show(Runtime& runtime, const std::string& message,
                                                           const std::string& buttonText, std::function<void()> onOk) {
  auto scene = std::make_shared<DisplayObjectContainer>();
  scene->name = "message";
  scene->addChild(std::make_shared<FilledRect>(Stage::kWidth, Stage::kHeight, 0x1F2430));
  auto text = centredText("text", message, 380, Stage::kWidth - 80, 140);
  // The box is the stage width less 80, so this leaves 40 free on both sides: on a 480 wide stage
  // it runs from 40 to 440.
  text->x = 40;
  scene->addChild(text);

  auto button = std::make_shared<DisplayObjectContainer>();
  button->name = "ok";
  button->x = kButtonX;
  button->y = kButtonY;
  // The button itself, not its face or label, is the target of a click.
  button->mouseChildren = false;
  button->handCursor = true;
  button->addChild(std::make_shared<FilledRect>(kButtonW, kButtonH, 0x3FA35A, 1, 14));
  // (80 - 40) / 2 = 20 centres the label's box in the button's height.
  button->addChild(centredText("label", buttonText, 20, kButtonW, 40));
  // The listener owns the callback, which must not be empty, since calling an empty std::function
  // throws.
  button->addListener(DisplayEventType::Click, [onOk = std::move(onOk)](DisplayEvent&) { onOk(); });
  scene->addChild(button);

  runtime.stage().addChild(scene);
  return scene;
}

}  // namespace pf

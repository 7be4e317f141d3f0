/*
 * Chooses the text field at construction and edits the format shared by text views. A setter
 * applies the whole record, so a size set through one view reaches another view's field when that
 * view next calls a setter.
 */
#include "framework/display/TextView.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"

TextView::State& TextView::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}

TextView::TextView() : ViewContainer(state().isEmbedFonts ? "TextFieldUI" : "") {
  if (state().isEmbedFonts) txt = getTxt("txt");
  // Also covers a symbol without a usable field, so txt is set once construction ends.
  if (!txt) {
    txt = std::make_shared<pf::TextField>();
    myClip->addChild(txt);
  }
}

void TextView::setSize(double n) {
  state().sharedFormat.size = n;
  txt->setFormat(state().sharedFormat);
}

void TextView::toBlackColor() {
  state().sharedFormat.color = 0x000000;
  txt->setFormat(state().sharedFormat);
}

void TextView::onCenter() {
  state().sharedFormat.align = pf::TextAlign::Center;
  txt->setFormat(state().sharedFormat);
  txt->setAutoSize(pf::AutoSize::Center);
}

/*
 * Builds a small interactive scene on the runtime's stage: a title, a fan of five cards, one card
 * that keeps turning, and a button whose clicks recolour it and update a counter. Card pictures
 * come from the assets or are drawn in memory, so the scene works without any files. The tree is
 * assembled first and joins the stage at the end, when the endless turning starts. After that only
 * tween completions and click events drive it, and both reach their objects through weak pointers.
 */
#include "platform/runtime/DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Runtime.h"

namespace pf {

namespace {

// The card pictures of the assets when they are there, plain coloured cards otherwise.
std::vector<ImagePtr> cardPictures(Runtime& runtime, std::size_t count) {
  std::vector<std::string> files;
  std::error_code ec;
  // With an error code given, a missing folder yields an empty range instead of an exception, and
  // the drawn cards below fill in.
  for (const auto& entry : std::filesystem::directory_iterator(runtime.paths().appDir / "assets/image/card", ec))
    if (entry.path().extension() == ".png") files.push_back(entry.path().string());
  // Directory order is unspecified; sorting makes each run pick the same pictures.
  std::sort(files.begin(), files.end());
  std::vector<ImagePtr> pictures;
  for (const auto& f : files) {
    if (pictures.size() == count) break;
    if (auto image = Image::load(f)) pictures.push_back(image);
  }
  static const std::uint32_t colours[] = {0xF2E6C8, 0xC8E0F2, 0xF2C8D8, 0xD8F2C8, 0xE6C8F2};
  // Tops the list up to exactly `count`, also when some files failed to load, so callers may rely
  // on the size.
  while (pictures.size() < count) {
    auto image = Image::create(80, 110);
    SDL_Surface* s = image->surface();
    std::uint32_t c = colours[pictures.size() % std::size(colours)];
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 40, 40, 255));
    // The inner rectangle leaves a 3 pixel dark border on each side: 80 - 2 * 3 = 74 and 110 - 2 *
    // 3 = 104.
    SDL_Rect inner{3, 3, 74, 104};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255));
    image->touch();
    pictures.push_back(image);
  }
  return pictures;
}

std::shared_ptr<TextField> text(const std::string& name, double x, double y, double w, double h, double size,
                                std::uint32_t colour) {
  auto field = std::make_shared<TextField>();
  field->name = name;
  field->x = x;
  field->y = y;
  field->setBox(w, h);
  TextFormat f;
  f.size = size;
  f.color = colour;
  f.align = TextAlign::Center;
  field->setFormat(f);
  field->setWordWrap(true);
  field->mouseEnabled = false;
  return field;
}

std::string counterHtml(int clicks, std::uint32_t colour) {
  char hex[8];
  // The mask limits the number to six digits, which with the terminating zero fit the buffer; 0x1B
  // becomes "00001B".
  std::snprintf(hex, sizeof hex, "%06X", colour & 0xFFFFFF);
  return "点击次数：<font color='#" + std::string(hex) + "'>" + std::to_string(clicks) + "</font>";
}

// One full turn, then the next: each turn starts only if the spinner is still there.
void spin(Runtime& runtime, const std::weak_ptr<DisplayObject>& weak) {
  auto spinner = weak.lock();
  if (!spinner) return;
  // Back from 360 to 0, which looks the same; without this the next tween would start at its own
  // target and nothing would turn.
  spinner->rotation = 0;
  TweenSpec spec;
  spec.rotation = 360;
  spec.ease = Ease::Linear;
  // The callback keeps a reference to the runtime, which must therefore outlive the tween.
  spec.onComplete = [&runtime, weak] { spin(runtime, weak); };
  runtime.tweens().to(spinner, 2.0, std::move(spec));
}

}  // namespace

std::shared_ptr<DisplayObjectContainer> DemoScene::show(Runtime& runtime) {
  auto scene = std::make_shared<DisplayObjectContainer>();
  scene->name = "demo";
  scene->addChild(std::make_shared<FilledRect>(Stage::kWidth, Stage::kHeight, 0x1B4D36));

  auto title = text("title", 20, 50, 440, 140, 34, 0xFFFFFF);
  title->setHtmlText("<font color='#FFD54A'>配对</font>消除 · 演示<br><font color='#9FE0C0'>中文排版 &amp; 颜色 &lt;测试&gt;</font>");
  scene->addChild(title);

  auto pictures = cardPictures(runtime, 5);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    auto card = std::make_shared<Bitmap>(pictures[i]);
    card->name = "card" + std::to_string(i);
    // The cards stand at x = 70, 155, 240, 325 and 410, turned by -24, -12, 0, 12 and 24 degrees;
    // the middle one sits 12 pixels higher.
    card->x = 70 + 85.0 * static_cast<double>(i);
    card->y = 250 + (i == 2 ? 0 : 12);
    card->rotation = -24 + 12.0 * static_cast<double>(i);
    scene->addChild(card);
  }

  auto spinnerImage = pictures.front();
  auto spinner = std::make_shared<Bitmap>(spinnerImage);
  spinner->name = "spinner";
  auto holder = std::make_shared<DisplayObjectContainer>();  // turns the card around its centre
  holder->name = "spinnerHolder";
  holder->x = Stage::kWidth / 2;
  holder->y = 520;
  // Half the size back puts the picture's middle on the holder's origin: an 80 by 110 card goes to
  // -40, -55. Turning the holder then leaves the centre in place.
  spinner->x = -spinnerImage->width() / 2.0;
  spinner->y = -spinnerImage->height() / 2.0;
  holder->addChild(spinner);
  scene->addChild(holder);

  auto button = std::make_shared<DisplayObjectContainer>();
  button->name = "button";
  button->x = kButtonX;
  button->y = kButtonY;
  button->mouseChildren = false;
  button->handCursor = true;
  auto face = std::make_shared<FilledRect>(kButtonW, kButtonH, kPalette[0], 1, 14);
  face->name = "face";
  button->addChild(face);
  auto label = text("label", 0, 20, kButtonW, 40, 30, 0xFFFFFF);
  label->setText("点我");
  button->addChild(label);
  scene->addChild(button);

  auto counter = text("counter", 40, 820, 400, 50, 28, 0xFFFFFF);
  counter->setHtmlText(counterHtml(0, kPalette[0]));
  scene->addChild(counter);

  // The listener belongs to the button, so weak pointers keep it from prolonging the life of the
  // face and the counter.
  std::weak_ptr<FilledRect> weakFace = face;
  std::weak_ptr<TextField> weakCounter = counter;
  // Copies of the listener share this one count.
  auto clicks = std::make_shared<int>(0);
  button->addListener(DisplayEventType::Click, [weakFace, weakCounter, clicks](DisplayEvent&) {
    ++*clicks;
    // The remainder wraps past the last colour back to the first, the one shown at zero clicks.
    std::uint32_t colour = kPalette[*clicks % std::size(kPalette)];
    if (auto f = weakFace.lock()) {
      f->color = colour;
      f->touch();
    }
    if (auto c = weakCounter.lock()) c->setHtmlText(counterHtml(*clicks, colour));
  });

  runtime.stage().addChild(scene);
  spin(runtime, holder);
  return scene;
}

}  // namespace pf

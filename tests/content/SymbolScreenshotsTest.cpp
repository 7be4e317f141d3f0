/*
 * Builds a list of named scenes, renders each one headless, and counts the pixels that differ from
 * a flat backdrop. A scene pairs a name with a function that fills a stage; single symbols use
 * short lambdas, while whole screens go through selectLevel and playTable, which other scenes
 * reuse as the picture behind their windows. The test at the end loads the symbol library once,
 * shares it between scenes, and gives each scene a new stage. Children are drawn in the order they
 * are added, so backgrounds, dimming sheets and windows must go in from back to front.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentLibraries.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

// Every symbol, and a few screens put together from them, drawn headless. Each must show
// something on the stage. With PAIRFALL_SCREENSHOT_DIR set, the pictures are also written there
// (tools/art/screenshots.sh writes docs/screenshots/ this way).

namespace {

// Fills the stage under each scene and is also the value pixels are compared with, so artwork
// painted in exactly this colour counts as not drawn.
constexpr std::uint32_t kBackdrop = 0x39414F;

// The name serves as the PNG file name and as the label in failure messages, so it must be unique
// and valid in a path.
struct Scene {
  std::string name;
  std::function<void(pf::Stage&, pf::SymbolLibrary&)> build;
};

pf::DisplayObjectPtr picture(pf::SymbolLibrary& lib, const std::string& relative, double alpha = 1) {
  auto bmp = std::make_shared<pf::Bitmap>(lib.image(content::sourcePath(relative)));
  bmp->alpha = alpha;
  return bmp;
}

// Returns null when the library cannot make the symbol, leaving the parent unchanged. A scene made
// of that symbol alone then stays pure backdrop and fails the pixel count. Frames count from 1.
pf::ClipPtr add(pf::DisplayObjectContainer& parent, pf::SymbolLibrary& lib, const std::string& symbol,
                double x = 0, double y = 0, int frame = 1) {
  auto clip = lib.createClip(symbol);
  if (!clip) return nullptr;
  clip->gotoAndStop(frame);
  clip->x = x;
  clip->y = y;
  parent.addChild(clip);
  return clip;
}

// A path that leads nowhere, or to something other than a TextField, is skipped silently, so a
// renamed field shows up in the picture and not as a test failure.
void setText(pf::DisplayObjectContainer& root, const std::string& path, const std::string& text, bool html = false) {
  if (auto field = root.findAs<pf::TextField>(path)) {
    if (html) field->setHtmlText(text);
    else field->setText(text);
  }
}

// A level select page as the screen builds it: the map picture, the screen, the map and its
// twenty level buttons (a few played, the rest locked).
void selectLevel(pf::Stage& stage, pf::SymbolLibrary& lib, int map, bool locked) {
  stage.addChild(picture(lib, "assets/image/map/" + std::to_string(map) + ".jpg"));
  add(stage, lib, "SelectLevelUI");
  // The map number doubles as the frame of LevelMapUI, and later as the frame of each button's
  // bgMc, so page and buttons match.
  auto page = add(stage, lib, "LevelMapUI", 0, 0, map);
  if (!page) return;
  if (locked) {
    if (auto stars = page->find("starLevelMc")) stars->visible = false;
    auto lock = add(*page, lib, "LevelLockUI");
    if (lock) setText(*lock, "starLevelMc.starTxt", "29/30");
    return;
  }
  setText(*page, "starLevelMc.starTxt", "14/60");
  // Stars for the first seven buttons. They add up to 14, the figure in "14/60", where 60 is
  // twenty levels at three stars each. The seventh is open but has no stars yet.
  const int best[] = {3, 3, 2, 3, 1, 2, 0};
  for (int k = 1; k <= 20; ++k) {
    // Four columns 105 apart and rows 95 apart. For k = 6, column 1 and row 1 give (141, 315).
    auto icon = add(*page, lib, "LevelIconUI", 36 + 105 * ((k - 1) % 4), 220 + 95 * ((k - 1) / 4));
    if (!icon) continue;
    if (auto bg = icon->findAs<pf::Clip>("bgMc")) bg->gotoAndStop(map);
    // Numbering runs on across maps, twenty to a map: the first button of map 3 reads 41.
    setText(*icon, "levelTxt", std::to_string((map - 1) * 20 + k));
    int stars = k <= 7 ? best[k - 1] : 0;
    if (auto s = icon->findAs<pf::Clip>("starMc")) {
      // Frame 1 stands for no stars, so the frame is the star count plus one; three stars are
      // frame 4.
      s->gotoAndStop(stars + 1);
      s->visible = stars > 0;
    }
    if (auto play = icon->find("onPlay")) play->visible = k <= 7;
    if (k > 7) icon->alpha = 0.55;  // stands in for the white tint of a closed level
  }
}

// A play table with the cards of one level dealt: free cards face-up, covered ones face-down.
void playTable(pf::Stage& stage, pf::SymbolLibrary& lib, int level) {
  // The background picture goes on at 40% opacity, so this black sheet darkens it and keeps the
  // backdrop colour from showing through.
  stage.addChild(std::make_shared<pf::FilledRect>(480, 960, 0x000000));
  // Background pictures repeat after 42 levels: level 42 uses 42.jpg, level 43 starts again at
  // 1.jpg, and level 100 uses 16.jpg.
  stage.addChild(picture(lib, "assets/image/bg/" + std::to_string((level - 1) % 42 + 1) + ".jpg", 0.4));
  auto table = add(stage, lib, "CardLayerUI");
  // The layout clip never goes on the stage. Its frame for the level is only read for the position
  // and rotation of each child.
  auto layout = lib.createClip("LevelDataUI");
  if (!table || !layout) return;
  layout->gotoAndStop(level);
  std::vector<pf::Rect> boxes;
  // Boxes are upright rectangles around the turned 80 × 110 cards, in the same order as the
  // children. The shift of 50 must match the one used when the cards are placed below.
  for (const auto& c : layout->children())
    boxes.push_back(pf::Matrix::fromTransform(c->x, c->y + 50, c->rotation, 1, 1).transformRect({0, 0, 80, 110}));
  const auto& cards = layout->children();
  for (size_t i = 0; i < cards.size(); ++i) {
    bool covered = false;
    // Later children lie on top, so a card is covered when the box of any later card meets its
    // own; the last card is therefore free. A turned card's box is larger than the card, so near
    // corners can count as covering.
    for (size_t j = i + 1; j < cards.size(); ++j) covered = covered || boxes[i].intersects(boxes[j]);
    auto card = std::make_shared<pf::DisplayObjectContainer>();
    // Faces cycle through 1 to 14 by index, so card 14 shows 1.png again. The container lets face
    // and overlay move and turn together.
    card->addChild(picture(lib, covered ? "assets/image/icon/1.png"
                                        : "assets/image/card/" + std::to_string(i % 14 + 1) + ".png"));
    if (!covered && level >= 6 && i % 5 == 0) card->addChild(picture(lib, "assets/image/icon/2.png"));
    card->x = cards[i]->x;
    card->y = cards[i]->y + 50;
    card->rotation = cards[i]->rotation;
    stage.addChild(card);
  }
  auto draw = table->find("btn.onMoreCard");
  // Lines the two loose cards up with the draw button, or falls back to 810 when the table has
  // none.
  double rowY = draw ? draw->y : 810;
  for (int k = 0; k < 2; ++k) {
    auto card = picture(lib, "assets/image/card/" + std::to_string(k == 0 ? 7 : 14) + ".png");
    card->x = 200 + 100 * k;
    card->y = rowY;
    stage.addChild(card);
  }
  if (auto combo = table->findAs<pf::Clip>("ljMc")) combo->gotoAndStop(2);
  if (auto fill = table->find("expMc.maskMc")) fill->scaleX = 0.78;
  if (auto star = table->findAs<pf::Clip>("star1")) star->gotoAndStop(1);
}

std::vector<Scene> scenes() {
  std::vector<Scene> out;
  const char* windows[] = {"LoadingUI", "MobileSellLoadingUI", "TextFieldUI", "HomeUI", "SelectLevelUI",
                           "LevelMapUI", "LevelIconUI", "LevelLockUI", "CardLayerUI", "NextLevelUI",
                           "YesNoUI2", "ErrorInfoUI", "ClickInfoUI", "Win1UI", "CJWinUI", "CJItemUI",
                           "SetWinUI", "HelpWinUI2", "TopUIUI", "UserPrivacyUI", "UserPrivacyNoUI",
                           "LoginWinUI", "IDCardLoginWinUI", "TJWinUI", "GoldBreakUI"};
  for (const char* name : windows) {
    // The lambdas run after this loop has ended, so they capture by value. The captured pointer
    // stays valid because it points to a string literal, not into the local array.
    out.push_back({name, [name](pf::Stage& stage, pf::SymbolLibrary& lib) {
                     auto clip = add(stage, lib, name);
                     if (clip && std::string(name) == "TextFieldUI") setText(*clip, "txt", "认证成功！");
                   }});
  }
  for (int frame : {1, 20, 50, 100}) {
    out.push_back({"LevelDataUI_" + std::to_string(frame), [frame](pf::Stage& stage, pf::SymbolLibrary& lib) {
                     // The same downward shift of 50 that playTable gives the cards.
                     add(stage, lib, "LevelDataUI", 0, 50, frame);
                   }});
  }
  out.push_back({"screen_home", [](pf::Stage& stage, pf::SymbolLibrary& lib) {
                   // the video's place, behind the artwork
                   stage.addChild(std::make_shared<pf::FilledRect>(480, 960, 0x2A3F7A));
                   add(stage, lib, "HomeUI");
                   add(stage, lib, "TopUIUI");
                 }});
  for (int map = 1; map <= 5; ++map) {
    out.push_back({"screen_select_map" + std::to_string(map),
                   [map](pf::Stage& stage, pf::SymbolLibrary& lib) { selectLevel(stage, lib, map, false); }});
  }
  out.push_back({"screen_select_locked",
                 [](pf::Stage& stage, pf::SymbolLibrary& lib) { selectLevel(stage, lib, 2, true); }});
  // Levels from 8 up also show the overlay icon that playTable adds from level 6; 45, 70 and 100
  // lie past the point where backgrounds start to repeat.
  for (int level : {1, 8, 21, 45, 70, 100}) {
    out.push_back({"screen_play_level" + std::to_string(level),
                   [level](pf::Stage& stage, pf::SymbolLibrary& lib) { playTable(stage, lib, level); }});
  }
  out.push_back({"screen_result_three_stars", [](pf::Stage& stage, pf::SymbolLibrary& lib) {
                   playTable(stage, lib, 3);
                   // Goes between table and window, so the table is dimmed and the window is not.
                   stage.addChild(std::make_shared<pf::FilledRect>(480, 960, 0x000000, 0.8));
                   if (auto win = add(stage, lib, "NextLevelUI")) {
                     if (auto stars = win->findAs<pf::Clip>("starMc")) stars->gotoAndStop(4);
                     setText(*win, "scoreTxt", "250");
                   }
                 }});
  out.push_back({"screen_achievements", [](pf::Stage& stage, pf::SymbolLibrary& lib) {
                   selectLevel(stage, lib, 1, false);
                   stage.addChild(std::make_shared<pf::FilledRect>(480, 960, 0x000000, 0.8));
                   auto win = add(stage, lib, "CJWinUI");
                   if (!win) return;
                   // The mask marks where the list begins. It is hidden so that it does not paint
                   // over the window, but its position still anchors the rows.
                   auto mask = win->find("maskMc");
                   if (!mask) return;
                   mask->visible = false;
                   for (int k = 0; k < 6; ++k) {
                     auto row = add(*win, lib, "CJItemUI", mask->x, mask->y + 100 * k);
                     if (!row) continue;
                     // For k = 2 the row reads number 3, progress 40/100 and a reward of 300.
                     setText(*row, "bgMc.txt1",
                             std::to_string(k + 1) + ". 配对达人<br><font color='#2E9A57'>配对：" +
                                 std::to_string(k * 20) + "/100</font><br>奖励：" + std::to_string(100 * (k + 1)) +
                                 "金币",
                             true);
                     if (auto get = row->find("btn.onGet")) get->visible = k % 2 == 0;
                   }
                 }});
  out.push_back({"screen_help", [](pf::Stage& stage, pf::SymbolLibrary& lib) {
                   stage.addChild(picture(lib, "assets/image/map/1.jpg"));
                   auto win = add(stage, lib, "HelpWinUI2");
                   auto text = pf::readTextFile(content::sourcePath("assets/data/help1.txt"));
                   if (!win || !text) return;
                   // The tabs and the first section's lines, as the window lays them out.
                   std::istringstream lines(*text);
                   // Counts the headings met so far, so it names the tab to label and tells which
                   // section a text line belongs to.
                   int tab = 0;
                   double y = 0;
                   auto mask = win->find("maskMc");
                   for (std::string line; std::getline(lines, line);) {
                     if (line.rfind("【", 0) == 0) {
                       ++tab;
                       // Each bracket takes three bytes in UTF-8. Skipping three and keeping size
                       // minus six drops both, so a 12-byte heading keeps its middle 6 bytes. The
                       // closing bracket must be the last thing on the line.
                       setText(*win, "btn.onSection" + std::to_string(tab) + ".txt", line.substr(3, line.size() - 6));
                       continue;
                     }
                     if (tab != 1 || line.empty() || !mask) continue;
                     auto row = add(*win, lib, "HelpLineUI", mask->x, mask->y + y);
                     if (!row) continue;
                     auto field = row->findAs<pf::TextField>("txt");
                     field->setText(line);
                     // The height is known only once the text is set, so the box is fitted
                     // afterwards. A text 20 high gets a box of 24, and the next row starts 36
                     // lower.
                     field->setBox(field->boxWidth(), field->textHeight() + 4);
                     y += field->textHeight() + 16;
                   }
                   if (mask) mask->visible = false;
                 }});
  out.push_back({"screen_play_prompt", [](pf::Stage& stage, pf::SymbolLibrary& lib) {
                   playTable(stage, lib, 12);
                   stage.addChild(std::make_shared<pf::FilledRect>(480, 960, 0x000000, 0.5));
                   if (auto prompt = add(stage, lib, "YesNoUI2"))
                     setText(*prompt, "bgMc.txt2", "获得一个万能牌\r<font color='#FF0000'>消耗金币800</font>", true);
                   if (auto msg = add(stage, lib, "ErrorInfoUI", 140, 430))
                     setText(*msg, "infoTxt", "金币不足！需：800", true);
                 }});
  return out;
}

TEST(SymbolScreenshots, EverySymbolAndScreenDrawsSomething) {
  pf::SymbolLibrary lib;
  // The loader returns an error message, empty on success, so a failure here prints the reason and
  // ends the test before any scene is built.
  ASSERT_EQ(content::loadGameLibraries(lib), "");
  auto renderer = pf::Renderer::createHeadless();
  ASSERT_TRUE(renderer);
  const char* dir = std::getenv("PAIRFALL_SCREENSHOT_DIR");
  if (dir) std::filesystem::create_directories(dir);
  for (const auto& scene : scenes()) {
    // A new stage per scene keeps one scene's objects out of the next picture.
    auto stage = std::make_shared<pf::Stage>();
    stage->addChild(std::make_shared<pf::FilledRect>(480, 960, kBackdrop));
    scene.build(*stage, lib);
    renderer->render(*stage);
    int drawn = 0;
    // Looks at every second pixel in both directions, 240 × 480 = 115,200 samples, which is plenty
    // to notice a drawing.
    for (int y = 0; y < 960; y += 2)
      for (int x = 0; x < 480; x += 2) drawn += renderer->pixel(x, y) != kBackdrop;
    // EXPECT, not ASSERT, so one blank scene is reported by name and the remaining ones are still
    // drawn and saved.
    EXPECT_GT(drawn, 100) << scene.name << " draws nothing";
    if (dir) {
      EXPECT_TRUE(renderer->savePng(std::string(dir) + "/" + scene.name + ".png")) << scene.name;
    }
  }
}

}  // namespace

/*
 * Checks that the game's symbol libraries and picture files hold what is looked up by name, with
 * the frame counts, sizes and positions expected of them. The fixture loads the libraries once and
 * shares them between its tests, and each test that needs a display object creates its own clip
 * from them. A table of symbols and child paths drives the lookup tests, while the others measure
 * laid-out clips or walk the clip definitions. The picture tests outside the fixture read image
 * files directly and need no library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentLibraries.h"
#include "platform/display/Clip.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace {

// The language of a picture's version ("en" for ui/logo.en.png), none for a picture itself.
std::optional<std::string> languageOf(const std::filesystem::path& file) {
  // The stem drops the last extension, and the extension of what remains is the language with its
  // dot: "logo.en.png" gives "logo.en", then ".en". For "logo.png" the stem is "logo" and nothing
  // is left.
  const std::string language = file.stem().extension().string();
  // This must come before substr(1), which throws on an empty string.
  if (language.empty()) return std::nullopt;
  return language.substr(1);
}

// The inverse step to languageOf: the path of the picture that a version stands for. The language
// must be the one languageOf found in this name, because erase throws when the search finds
// nothing.
std::filesystem::path pictureOf(const std::filesystem::path& version, const std::string& language) {
  std::string name = version.filename().string();
  // Removes the leading dot and the language but keeps the second dot: for "en" that is three
  // characters, so "logo.en.png" becomes "logo.png".
  name.erase(name.find("." + language + "."), language.size() + 1);
  return version.parent_path() / name;
}

// What a child must be. Any only has to exist, Text and Input are text fields told apart by their
// input flag, and a Button is a clip with at least two frames.
enum class Kind { Any, Text, Input, Button, Clip };

// One lookup a symbol must answer. The path is dotted from the symbol down, so "btn.onExit" is the
// child onExit inside the child btn.
struct Child {
  const char* path;
  Kind kind;
  int frames = 0;  // for Clip: the exact frame count; 0 for any
};

// With no children listed, only the symbol's existence and its frame count are checked.
struct Symbol {
  const char* name;
  int frames;  // exact frame count
  std::vector<Child> children;
};

// What the screens, windows and the table look up by name.
const std::vector<Symbol>& requiredSymbols() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference while they loop.
  static const std::vector<Symbol> table = {
      {"LoadingUI", 1, {}},
      {"MobileSellLoadingUI", 1, {}},
      {"TextFieldUI", 1, {{"txt", Kind::Text}}},
      {"HomeUI", 1,
       {{"btn.onNewGame", Kind::Button}, {"btn.playGame", Kind::Button}, {"btn.onReNewGame", Kind::Button},
        {"btn.top", Kind::Button}, {"btn.moreGames", Kind::Button}, {"btn.onHelp", Kind::Button},
        {"btn.onPrivacy", Kind::Button}}},
      {"SelectLevelUI", 1,
       {{"btn.onExit", Kind::Button}, {"btn.onFreeGold", Kind::Button}, {"btn.onCJ", Kind::Button},
        {"btn.onPlay", Kind::Button}, {"goldMc.txt3", Kind::Text}}},
      {"LevelMapUI", 5,
       {{"btn.onLeft", Kind::Button}, {"btn.onRight", Kind::Button}, {"starLevelMc.starTxt", Kind::Text}}},
      {"LevelIconUI", 1,
       {{"onPlay", Kind::Button}, {"levelTxt", Kind::Text}, {"starMc", Kind::Clip, 4}, {"bgMc", Kind::Clip, 5},
        {"lockMc", Kind::Clip}}},
      {"LevelLockUI", 1,
       {{"starLevelMc.starTxt", Kind::Text}, {"btn.onUserUnLock", Kind::Button},
        {"btn.onUserUnLock.txt", Kind::Text}}},
      {"CardLayerUI", 1,
       {{"btn.onMoreCard", Kind::Button}, {"btn.onProp1", Kind::Button}, {"btn.onProp2", Kind::Button},
        {"btn.onExit", Kind::Button}, {"countMc.txt2", Kind::Text}, {"goldMc.txt3", Kind::Text},
        {"emptyPileMc", Kind::Clip}, {"awardTxt", Kind::Text},
        {"ljMc", Kind::Clip, 5}, {"expMc.maskMc", Kind::Any}, {"star1", Kind::Clip, 2},
        {"star2", Kind::Clip, 2}, {"star3", Kind::Clip, 2}}},
      {"NextLevelUI", 1,
       {{"starMc", Kind::Clip, 4}, {"scoreTxt", Kind::Text}, {"coinIcon", Kind::Any}, {"btn.onNext", Kind::Button},
        {"btn.backMenu", Kind::Button}}},
      {"YesNoUI2", 1, {{"bgMc.txt2", Kind::Text}, {"btn.onOK", Kind::Button}, {"btn.onNO", Kind::Button}}},
      {"ErrorInfoUI", 1, {{"infoTxt", Kind::Text}}},
      {"ClickInfoUI", 1, {{"txt", Kind::Text}, {"btn.onNext", Kind::Button}, {"btn.onExit", Kind::Button}}},
      {"Win1UI", 1, {{"btn.onExit", Kind::Button}, {"maskMc", Kind::Any}}},
      {"CJWinUI", 1, {{"btn.onExit", Kind::Button}, {"maskMc", Kind::Any}}},
      {"CJItemUI", 1, {{"bgMc.txt1", Kind::Text}, {"btn.onGet", Kind::Button}}},
      {"SetWinUI", 1,
       {{"sod", Kind::Clip, 2}, {"btn.onExit", Kind::Button}, {"btn.onHelp", Kind::Button},
        {"btn.onExitGame", Kind::Button}}},
      {"TJWinUI", 1,
       {{"btn.onExit", Kind::Button}, {"clearTxt1", Kind::Text}, {"clearTxt5", Kind::Text}, {"threeTxt1", Kind::Text},
        {"threeTxt5", Kind::Text}, {"starTxt", Kind::Text}, {"pairTxt", Kind::Text}, {"comboTxt", Kind::Text},
        {"adTxt", Kind::Text}, {"goldInTxt", Kind::Text}, {"goldOutTxt", Kind::Text}, {"timeTxt", Kind::Text}}},
      {"HelpWinUI2", 1,
       {{"btn.onExit", Kind::Button}, {"btn.onSection1", Kind::Button}, {"btn.onSection2", Kind::Button},
        {"btn.onSection3", Kind::Button}, {"btn.onSection4", Kind::Button}, {"btn.onSection5", Kind::Button},
        {"btn.onSection1.txt", Kind::Text}, {"tabMark", Kind::Any}, {"maskMc", Kind::Any}}},
      {"HelpLineUI", 1, {{"txt", Kind::Text}}},
      {"TopUIUI", 1, {{"sod", Kind::Clip, 2}}},
      {"UserPrivacyUI", 1,
       {{"btn.onOK", Kind::Button}, {"btn.onNO", Kind::Button}, {"btn.onLook", Kind::Button},
        {"btn.onTapLogin", Kind::Button}, {"txt2", Kind::Text}}},
      {"UserPrivacyNoUI", 1, {{"btn.onOK", Kind::Button}}},
      {"LoginWinUI", 1, {{"btn.onTapLogin", Kind::Button}}},
      {"IDCardLoginWinUI", 1,
       {{"txt1.txt1", Kind::Input}, {"txt1.txt2", Kind::Text}, {"txt2.txt1", Kind::Input},
        {"txt2.txt2", Kind::Text}, {"btn.onLogin", Kind::Button}}},
      {"LevelDataUI", 100, {}},
  };
  return table;
}

// Holds one loaded library for the whole suite. Tests must leave the library itself unchanged,
// since the next test sees the same one; frame changes belong on the clips they make.
class LibrarySymbols : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The load error is stored rather than asserted
  // here, so that SetUp can fail every test with its text before the test's body runs.
  static void SetUpTestSuite() {
    library_ = new pf::SymbolLibrary();
    loadError_ = content::loadGameLibraries(*library_);
  }
  static void TearDownTestSuite() {
    delete library_;
    // Leaves no dangling pointer behind once the suite is over.
    library_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(loadError_, "") << "the libraries must load"; }

  // A missing symbol is recorded as a failure but does not stop the test, and the result is then
  // null. Callers must check it before use, either skipping to the next symbol or asserting.
  pf::ClipPtr make(const std::string& name) {
    auto clip = library_->createClip(name);
    EXPECT_TRUE(clip) << name << " is missing";
    return clip;
  }

  // Static because the suite's setup and teardown run without a fixture object.
  static pf::SymbolLibrary* library_;
  static std::string loadError_;
};

pf::SymbolLibrary* LibrarySymbols::library_ = nullptr;
std::string LibrarySymbols::loadError_;

// Names the place of a failure, as in "HomeUI frame 1: btn.top". Frames count from 1.
std::string describe(const std::string& symbol, int frame, const char* path) {
  return symbol + " frame " + std::to_string(frame) + ": " + path;
}

TEST_F(LibrarySymbols, EverySymbolHasItsNamedChildrenOnEveryFrame) {
  for (const auto& need : requiredSymbols()) {
    auto clip = make(need.name);
    if (!clip) continue;
    // A wrong count does not end the check: the loop below runs over the frames the clip really
    // has.
    EXPECT_EQ(clip->totalFrames(), need.frames) << need.name;
    // Symbols without listed children skip the loop, which spares stepping through the 100 frames
    // of LevelDataUI.
    for (int f = 1; f <= clip->totalFrames() && !need.children.empty(); ++f) {
      clip->gotoAndStop(f);
      for (const auto& c : need.children) {
        // Looked up anew after each frame change, because a child present on one frame may be
        // absent or a different object on another.
        auto obj = clip->find(c.path);
        if (!obj) {
          ADD_FAILURE() << describe(need.name, f, c.path) << " is missing";
          continue;
        }
        // Each cast gives null when the object is of another type, so the cases below test the
        // pointer before they read through it.
        auto field = std::dynamic_pointer_cast<pf::TextField>(obj);
        auto child = std::dynamic_pointer_cast<pf::Clip>(obj);
        switch (c.kind) {
          case Kind::Any: break;
          case Kind::Text:
            EXPECT_TRUE(field && !field->input) << describe(need.name, f, c.path) << " is no text field";
            break;
          case Kind::Input:
            EXPECT_TRUE(field && field->input) << describe(need.name, f, c.path) << " is no input field";
            break;
          case Kind::Button:
            // A fatal check, since the next line dereferences the child. It ends the whole test,
            // so later symbols go unchecked until this one is right.
            ASSERT_TRUE(child) << describe(need.name, f, c.path) << " is no clip";
            EXPECT_GE(child->totalFrames(), 2) << describe(need.name, f, c.path) << " has no pressed frame";
            break;
          case Kind::Clip:
            ASSERT_TRUE(child) << describe(need.name, f, c.path) << " is no clip";
            // A count of 0 accepts any number of frames, as for lockMc, while starMc in
            // LevelIconUI must have exactly 4.
            if (c.frames) {
              EXPECT_EQ(child->totalFrames(), c.frames) << describe(need.name, f, c.path);
            }
            break;
        }
      }
    }
  }
}

// A view hooks every child of its `btn` container as a button, so each must be one.
TEST_F(LibrarySymbols, EveryChildOfAButtonContainerIsAButton) {
  // Symbols without a btn container are skipped. Unlike the test above, this one starts from the
  // container's real children, so it also catches a child that the table does not list.
  for (const auto& need : requiredSymbols()) {
    auto clip = make(need.name);
    if (!clip) continue;
    auto btn = clip->findAs<pf::DisplayObjectContainer>("btn");
    if (!btn) continue;
    // With an empty container the loop below would check nothing and pass.
    EXPECT_GT(btn->numChildren(), 0) << need.name;
    for (const auto& child : btn->children()) {
      auto button = std::dynamic_pointer_cast<pf::Clip>(child);
      EXPECT_FALSE(child->name.empty()) << need.name << ": an unnamed child in btn";
      EXPECT_TRUE(button && button->totalFrames() >= 2) << need.name << ".btn." << child->name;
    }
  }
}

// The level select shows its own buttons and the sliding map's together: between them every
// control appears once, so the player sees one play button and one pair of arrows.
TEST_F(LibrarySymbols, LevelSelectShowsEachControlOnce) {
  auto select = make("SelectLevelUI");
  auto map = make("LevelMapUI");
  ASSERT_TRUE(select && map);
  // The names in the clip's btn container on its current frame, or an empty list where it has
  // none.
  auto names = [](const pf::ClipPtr& clip) {
    std::vector<std::string> out;
    if (auto btn = clip->findAs<pf::DisplayObjectContainer>("btn"))
      for (const auto& child : btn->children()) out.push_back(child->name);
    return out;
  };
  const std::vector<std::string> own = names(select);
  for (int f = 1; f <= map->totalFrames(); ++f) {
    map->gotoAndStop(f);
    // A fresh copy for each frame, so that names from an earlier map frame do not count as
    // duplicates.
    std::vector<std::string> shown = own;
    for (const auto& name : names(map)) shown.push_back(name);
    // adjacent_find only compares neighbours, so equal names must be brought together first:
    // onPlay, onLeft, onPlay sorts to onLeft, onPlay, onPlay and the pair is found.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "map frame " << f;
    // A play button under another name would slip past the duplicate check, so this name is ruled
    // out by itself.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "onNext"), 0) << "map frame " << f << ": a second play button";
  }
}

// Goes through the definitions instead of created clips, so it covers every frame of every clip in
// the library, including clips the table does not list. The frame index starts at 0 here and is
// raised by one for the messages.
TEST_F(LibrarySymbols, EveryPictureAndNestedSymbolExists) {
  for (const auto& name : library_->clipNames()) {
    auto def = library_->clipDefinition(name);
    for (size_t f = 0; f < def->frames.size(); ++f) {
      for (const auto& spec : def->frames[f]) {
        if (spec.kind == pf::ChildSpec::Kind::Bitmap) {
          EXPECT_TRUE(std::filesystem::exists(spec.file)) << name << " frame " << f + 1 << ": " << spec.file;
        } else if (spec.kind == pf::ChildSpec::Kind::Clip) {
          EXPECT_TRUE(library_->hasClip(spec.symbol)) << name << " frame " << f + 1 << ": " << spec.symbol;
        }
      }
    }
  }
}

// The interface pictures exist for the libraries; one that no clip names is dead weight.
TEST_F(LibrarySymbols, EveryInterfacePictureIsUsedByAClip) {
  // File names without their folders, to be compared with the names in the directory listing
  // below.
  std::vector<std::string> named;
  for (const auto& name : library_->clipNames())
    for (const auto& frame : library_->clipDefinition(name)->frames)
      for (const auto& spec : frame)
        if (spec.kind == pf::ChildSpec::Kind::Bitmap) named.push_back(std::filesystem::path(spec.file).filename());
  for (const auto& entry : std::filesystem::directory_iterator(content::sourcePath("assets/image/ui"))) {
    std::string file = entry.path().filename();
    // A picture's version for a language (logo.en.png) is used where the picture is.
    if (const auto language = languageOf(entry.path())) file = pictureOf(entry.path(), *language).filename();
    EXPECT_NE(std::find(named.begin(), named.end(), file), named.end()) << "no clip uses ui/" << file;
  }
}

// A version stands in its picture's place, so it has the picture's size, and a language the
// game speaks.
TEST(Pictures, EveryLanguageVersionHasItsPictureSizeAndALanguageOfTheGame) {
  // Counts the versions found, since a folder without any would otherwise pass with nothing
  // compared.
  int versions = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content::sourcePath("assets/image"))) {
    const auto language = languageOf(entry.path());
    // Plain pictures end here, and so do subfolders with no dot in their names, which the
    // recursive walk also yields.
    if (!language) continue;
    ++versions;
    // A language belongs to the game when it has a translation file, so "en" needs po/en.po.
    EXPECT_TRUE(std::filesystem::exists(content::sourcePath("po/" + *language + ".po"))) << entry.path();
    auto version = pf::Image::load(entry.path().string());
    auto picture = pf::Image::load(pictureOf(entry.path(), *language).string());
    ASSERT_TRUE(version && picture) << entry.path();
    EXPECT_EQ(version->width(), picture->width()) << entry.path();
    EXPECT_EQ(version->height(), picture->height()) << entry.path();
  }
  EXPECT_GT(versions, 0) << "the logo and the joker have English versions";
}

TEST_F(LibrarySymbols, ClickSoundPointsAtTheSoundFolder) {
  const pf::SoundSymbol* click = library_->sound("button1");
  ASSERT_TRUE(click);
  // Both paths are normalised, so a different spelling of the same place, such as one with "..",
  // still compares equal. weakly_canonical accepts a path that does not exist, so this proves
  // where the symbol points and not that the sound file is there.
  EXPECT_EQ(std::filesystem::weakly_canonical(click->file),
            std::filesystem::weakly_canonical(content::sourcePath("assets/sod/button1.mp3")));
}

// A number typed too long must stay too long, so that the check refuses it.
TEST_F(LibrarySymbols, IdentityFieldsTakeMoreThanAFullIdentityNumber) {
  auto win = make("IDCardLoginWinUI");
  ASSERT_TRUE(win);
  auto number = win->findAs<pf::TextField>("txt2.txt1");
  ASSERT_TRUE(number);
  // With a limit of 18 a number of 19 characters would be cut to a full-length one and could pass
  // for valid.
  EXPECT_GT(number->maxChars, 18);
  EXPECT_FALSE(number->multiline);
}

// The questions of the yes/no window: the one-line ones on one line, the price prompt with its
// title, price and advert lines within the field.
TEST_F(LibrarySymbols, QuestionsFitTheYesNoWindow) {
  // The markup to show and the number of lines it may take. The third case has two \r breaks and
  // so three lines.
  const struct {
    const char* html;
    int lines;
  } cases[] = {
      {"来次金币小憩，免费得2000金币？", 1},
      {"清空数据重新开始！", 1},
      {"撤销上次操作\r<font color='#FF0000'>消耗金币1518</font>\r金币不足：可用一次金币小憩代替", 3},
  };
  for (const auto& c : cases) {
    auto win = make("YesNoUI2");
    ASSERT_TRUE(win);
    auto field = win->findAs<pf::TextField>("bgMc.txt2");
    ASSERT_TRUE(field);
    field->setHtmlText(c.html);
    // The half line of slack absorbs small differences in height but not another line: a one-line
    // question must stay below 1.5 line heights, so wrapping to a second line fails.
    EXPECT_LT(field->textHeight(), field->lineHeight() * (c.lines + 0.5)) << c.html;
    // The box includes a gutter on both sides, so the text has the box less two gutters.
    EXPECT_LE(field->textWidth(), field->boxWidth() - 2 * pf::TextField::kGutter) << c.html;
    EXPECT_LE(field->textHeight() + 2 * pf::TextField::kGutter, field->boxHeight()) << c.html;
  }
}

// Sizes that the code builds on: the table's rows and piles, the level grid, the list rows,
// the centred message.
TEST_F(LibrarySymbols, LayoutsLeaveRoomForWhatTheCodePlaces) {
  auto table = make("CardLayerUI");
  ASSERT_TRUE(table);
  auto draw = table->find("btn.onMoreCard");
  auto joker = table->find("btn.onProp1");
  auto undo = table->find("btn.onProp2");
  ASSERT_TRUE(draw && joker && undo);
  // The drawn cards lie at the draw pile's y, in piles at x 200 and 300.
  EXPECT_LE(draw->y + 110, 960);
  // Cards are 110 high, so together with the check above the pile's y must lie from 722 to 850:
  // 850 + 110 reaches the stage's bottom at 960.
  EXPECT_GE(draw->y, 722) << "the drawn row must lie below the table area";
  // The first drawn pile starts at x 200, so the draw pile must end by there.
  EXPECT_LE(draw->boundsIn(table.get()).right(), 200);
  // The second drawn pile starts at x 300 and a card is 80 wide, so the prop buttons may begin at
  // 380.
  EXPECT_GE(joker->boundsIn(table.get()).x, 380);
  EXPECT_GE(undo->boundsIn(table.get()).x, 380);
  for (const char* counter : {"goldMc", "ljMc", "expMc", "star1", "star2", "star3", "btn.onExit"}) {
    auto c = table->find(counter);
    ASSERT_TRUE(c) << counter;
    // Bounds are taken in the table's coordinates, so counters nested at different depths are
    // measured against the same line.
    EXPECT_LE(c->boundsIn(table.get()).bottom(), 90) << counter << " reaches into the table area";
  }
  // The progress stars stand clear of each other, left to right, on the stage.
  std::vector<pf::Rect> stars;
  // The loop above has already asserted that all three stars exist, so the results are used
  // unchecked.
  for (const char* name : {"star1", "star2", "star3"}) stars.push_back(table->find(name)->boundsIn(table.get()));
  // At least 4 units must separate neighbours. Index 1 compares star1 with star2 and reports
  // star2.
  for (std::size_t i = 1; i < stars.size(); ++i) EXPECT_LE(stars[i - 1].right() + 4, stars[i].x) << "star" << i + 1;
  EXPECT_LE(stars.back().right(), 480);
  auto fill = table->find("expMc.maskMc");
  ASSERT_TRUE(fill);
  EXPECT_NEAR(fill->localBounds().x, 0, 0.5) << "the bar must grow from its left edge";

  // Level buttons stand 105 apart in columns and 95 in rows.
  auto icon = make("LevelIconUI");
  ASSERT_TRUE(icon);
  // Bounds relative to the icon's own origin. Staying within 0 to 105 across and 0 to 95 down
  // keeps an icon inside its grid cell, so neighbours cannot overlap.
  pf::Rect b = icon->localBounds();
  EXPECT_GE(b.x, 0);
  EXPECT_GE(b.y, 0);
  EXPECT_LE(b.right(), 105);
  EXPECT_LE(b.bottom(), 95);

  // Achievement rows fill the list viewport's width.
  auto list = make("CJWinUI");
  auto row = make("CJItemUI");
  ASSERT_TRUE(list && row);
  auto viewport = list->find("maskMc");
  ASSERT_TRUE(viewport);
  EXPECT_LE(row->localBounds().right(), viewport->width() + 0.5);
  // The viewport must show at least three whole rows at once.
  EXPECT_GE(viewport->height(), row->localBounds().bottom() * 3);

  auto message = make("ErrorInfoUI");
  ASSERT_TRUE(message);
  EXPECT_NEAR(message->width(), 200, 0.5);
  EXPECT_NEAR(message->height(), 100, 0.5);
}

// The video plays behind the whole display, so the home artwork covers little of the stage:
// the area under its pictures and texts, each place counted once, on a grid of 4 units.
TEST_F(LibrarySymbols, HomeArtworkLeavesTheVideoVisible) {
  auto home = make("HomeUI");
  ASSERT_TRUE(home);
  // The 480 by 960 stage gives 120 columns and 240 rows, 28800 cells in all.
  constexpr int kCell = 4, kColumns = 480 / kCell, kRows = 960 / kCell;
  // One flag per cell, stored row by row. Setting a flag twice changes nothing, which is how
  // overlapping pictures are counted once.
  std::vector<bool> covered(kColumns * kRows, false);
  // Objects still to visit. The raw pointers stay valid because home owns the tree and outlives
  // the walk, and the order of visits does not affect the result.
  std::vector<const pf::DisplayObject*> stack{home.get()};
  while (!stack.empty()) {
    const pf::DisplayObject* o = stack.back();
    stack.pop_back();
    // Only leaves are measured: a container's bounds would also take in the empty space between
    // its children.
    if (o->isContainer()) {
      for (const auto& c : static_cast<const pf::DisplayObjectContainer*>(o)->children()) stack.push_back(c.get());
      continue;
    }
    const pf::Rect r = o->boundsIn(home.get());
    // Coordinates are cut to whole units, divided into cells and clamped to the stage, so parts
    // outside it never index past the grid. The end is exclusive: a picture from y 10 to 30 marks
    // rows 2 to 6, and its partly filled last row is left out.
    for (int row = std::max(0, static_cast<int>(r.y) / kCell); row < std::min(kRows, static_cast<int>(r.bottom()) / kCell); ++row)
      for (int col = std::max(0, static_cast<int>(r.x) / kCell); col < std::min(kColumns, static_cast<int>(r.right()) / kCell); ++col)
        covered[row * kColumns + col] = true;
  }
  const double share = static_cast<double>(std::count(covered.begin(), covered.end(), true)) / covered.size();
  // The lower bound, 1440 cells, keeps an empty or unmeasured tree from passing. The upper one is
  // 10080 cells.
  EXPECT_GT(share, 0.05) << "the artwork was not measured";
  EXPECT_LT(share, 0.35);
}

// A numbered run of pictures of one exact size, with first and last both included. The file for
// number n is assets/image/folder/n.extension.
struct PictureSet {
  const char* folder;
  const char* extension;
  int first, last;
  int width, height;
};

TEST(Pictures, EveryPictureTheGameNamesIsThereAtItsSize) {
  // The icon run stops at 1 because picture 2 there only has a largest size, checked after the
  // loops, and not an exact one.
  const PictureSet sets[] = {
      {"card", "png", 1, 14, 80, 110},
      {"icon", "png", 1, 1, 80, 110},
      {"bg", "jpg", 1, 42, 480, 960},
      {"map", "jpg", 1, 5, 480, 960},
  };
  for (const auto& set : sets) {
    for (int n = set.first; n <= set.last; ++n) {
      std::string path = content::sourcePath(std::string("assets/image/") + set.folder + "/" +
                                              std::to_string(n) + "." + set.extension);
      auto img = pf::Image::load(path);
      // Fatal, because the size checks read through the image. The first picture that fails to
      // load therefore ends the test.
      ASSERT_TRUE(img) << path;
      EXPECT_EQ(img->width(), set.width) << path;
      EXPECT_EQ(img->height(), set.height) << path;
    }
  }
  // The life marker lies on the card at its origin and must not stick out of it.
  auto life = pf::Image::load(content::sourcePath("assets/image/icon/2.png"));
  ASSERT_TRUE(life);
  EXPECT_LE(life->width(), 80);
  EXPECT_LE(life->height(), 110);
}

}  // namespace

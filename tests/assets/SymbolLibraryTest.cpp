/*
 * Tests the symbol library: it reads text definitions of clips, pictures and sounds, and builds
 * display objects from them. The file tests write libraries and PNGs into a scratch folder and
 * check how paths, shared pictures and language versions are resolved; the others load definitions
 * from strings and inspect the clips created. Loading returns something that tests false on
 * success, hence the ASSERT_FALSE around it. Frames count from 1 on a clip but from 0 in its
 * definition. The last test covers the reading of whole text files.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/MessageCatalogue.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/TextField.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder laid out like an installed game: the package and the assets reached
// through symbolic links from the application folder.
class SymbolLibraryFiles : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folders, and
  // the first remove_all clears what an earlier run with the same id may have left.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pf_symbols_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "real/assets/swf");
    fs::create_directories(root_ / "real/assets/image");
    fs::create_directories(root_ / "real/package");
    fs::create_directories(root_ / "app");
    fs::create_directory_symlink(root_ / "real/assets", root_ / "app/assets");
    // The link is made before its target exists; it dangles until a test writes
    // real/package/Game.lib.
    fs::create_symlink(root_ / "real/package/Game.lib", root_ / "app/Game.lib");
    writePng(root_ / "real/assets/image/dot.png", 3, 2);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The tests tell pictures apart by their size alone, so one solid colour is enough.
  static void writePng(const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, 0xFF00FF00);
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

  fs::path root_;
};

TEST_F(SymbolLibraryFiles, PathsFollowTheFolderTheLibraryWasOpenedFrom) {
  // The package's paths are relative to the application folder it is opened from, which only
  // holds the assets through a link.
  write(root_ / "real/package/Game.lib", "symbol Loading clip\n  bitmap dot file=assets/image/dot.png\nend\n");
  // These paths start from the library's own folder, app/assets/swf, so ../image/dot.png is the
  // same picture that Game.lib names as assets/image/dot.png. none.png is left out on purpose.
  write(root_ / "real/assets/swf/ui.lib",
        "symbol Icon clip\n  bitmap dot file=../image/dot.png\n  bitmap gone file=../image/none.png\nend\n"
        "sound click file=../sod/click.mp3\n");
  pf::SymbolLibrary lib;
  ASSERT_FALSE(lib.loadFile((root_ / "app/Game.lib").string()));
  ASSERT_FALSE(lib.loadFile((root_ / "app/assets/swf/ui.lib").string()));
  // The path is expected with "../" folded away but the assets link kept, not replaced by
  // real/assets. No click.mp3 exists, so looking up a sound does not need its file.
  EXPECT_EQ(lib.sound("click")->file, (root_ / "app/assets/sod/click.mp3").string());

  auto loading = lib.createClip("Loading");
  ASSERT_TRUE(loading);
  auto dot = loading->findAs<pf::Bitmap>("dot");
  ASSERT_TRUE(dot && dot->image());
  EXPECT_EQ(dot->image()->width(), 3);

  auto icon = lib.createClip("Icon");
  auto iconDot = icon->findAs<pf::Bitmap>("dot");
  ASSERT_TRUE(iconDot);
  // Comparing the pointers shows that both spellings of the path, from two libraries, lead to one
  // Image object.
  EXPECT_EQ(iconDot->image(), dot->image());  // one picture, read once
  auto gone = icon->findAs<pf::Bitmap>("gone");
  ASSERT_TRUE(gone);  // a missing picture leaves an empty bitmap
  EXPECT_FALSE(gone->image());

  // Once nothing shows it the picture is let go, and the next clip reads it again.
  std::weak_ptr<pf::Image> picture = dot->image();
  // Both clips and both bitmap handles have to go, as each keeps the picture alive; the weak
  // pointer does not. "gone" may stay, since it has no picture.
  loading.reset();
  dot.reset();
  icon.reset();
  iconDot.reset();
  EXPECT_TRUE(picture.expired());
  // The clip is a temporary that ends with this statement; the bitmap handle alone keeps the new
  // picture for the checks.
  auto again = lib.createClip("Loading")->findAs<pf::Bitmap>("dot");
  ASSERT_TRUE(again && again->image());
  EXPECT_EQ(again->image()->width(), 3);
}

// A picture with words in it has a version per language beside it; the others are shared by
// every language.
TEST_F(SymbolLibraryFiles, APictureShowsItsVersionForTheLanguageOfTheTexts) {
  // The English version is 5 pixels wide and the shared one 3, so the width tells which file was
  // read.
  writePng(root_ / "real/assets/image/dot.en.png", 5, 4);
  write(root_ / "real/assets/swf/ui.lib", "symbol Icon clip\n  bitmap dot file=../image/dot.png\nend\n");
  pf::SymbolLibrary lib;
  ASSERT_FALSE(lib.loadFile((root_ / "app/assets/swf/ui.lib").string()));
  // Makes a new clip for each question, so the picture is chosen under the current language; 0
  // stands for no bitmap or no picture.
  auto width = [&] {
    auto dot = lib.createClip("Icon")->findAs<pf::Bitmap>("dot");
    return dot && dot->image() ? dot->image()->width() : 0;
  };
  struct Case {
    const char* language;
    int width;
  };
  // The order matters: "fr" has no version of its own and must fall back to 3 right after "en"
  // gave 5, and the final empty language must return to the shared picture.
  for (const Case& c : {Case{"", 3}, Case{"en", 5}, Case{"fr", 3}, Case{"", 3}}) {
    pf::MessageCatalogue::setLanguage(c.language);
    EXPECT_EQ(width(), c.width) << "language '" << c.language << "'";
  }
  pf::MessageCatalogue::setLanguage("en");
  EXPECT_EQ(lib.image((root_ / "app/assets/image/dot.png").string())->width(), 5) << "pictures read by path too";
  // The language is static and would carry over into later tests; this fixture's TearDown does not
  // reset it.
  pf::MessageCatalogue::setLanguage({});
}

TEST(SymbolLibraryTest, InstancesCarryTheirChildrenAndProperties) {
  pf::SymbolLibrary lib;
  // The two Btn frames differ in colour and children, and Window uses Btn twice, once at frame 2
  // and once without a frame, so the checks below can tell which frame was built.
  ASSERT_FALSE(lib.loadText(R"(
symbol Btn clip
  rect bg w=100 h=40 color=#00FF00 fill=0.5 radius=8
frame
  rect bg w=100 h=40 color=#008800
  text txt x=5 y=6 w=90 h=30 size=18 color=#FFFFFF bold align=right text="好的"
end
symbol Window clip
  clip btn symbol=Btn frame=2 x=10 y=20 rotation=45 scale=0.5 alpha=0.25 mouse=false
  text title html="<font color='#FF0000'>红</font>" w=200 h=50 wrap autosize=left visible=false
  input nick w=120 h=24 maxchars=8 background=#EEEEEE
  clip _ symbol=Btn
end
)",
                            "ui.lib", ""));
  auto win = lib.createClip("Window");
  ASSERT_TRUE(win);
  EXPECT_EQ(win->symbolName(), "Window");
  EXPECT_EQ(win->currentFrame(), 1);
  ASSERT_EQ(win->numChildren(), 4);

  auto btn = win->findAs<pf::Clip>("btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->symbolName(), "Btn");
  EXPECT_EQ(btn->currentFrame(), 2);
  EXPECT_EQ(btn->x, 10);
  EXPECT_EQ(btn->y, 20);
  EXPECT_EQ(btn->rotation, 45);
  // The single scale=0.5 sets both axes.
  EXPECT_EQ(btn->scaleX, 0.5);
  EXPECT_EQ(btn->scaleY, 0.5);
  EXPECT_EQ(btn->alpha, 0.25);
  EXPECT_FALSE(btn->mouseEnabled);

  // The dotted path goes through the child btn to its own child. txt exists only on Btn's second
  // frame, so finding it also shows that frame=2 built that frame's children.
  auto label = win->findAs<pf::TextField>("btn.txt");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "好的");
  EXPECT_EQ(label->format().size, 18);
  EXPECT_EQ(label->format().color, 0xFFFFFFu);
  EXPECT_TRUE(label->format().bold);
  EXPECT_EQ(label->format().align, pf::TextAlign::Right);
  EXPECT_EQ(label->x, 5);
  EXPECT_FALSE(label->input);

  auto title = win->findAs<pf::TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->htmlText(), "<font color='#FF0000'>红</font>");
  // The plain text is the markup without its tags.
  EXPECT_EQ(title->text(), "红");
  EXPECT_TRUE(title->wordWrap());
  EXPECT_EQ(title->autoSize(), pf::AutoSize::Left);
  EXPECT_FALSE(title->visible);

  auto nick = win->findAs<pf::TextField>("nick");
  ASSERT_TRUE(nick);
  EXPECT_TRUE(nick->input);
  EXPECT_EQ(nick->maxChars, 8);
  EXPECT_EQ(nick->boxWidth(), 120);
  EXPECT_TRUE(nick->background);
  EXPECT_EQ(nick->backgroundColor, 0xEEEEEEu);

  // The child written as "_" is fetched by its position, the last of the four. It names no frame,
  // so it starts at 1 and has the green, half transparent rect rather than the #008800 one.
  auto unnamed = std::dynamic_pointer_cast<pf::Clip>(win->getChildAt(3));
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->currentFrame(), 1);
  auto bg = unnamed->findAs<pf::FilledRect>("bg");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->color, 0x00FF00u);
  EXPECT_EQ(bg->fillAlpha, 0.5);
  EXPECT_EQ(bg->radius, 8);

  // Every instance is new, and all share one definition.
  auto other = lib.createClip("Window");
  EXPECT_NE(other, win);
  // The addresses are compared, so an equal copy of the definition would not pass.
  EXPECT_EQ(&other->definition(), &win->definition());
  EXPECT_FALSE(lib.createClip("Nothing"));
}

TEST(SymbolLibraryTest, UnknownOrSelfContainingChildStandsAsAnEmptyContainer) {
  pf::SymbolLibrary lib;
  // Frame 1 refers to a symbol that does not exist; frame 2 places A inside itself at that same
  // frame, which would nest without end if it were built.
  ASSERT_FALSE(lib.loadText("symbol A clip\n  clip ghost symbol=Missing x=3\nframe\n  clip me symbol=A frame=2\nend\n",
                            "ui.lib", ""));
  testing::internal::CaptureStderr();
  auto a = lib.createClip("A");
  // Meets the unknown symbol a second time, so that the check below can show it is reported once.
  lib.createClip("A");
  a->gotoAndStop(2);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(a);
  EXPECT_EQ(err.find("ui.lib:2: in symbol A: unknown symbol Missing\n"), 0u) << err;
  // The search starts at the end of the first line, so it finds only a repeated message.
  EXPECT_EQ(err.find("Missing", err.find('\n')), std::string::npos) << "printed once: " << err;
  EXPECT_NE(err.find("ui.lib:4:"), std::string::npos) << err;

  auto me = a->find("me");
  ASSERT_TRUE(me);
  auto meContainer = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(me);
  ASSERT_TRUE(meContainer);
  EXPECT_EQ(meContainer->numChildren(), 0);
  // Returning to frame 1 brings back the child for the missing symbol; it is an empty container
  // but still takes its x from the definition.
  a->gotoAndStop(1);
  auto ghost = a->find("ghost");
  ASSERT_TRUE(ghost);
  EXPECT_TRUE(ghost->isContainer());
  EXPECT_EQ(ghost->x, 3);
}

TEST(SymbolLibraryTest, ClipOutlivingItsLibraryStillChangesFrames) {
  // The library is held by pointer so that it can be destroyed while the clip lives on. The rect s
  // is only on frame 2, so finding it shows that the frame's children were really built, not just
  // the number changed.
  auto lib = std::make_unique<pf::SymbolLibrary>();
  ASSERT_FALSE(lib->loadText("symbol A clip\n  rect r w=1 h=1\nframe\n  rect s w=1 h=1\nend\n", "a.lib", ""));
  auto a = lib->createClip("A");
  lib.reset();
  a->gotoAndStop(2);
  EXPECT_EQ(a->currentFrame(), 2);
  EXPECT_TRUE(a->find("s"));
}

TEST(SymbolLibraryTest, ManyFramesOfManyChildren) {
  // The size of the level layouts: 100 frames of 80 cards each.
  std::string text = "symbol Levels clip\n";
  for (int f = 0; f < 100; ++f) {
    // The symbol line itself opens the first frame, so the keyword goes only before the later
    // ones; otherwise there would be 101 frames.
    if (f > 0) text += "frame\n";
    for (int c = 0; c < 80; ++c)
      text += "  clip card" + std::to_string(c) + " symbol=Card x=" + std::to_string(c * 6) + ".5 y=" +
              std::to_string(f) + " rotation=-12.25\n";
  }
  // Card is defined after the clip that uses it, so a symbol may be named before its definition.
  text += "end\nsymbol Card clip\n  rect r w=80 h=110 color=#FFFFFF\nend\n";
  pf::SymbolLibrary lib;
  ASSERT_FALSE(lib.loadText(text, "level.lib", ""));
  auto def = lib.clipDefinition("Levels");
  ASSERT_EQ(def->frames.size(), 100u);
  // Each x is the card number times 6 with ".5" appended, so card 79 lies at 474.5. Index 99 here
  // is the frame that gotoAndStop(100) shows, where every y is 99.
  EXPECT_EQ(def->frames[99][79].x, 79 * 6 + 0.5);
  auto levels = lib.createClip("Levels");
  levels->gotoAndStop(100);
  ASSERT_EQ(levels->numChildren(), 80);
  EXPECT_EQ(levels->getChildAt(79)->y, 99);
  EXPECT_EQ(levels->getChildAt(0)->rotation, -12.25);
}

TEST(TextFileTest, ReadsWholeFilesAndNothingElse) {
  fs::path p = fs::temp_directory_path() / ("pf_text_" + std::to_string(::getpid()) + ".txt");
  std::string content = "第一行\r\nline two\n\0tail";
  // Puts a NUL inside the content with text after it, so a reader that stopped at the NUL would
  // return too little.
  content.push_back('\0');
  content += "after nul";
  // Binary mode keeps the "\r\n" as it is, and the temporary stream closes the file before it is
  // read.
  std::ofstream(p, std::ios::binary) << content;
  EXPECT_EQ(pf::readTextFile(p.string()), content);
  fs::remove(p);
  EXPECT_FALSE(pf::readTextFile(p.string()));
  // A folder can exist and still not be a text file; it must give no result, like the removed file
  // above.
  EXPECT_FALSE(pf::readTextFile(fs::temp_directory_path().string()));
}

}  // namespace

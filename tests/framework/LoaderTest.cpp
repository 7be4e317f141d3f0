/*
 * Exercises loading from disk: symbol libraries, pictures, text files and the game workbook. The
 * Loading fixture points the runtime at a scratch folder, the tests write the files they need
 * there, start a request and then step frames by hand, because reads finish on a later frame and
 * not inside the call. Most checks therefore come in pairs, one before frames() and one after it.
 * Failures are covered next to the successes: a library that can't be parsed, a missing picture, a
 * missing text and bytes that form no workbook.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/EventCore.h"
#include "framework/loader/AssetLibraryManage.h"
#include "framework/loader/GameAssetsManage.h"
#include "framework/loader/ImageLoader.h"
#include "framework/loader/LoadMessage.h"
#include "framework/loader/LoadingV2.h"
#include "framework/manager/ObjectPoolingManage.h"

namespace fs = std::filesystem;

namespace {

// A runtime whose application folder is a scratch folder with assets/swf, assets/data and a
// one-pixel picture.
class Loading : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The process id and the test name keep test runs in parallel processes apart, and remove_all
    // clears what an aborted run with the same name may have left.
    dir_ = fs::temp_directory_path() / ("pairfall-loader-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets/swf");
    fs::create_directories(dir_ / "assets/data");
    fs::create_directories(dir_ / "assets/image");
    // The base SetUp has just reset the runtime, so it is started again here with both paths set
    // to the scratch folder. That is what makes "./assets/..." resolve to the files written by the
    // tests.
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{dir_, dir_});
    static const unsigned char kPng[] = {  // one red pixel
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05,
        0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42,
        0x60, 0x82};
    // The temporary stream closes at the end of this statement, so the picture is complete on disk
    // before a test asks for it.
    std::ofstream(dir_ / "assets/image/dot.png", std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
  }
  // Framework and runtime are reset first, so the folder is deleted only after the objects that
  // read from it have been let go.
  void TearDown() override {
    FrameworkTest::TearDown();
    fs::remove_all(dir_);
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  // The symbol name is derived from the file name: "ui2" writes assets/swf/ui2.lib holding
  // ui2Clip, which has("ui2Clip") finds once the library is loaded.
  void writeLibrary(const std::string& name) {
    write("assets/swf/" + name + ".lib", "symbol " + name + "Clip clip\n  rect _ w=10 h=10\nend\n");
  }
  static bool has(const std::string& symbol) { return pf::Runtime::get().symbols().hasClip(symbol); }
  fs::path dir_;
};

TEST_F(Loading, AssetsHeadResolvesEveryFormToTheAssetsFolder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Surrounding spaces are trimmed and a missing head is added. An "assets/" further inside the
  // path is dropped as well, so "image/x/assets/b.png" becomes "./assets/image/x/b.png".
  for (const Case& c : {Case{"./assets/image/card/3.png", "./assets/image/card/3.png"},
                        Case{"assets/image/card/3.png", "./assets/image/card/3.png"},
                        Case{"image/card/3.png", "./assets/image/card/3.png"},
                        Case{" ./assets/image/a.png ", "./assets/image/a.png"},
                        Case{"image/x/assets/b.png", "./assets/image/x/b.png"},
                        Case{"data/help1.txt", "./assets/data/help1.txt"}}) {
    EXPECT_EQ(AssetLibraryManage::getAssetsHead(c.in), c.out) << c.in;
  }
  EXPECT_EQ(AssetLibraryManage::libraryPath("ui2"), "./assets/swf/ui2.lib");
}

TEST_F(Loading, LibrariesLoadOneAfterAnotherThenCallBackOnce) {
  for (const char* n : {"ui2", "level", "sod"}) writeLibrary(n);
  auto& manage = AssetLibraryManage::instance();
  std::vector<std::string> names{"ui2", "level", "sod"};
  int done = 0;
  // The list is passed as a named variable because the call empties it, which the check after the
  // call relies on. Callers that need the names afterwards must keep a copy.
  manage.loadLibraries(names, [&] {
    ++done;
    EXPECT_TRUE(has("ui2Clip") && has("levelClip") && has("sodClip"));
  });
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(has("ui2Clip"));  // reads complete later, not inside the call
  frames(10);
  EXPECT_EQ(done, 1);
  // Finished loaders stay in myLibraryLoaderList in request order, while libraryList, the names
  // still waiting, has run empty.
  ASSERT_EQ(manage.myLibraryLoaderList.size(), 3u);
  EXPECT_EQ(manage.myLibraryLoaderList[0]->path(), "./assets/swf/ui2.lib");
  EXPECT_EQ(manage.myLibraryLoaderList[1]->path(), "./assets/swf/level.lib");
  EXPECT_EQ(manage.myLibraryLoaderList[2]->path(), "./assets/swf/sod.lib");
  EXPECT_TRUE(manage.libraryList.empty());
  EXPECT_FALSE(manage.failed());
}

TEST_F(Loading, EachLibraryStartsOnlyWhenThePreviousHasCompleted) {
  for (const char* n : {"a", "b"}) writeLibrary(n);
  auto& manage = AssetLibraryManage::instance();
  std::vector<bool> previousDoneAtStart;
  manage.loadLibraries(std::vector<std::string>{"a", "b"}, [] {});
  for (int i = 0; i < 10; ++i) {
    // A growing loader list means a library has just started, and the entry before it is the
    // previous one. The first loader is already there when the loop begins, so before - 1 does not
    // wrap below zero, and two libraries give exactly one recorded value.
    std::size_t before = manage.myLibraryLoaderList.size();
    frames(1);
    if (manage.myLibraryLoaderList.size() > before) previousDoneAtStart.push_back(manage.myLibraryLoaderList[before - 1]->loaded());
  }
  EXPECT_EQ(previousDoneAtStart, (std::vector<bool>{true}));
}

TEST_F(Loading, EmptyListCallsBackAtOnce) {
  std::vector<std::string> none;
  int done = 0;
  // With nothing to read the callback runs inside the call itself, unlike the lists above. The
  // frames that follow prove it is not repeated.
  AssetLibraryManage::instance().loadLibraries(none, [&] { ++done; });
  EXPECT_EQ(done, 1);
  frames(3);
  EXPECT_EQ(done, 1);
}

TEST_F(Loading, UnreadableLibraryStopsStartUpWithAMessage) {
  writeLibrary("ui2");
  // The bad library sits in the middle: ui2 precedes it, and sod must never start. So the callback
  // count stays 0 and sodClip stays unknown even after ten frames.
  write("assets/swf/level.lib", "symbol Broken clip\n  nonsense here\nend\n");
  writeLibrary("sod");
  auto& manage = AssetLibraryManage::instance();
  std::vector<std::string> errors;
  manage.onLoadError = [&](const std::string& m) { errors.push_back(m); };
  int done = 0;
  manage.loadLibraries(std::vector<std::string>{"ui2", "level", "sod"}, [&] { ++done; });
  frames(10);
  EXPECT_EQ(done, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("level.lib"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0], manage.errorMessage);
  EXPECT_FALSE(has("sodClip"));
  // A handler that is set takes over the reaction, so no stop is requested here.
  EXPECT_FALSE(pf::Runtime::get().quitRequested());

  // Without a handler of its own the manager asks the program to stop.
  FrameworkReset::resetAll();
  // instance() is asked for again because the reset above also drops the onLoadError handler set
  // earlier.
  AssetLibraryManage::instance().loadLibraries(std::vector<std::string>{"missing"}, [&] { ++done; });
  frames(3);
  EXPECT_TRUE(AssetLibraryManage::instance().failed());
  EXPECT_TRUE(pf::Runtime::get().quitRequested());
  EXPECT_EQ(done, 0);
}

TEST_F(Loading, PictureViewReusesPooledLoadersAndCallsBackBeforeConstructionReturns) {
  int calls = 0;
  auto first = View::create<ImageLoader>("image/dot.png", [&] { ++calls; });
  // The view stores the resolved path, and the pool uses that same text as its key further down.
  EXPECT_EQ(first->url, "./assets/image/dot.png");
  EXPECT_EQ(calls, 0);
  frames(2);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(first->myLoader->content(), nullptr);
  EXPECT_TRUE(first->myLoader->content()->smoothing);
  // The loader is held strongly so it can be recognised when it is reused, the picture only weakly
  // so that the test itself does not keep it alive.
  auto loader = first->myLoader;
  std::weak_ptr<pf::Image> picture = loader->content()->image();
  first->cleanup();
  EXPECT_EQ(ObjectPoolingManage::freeCount("./assets/image/dot.png"), 1u);
  EXPECT_TRUE(picture.expired());  // a pooled loader keeps no picture alive

  bool calledDuringConstruction = false;
  std::shared_ptr<ImageLoader> second;
  // second is assigned only after create() returns, so a callback that still sees it as null must
  // have run during construction. Code in such a callback can't use the view through the variable
  // being assigned.
  second = View::create<ImageLoader>("./assets/image/dot.png", [&] { calledDuringConstruction = second == nullptr; });
  EXPECT_TRUE(calledDuringConstruction);
  // "image/dot.png" and "./assets/image/dot.png" resolve to the same key, which is why the second
  // view gets the first one's loader.
  EXPECT_EQ(second->myLoader, loader);
  EXPECT_EQ(second->body()->getChildAt(0), loader);
  EXPECT_NE(loader->content()->image(), nullptr);  // and shows it again when reused
}

TEST_F(Loading, PictureViewCleanedBeforeItsPictureArrivesIsNotCalledBack) {
  int calls = 0;
  auto view = View::create<ImageLoader>("image/dot.png", [&] { ++calls; });
  // The request is already under way at this point, so the frames below would deliver the picture
  // if cleanup() had not cut the callback off.
  view->cleanup();
  frames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(Loading, RawPathIsUsedAsGiven) {
  int calls = 0;
  std::string outside = (dir_ / "assets/image/dot.png").string();
  // The last argument turns path resolution off; without it an absolute path would be given the
  // assets head.
  auto view = View::create<ImageLoader>(outside, [&] { ++calls; }, true);
  EXPECT_EQ(view->url, outside);
  frames(2);
  EXPECT_EQ(calls, 1);

  auto missing = View::create<ImageLoader>("image/none.png", [&] { ++calls; });
  frames(2);
  EXPECT_EQ(calls, 1);  // an unreadable picture leaves the view empty and uncalled
  EXPECT_TRUE(missing->myLoader->failed());
}

// Subscribes to both outcomes, so an unexpected error would also land in got and break the exact
// comparison in the test.
class TextListener : public EventCore {
 public:
  TextListener() {
    addEventListener(LoadMessage::LOAD_MESSAGE_COMPLETE);
    addEventListener(LoadMessage::LOAD_MESSAGE_ERROR);
  }
  std::vector<std::string> got;
  void onEvnet(const std::string& type) override { got.push_back(type); }
};

TEST_F(Loading, TextRequestReadsOnALaterFrame) {
  write("assets/data/help1.txt", "帮助 1");
  // Created before the request is sent, since the bus only reaches participants that are
  // subscribed at the time of the send.
  TextListener bus;
  LoadMessage request;
  request.setURL(AssetLibraryManage::assetsHead + "data/help1.txt");
  request.sendTextString();
  EXPECT_FALSE(request.data.has_value());
  frames(1);
  EXPECT_EQ(request.data, "帮助 1");
  EXPECT_EQ(bus.got, (std::vector<std::string>{"load_message_complete"}));
}

TEST_F(Loading, FailedTextRequestReportsOnceAndNeverReadsAgain) {
  LoadMessage request;
  int errors = 0, completes = 0;
  request.onErrorFunction = [&] { ++errors; };
  request.onCompleteFunction = [&] { ++completes; };
  request.setURL("./assets/data/missing.txt");
  request.sendTextString();
  frames(2);
  // The file exists from here on, so a second read would succeed. That both counters and data stay
  // unchanged shows the failed request did not touch the disk again.
  write("assets/data/missing.txt", "late");
  request.sendTextString();
  frames(2);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(request.error_num, 1);
  EXPECT_FALSE(request.data.has_value());
}

TEST_F(Loading, LoadingScreenShowsItsSymbolAndLeaves) {
  write("assets/swf/ui2.lib", "symbol LoadingUI clip\n  rect _ w=480 h=960\nend\n");
  // The symbol has to be known before the screen is constructed, because the screen takes its clip
  // from it. loadFile returns an error when it fails, so no value means success.
  ASSERT_FALSE(pf::Runtime::get().symbols().loadFile((dir_ / "assets/swf/ui2.lib").string()).has_value());
  auto root = std::make_shared<pf::DisplayObjectContainer>();
  auto screen = std::make_shared<LoadingV2>();
  root->addChild(screen);
  ASSERT_NE(screen->myLoading, nullptr);
  EXPECT_EQ(screen->numChildren(), 1);
  // One call detaches the screen from its parent and also removes its own child.
  screen->cleanup();
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(Loading, GameWorkbookIsParsedIntoTheSharedReader) {
  // Read from the source tree and not from the scratch folder. The macro must expand to a string
  // literal, as it is joined with the path at compile time.
  std::ifstream in(PAIRFALL_SOURCE_DIR "/resources/gameDataXLS.xls", std::ios::binary);
  ASSERT_TRUE(in.good());
  auto& manage = GameAssetsManage::instance();
  // The bytes must be in xls before init() parses them. istreambuf_iterator is used because it
  // passes on every byte, where formatted reading would skip whitespace.
  manage.xls.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ASSERT_TRUE(manage.init()) << GameAssetsManage::state().myXLSData->error;
  const pf::WorkbookSheet* sheet = GameAssetsManage::state().myXLSData->getSheets();
  ASSERT_NE(sheet, nullptr);
  EXPECT_GT(sheet->rowCount(), 40);  // a heading row and the 40 achievements
}

TEST_F(Loading, WorkbookThatIsNoWorkbookIsReported) {
  auto& manage = GameAssetsManage::instance();
  manage.xls = {1, 2, 3};
  EXPECT_FALSE(manage.init());
  // The reader object exists even after a failed parse, since it carries the error text. Asking it
  // for a sheet then gives null and does not fail.
  ASSERT_NE(GameAssetsManage::state().myXLSData, nullptr);
  EXPECT_FALSE(GameAssetsManage::state().myXLSData->error.empty());
  EXPECT_EQ(GameAssetsManage::state().myXLSData->getSheets(0), nullptr);
}

}  // namespace

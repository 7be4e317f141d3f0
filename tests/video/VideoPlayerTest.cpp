/*
 * Plays a generated clip whose grey level encodes the frame number, so a test can read one pixel
 * and tell what VideoPlayer is showing. The clip and its damaged variants are made once for the
 * suite and shared by the tests. Time is passed to update() in milliseconds, which lets a test
 * jump the clock at will; play() must come first for the picture to move. Later tests hang the
 * player on a Stage's video plane and check what each side leaves behind when it detaches, stops
 * or is destroyed.
 */
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

namespace fs = std::filesystem;

namespace {

// A 64 × 128 clip of 10 frames at 10 fps in which frame N is a flat grey of level 25 N,
// so the picture tells which frame is showing.
class VideoPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = new fs::path(fs::temp_directory_path() / ("pf_video_" + std::to_string(::getpid())));
    fs::create_directories(*dir_);
    // Needs ffmpeg with libx264 on the machine. Quantiser 0 keeps the grey levels from being
    // blurred by compression, and faststart moves the index to the front of the file, where the
    // cut made for truncated.mp4 does not reach it.
    std::string cmd = "ffmpeg -nostdin -loglevel error -y -f lavfi -i "
                      "\"nullsrc=s=64x128:r=10:d=1,format=gray,geq=lum='25*N'\" "
                      "-pix_fmt yuv420p -c:v libx264 -qp 0 -movflags +faststart \"" + clip() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ofstream(*dir_ / "garbage.mp4") << std::string(4096, 'x');
    // Opening the stream is enough to create a file of zero bytes.
    std::ofstream(*dir_ / "empty.mp4");
    std::ifstream in(clip(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(*dir_ / "truncated.mp4", std::ios::binary) << bytes.substr(0, bytes.size() * 9 / 10);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static std::string clip() { return (*dir_ / "clip.mp4").string(); }
  static std::string file(const char* name) { return (*dir_ / name).string(); }

  // Which frame the picture shows, from the grey level of its centre.
  static int frameIndex(const pf::ImagePtr& image) {
    // The picture is grey, so any colour channel would do. Levels are 25 apart and the result is
    // rounded, so an error of up to 12 still gives the right frame: 160 / 25 = 6.4 is frame 6.
    std::uint32_t p = image->pixel(32, 64);
    int red = (p >> 16) & 0xff;
    return static_cast<int>(std::lround(red / 25.0));
  }

  static fs::path* dir_;
};

fs::path* VideoPlayerTest::dir_ = nullptr;

TEST_F(VideoPlayerTest, OpeningShowsTheFirstFrameOpaque) {
  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  EXPECT_TRUE(video.isOpen());
  EXPECT_DOUBLE_EQ(video.frameRate(), 10);
  ASSERT_TRUE(video.frame());
  EXPECT_EQ(video.frame()->width(), 64);
  EXPECT_EQ(video.frame()->height(), 128);
  EXPECT_EQ(frameIndex(video.frame()), 0);
  EXPECT_EQ(video.frame()->pixel(0, 0) >> 24, 0xffu);
  video.update(5000);  // not playing yet: the clock moves, the picture does not
  EXPECT_EQ(frameIndex(video.frame()), 0);
}

TEST_F(VideoPlayerTest, FramesFollowTheGameClockAtTheFileRate) {
  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  video.play();
  struct Step {
    double ms;
    int frame;
  };
  // Playing starts at the first update; frames are 100 ms apart; a late update skips ahead.
  const Step steps[] = {{2000, 0}, {2000, 0}, {2099, 0}, {2100, 1}, {2116.7, 1},
                        {2200, 2}, {2650, 6}, {2650, 6}, {2700, 7}};
  // Frames count from the first update, at 2000: 2650 is 650 ms in, which is frame 6. The last
  // step is 700 ms into a clip of one second, so it has not ended.
  for (const Step& s : steps) {
    video.update(s.ms);
    EXPECT_EQ(frameIndex(video.frame()), s.frame) << "at " << s.ms << " ms";
  }
  EXPECT_FALSE(video.ended());
}

TEST_F(VideoPlayerTest, TheLastFrameStaysUntilSeekingToTheStart) {
  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  video.play();
  video.update(0);
  // One jump far past the clip's single second must stop at frame 9, the last of the ten.
  video.update(60000);
  EXPECT_TRUE(video.ended());
  EXPECT_EQ(frameIndex(video.frame()), 9);
  video.update(70000);
  EXPECT_EQ(frameIndex(video.frame()), 9);

  video.seekToStart();
  EXPECT_FALSE(video.ended());
  EXPECT_EQ(frameIndex(video.frame()), 0);
  video.update(80000);  // playing goes on from the first frame at the current time
  EXPECT_EQ(frameIndex(video.frame()), 0);
  video.update(80300);
  EXPECT_EQ(frameIndex(video.frame()), 3);
}

TEST_F(VideoPlayerTest, SeekingInTheMiddleRestartsFromTheFirstFrame) {
  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  video.play();
  video.update(0);
  video.update(450);
  ASSERT_EQ(frameIndex(video.frame()), 4);
  video.seekToStart();
  EXPECT_EQ(frameIndex(video.frame()), 0);
  // The first update after the seek sets the new starting time, so 600 is 100 ms in and shows
  // frame 1; counted from the old start it would be frame 6.
  video.update(500);
  video.update(600);
  EXPECT_EQ(frameIndex(video.frame()), 1);
}

TEST_F(VideoPlayerTest, FilesThatAreNotVideosLeaveThePlaneEmpty) {
  auto stage = std::make_shared<pf::Stage>();
  for (const char* name : {"missing.mp4", "garbage.mp4", "empty.mp4"}) {
    SCOPED_TRACE(name);
    pf::VideoPlayer video;
    EXPECT_FALSE(video.open(file(name)));
    EXPECT_FALSE(video.isOpen());
    EXPECT_FALSE(video.frame());
    // With no stream open, these calls must all do nothing, and the plane must stay without a
    // picture.
    video.attach(*stage, {0, 0, 480, 960});
    video.play();
    video.update(1000);
    video.seekToStart();
    EXPECT_FALSE(stage->videoPlane().frame);
  }
}

TEST_F(VideoPlayerTest, ATruncatedFilePlaysWhatItHasWithoutFaulting) {
  pf::VideoPlayer video;
  // Refusing the file and playing its remains are both accepted; a refusal must leave no frame.
  if (!video.open(file("truncated.mp4"))) {
    EXPECT_FALSE(video.frame());
    return;
  }
  video.play();
  video.update(0);
  video.update(5000);
  EXPECT_TRUE(video.ended());
  ASSERT_TRUE(video.frame());
  EXPECT_LT(frameIndex(video.frame()), 9);  // the frames that were cut off never show
}

TEST_F(VideoPlayerTest, AttachShowsThePictureOnTheStagesVideoPlane) {
  auto stage = std::make_shared<pf::Stage>();
  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  video.attach(*stage, {10, 20, 240, 480});
  // The reference stays bound to the stage's plane, so the checks below see each later change
  // without fetching it again.
  const pf::VideoPlane& plane = stage->videoPlane();
  EXPECT_EQ(plane.frame, video.frame());
  EXPECT_TRUE(plane.visible);
  EXPECT_DOUBLE_EQ(plane.viewport.x, 10);
  EXPECT_DOUBLE_EQ(plane.viewport.h, 480);

  video.detach();
  EXPECT_FALSE(plane.frame);
  EXPECT_FALSE(plane.visible);

  video.attach(*stage, {0, 0, 480, 960});
  // Unlike detach(), stop() gives up the stream but keeps the tie to the stage, which the
  // reopening below depends on.
  video.stop();  // releasing the stream empties the plane
  EXPECT_FALSE(video.isOpen());
  EXPECT_FALSE(plane.frame);

  ASSERT_TRUE(video.open(clip()));  // a reopened player shows on the plane it holds
  EXPECT_EQ(plane.frame, video.frame());
}

TEST_F(VideoPlayerTest, ScaledFramesComeAtTheSizeTheyLandAtAndReuseOneTexture) {
  // The 64 × 128 clip over a 240 × 480 viewport of a stage drawn at 600 × 1200 lands at 300 × 600.
  auto stage = std::make_shared<pf::Stage>();
  auto renderer = pf::Renderer::createHeadless(600, 1200);
  ASSERT_NE(renderer, nullptr);
  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  video.attach(*stage, {120, 240, 240, 480});
  video.play();
  video.update(0);
  ASSERT_TRUE(renderer->renderChanges(*stage));  // opened before it was drawn: scaled this once
  video.update(100);
  ASSERT_TRUE(renderer->renderChanges(*stage));
  EXPECT_EQ(video.frame()->width(), 300);
  EXPECT_EQ(video.frame()->height(), 600);
  for (int i = 2; i < 8; ++i) {
    video.update(i * 100.0);
    // Taken just before drawing: a higher count afterwards would mean that the new frame got a
    // texture of its own instead of refilling the existing one.
    const std::uint64_t made = renderer->textures().created();
    ASSERT_TRUE(renderer->renderChanges(*stage)) << "frame " << i;
    EXPECT_EQ(renderer->textures().created(), made) << "frame " << i;
    // Read back at the stage's size, the frame is scaled down once more for the copy.
    EXPECT_EQ(std::lround(((renderer->pixel(240, 480) >> 16) & 0xff) / 25.0), i);
    // The viewport covers x from 120 up to but not including 360, so these are the columns just
    // outside it on either side.
    EXPECT_EQ(renderer->pixel(119, 480), 0u);  // and nowhere else
    EXPECT_EQ(renderer->pixel(360, 480), 0u);
  }
}

TEST_F(VideoPlayerTest, NeitherSideOutlivesTheOther) {
  auto stage = std::make_shared<pf::Stage>();
  {
    pf::VideoPlayer video;
    ASSERT_TRUE(video.open(clip()));
    video.attach(*stage, {0, 0, 480, 960});
  }
  EXPECT_FALSE(stage->videoPlane().frame);
  EXPECT_FALSE(stage->videoPlane().visible);

  pf::VideoPlayer video;
  ASSERT_TRUE(video.open(clip()));
  video.attach(*stage, {0, 0, 480, 960});
  // Now the stage goes first. The player must cope with the missing plane in update() and detach()
  // and still decode: 500 ms in is frame 5.
  stage.reset();
  video.play();
  video.update(0);
  video.update(500);
  video.detach();
  EXPECT_EQ(frameIndex(video.frame()), 5);
}

TEST_F(VideoPlayerTest, TheHomeVideoOpens) {
  pf::VideoPlayer video;
  // The build supplies the source folder as a macro, so this test reads the real asset and not the
  // generated clip.
  ASSERT_TRUE(video.open(std::string(PAIRFALL_SOURCE_DIR) + "/assets/mp4/1.mp4"));
  EXPECT_EQ(video.frame()->width(), 480);
  EXPECT_EQ(video.frame()->height(), 960);
}

}  // namespace

#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "platform/video/FfmpegLibrary.h"


namespace pf {

class DisplayObject;
class Stage;

// Plays a local video file on the stage's video plane, behind the whole display tree.
//
// Decoding follows the game clock, not the wall: the caller passes the clock's time to
// update() (every frame, or when nextFrameAt() says), and only the frames whose time has come are decoded, so a paused or
// manual clock pauses the video and a test can step it exactly. The picture shown is the
// latest frame that is due, at the stream's size or at the size the stage's video plane asks
// for (the pixels it lands at). At the end of the stream the last frame stays until
// seekToStart().
//
// A missing or broken file opens nothing and leaves the plane empty; the game goes on, as it
// does where FFmpeg's libraries cannot be loaded. The libraries are held while a stream is open.
class VideoPlayer {
 public:
  VideoPlayer();
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Opens the file and shows its first frame; false (and an empty plane) when it cannot.
  bool open(const std::string& path);
  // Starts or resumes; the next update() counts from the frame that is showing.
  void play();
  // Back to the first frame, shown at once; playing goes on from there.
  void seekToStart();
  // Releases the stream and empties the plane.
  void stop();
  void update(double nowMs);
  // The clock time from which update() has a new picture to show, so that a caller can call it
  // just then: minus infinity when it should be called at once (after play() or a seek, before
  // the clock is tied to the stream), infinity when nothing will come (stopped, paused, at the
  // end of the stream).
  double nextFrameAt() const;

  ImagePtr frame() const { return frame_; }
  bool isOpen() const { return format_ != nullptr; }
  bool playing() const { return playing_; }
  bool ended() const { return ended_; }
  double frameRate() const { return frameRate_; }
  int width() const;
  int height() const;

  // Shows this player's picture on the stage's video plane in `viewport` (stage units).
  // The stage must be owned by a shared pointer (the runtime's is); the player never keeps
  // it alive.
  void attach(Stage& stage, Rect viewport);
  // Empties and hides the plane, if this player still holds it.
  void detach();

 private:
  bool decodeNext();      // the next frame into decoded_; false at the end or on an error
  bool takeFirstFrame();  // decodes and shows the frame at the stream's start
  void show();            // latest_ into the picture
  // Stream time of a frame; `index` counts frames for streams without timestamps.
  double frameTimeMs(const AVFrame* f, long index) const;
  void publish();
  std::shared_ptr<Stage> stage() const;

  std::shared_ptr<const FfmpegLibrary> ff_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* decoded_ = nullptr;  // the next frame, once decoded
  AVFrame* latest_ = nullptr;   // the frame showing
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  double frameRate_ = 0;
  long long timeBaseNum_ = 1;  // seconds per timestamp unit, as a fraction
  long long timeBaseDen_ = 1;
  long long startPts_ = 0;
  std::string path_;
  long decodedCount_ = 0;  // frames taken since the start
  bool pending_ = false;    // decoded_ holds a frame that is not yet due
  bool draining_ = false;   // the file is read to its end; the decoder gives what it holds
  bool ended_ = false;
  bool playing_ = false;
  bool needBase_ = true;  // the next update() ties the shown frame to the clock
  double baseMs_ = 0;     // clock time of stream time 0
  double shownMs_ = 0;    // stream time of the frame showing
  ImagePtr frame_;
  std::weak_ptr<DisplayObject> stage_;
  Rect viewport_;
};

}  // namespace pf

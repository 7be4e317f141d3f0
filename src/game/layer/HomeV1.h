#pragma once

#include <memory>
#include <string>

#include "framework/loader/NextFrameCall.h"
#include "framework/media/VideoPlayV1.h"
#include "game/layer/ViewBody.h"

// The base of the home screen: a view on its clip whose `btn` buttons call the handlers the
// subclass registers, with the looping background video behind the whole display.
class HomeV1 : public ViewBody {
 public:
  static constexpr double kVideoWidth = 480;
  static constexpr double kVideoHeight = 960;

  explicit HomeV1(const std::string& className);

  std::shared_ptr<VideoPlayV1> myVideoPlayV1;

  // Starts the background video from its beginning on the video plane, in (0, 0, 480, 960),
  // on the next frame: opening it (its libraries, its first picture) is the slowest part of the
  // home screen, which is shown and can be used without it. A missing file leaves the plane
  // empty.
  void addVideoPlay(const std::string& path);

 private:
  std::unique_ptr<NextFrameCall> videoStart_;
};

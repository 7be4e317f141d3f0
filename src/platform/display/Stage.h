#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace pf {

class TextField;

// Where the decoded video is shown, behind the whole display tree.
struct VideoPlane {
  ImagePtr frame;   // the latest decoded picture, or null for an empty plane
  Rect viewport{0, 0, 480, 960};
  bool visible = false;
  // The size in output pixels a frame should have to be drawn as it is, unscaled, where the
  // renderer would otherwise scale every new frame on the CPU; 0 × 0 where any size draws as
  // cheaply. The renderer keeps it up to date; a player converts its frames to it.
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// The root of the display tree: the logical 480 × 960 space. Pointer input arrives here in
// stage coordinates and is dispatched to the topmost object that takes the pointer.
class Stage : public DisplayObjectContainer {
 public:
  static constexpr double kWidth = 480;
  static constexpr double kHeight = 960;

  Stage();
  ~Stage() override;

  // The topmost object under the point that takes the pointer: visible all the way up,
  // mouseEnabled, and not inside a container whose mouseChildren is false (that container
  // takes the hit instead). The overlay is tested first and, while it holds any visible child,
  // takes every hit. Returns the stage itself when nothing else is hit.
  DisplayObject* hitTest(Point p);

  // Pointer input in stage coordinates. Press and Release go to the hit object and bubble up
  // to the stage; a Click follows a Release over the object that took the Press.
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // The wheel turned by `notches` with the pointer at `p`, positive towards the player: a Wheel
  // event to the hit object, bubbling up.
  void pointerWheel(Point p, double notches);
  bool hoverEnabled = true;  // mouse pointers hover; touch input does not
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return down_; }

  // Keyboard focus for input fields.
  void setFocus(TextField* field);
  TextField* focus() const;
  void textInput(const std::string& utf8);  // into the focused field
  void backspace();

  // Drawn above the whole stage and not part of the game's tree (the native extension's overlays).
  DisplayObjectContainer& overlay() { return *overlay_; }
  const DisplayObjectContainer& overlay() const { return *overlay_; }
  VideoPlane& videoPlane() { return video_; }
  const VideoPlane& videoPlane() const { return video_; }

 private:
  std::shared_ptr<DisplayObjectContainer> overlay_;
  VideoPlane video_;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<DisplayObject> pressed_;
  bool pressedStage_ = false;  // the stage itself took the press (it may not be shared-owned)
  std::vector<std::weak_ptr<DisplayObject>> hoverChain_;
  bool hoverStage_ = false;
  std::weak_ptr<DisplayObject> focus_;
};

}  // namespace pf

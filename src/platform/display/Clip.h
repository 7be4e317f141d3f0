#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace pf {

// One child of one frame of a clip symbol, as the library file describes it.
struct ChildSpec {
  enum class Kind { Clip, Bitmap, Rect, Text, Input };
  Kind kind = Kind::Clip;
  std::string name;     // instance name; empty for none
  std::string symbol;   // Clip: the symbol to instance
  std::string file;     // Bitmap: picture path, resolved against the library's folder
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  int frame = 1;        // Clip: the frame the child shows
  // Rect
  double w = 0, h = 0;
  std::uint32_t color = 0;
  double fillAlpha = 1;
  double radius = 0;
  // Text and Input (w and h are the box)
  std::string text;
  bool html = false;
  TextFormat format;
  bool wordWrap = false;
  bool multiline = true;
  AutoSize autoSize = AutoSize::None;
  int maxChars = 0;
  bool background = false;
  std::uint32_t backgroundColor = 0xFFFFFF;
  int line = 0;         // where it stands in the library file
};

struct ClipDefinition {
  std::string name;
  std::string file;  // the library file it came from
  std::vector<std::vector<ChildSpec>> frames;  // frames[0] is frame 1
};

// Makes the display object for one child spec (nested clips come from the symbol space).
using ChildFactory = std::function<DisplayObjectPtr(const ChildSpec&)>;

// A clip built from a symbol: numbered frames from 1, each a list of named children.
// Going to another frame keeps a child that the new frame has under the same instance name and
// kind (with its state, its text for instance) and moves it to the new frame's placement;
// children of the old frame that the new one lacks are removed, new ones are created. A nested
// clip of another symbol, or a bitmap of another picture, is a different child and is replaced.
// Children added from code stay on every frame, above the timeline's children.
class Clip : public DisplayObjectContainer {
 public:
  Clip(std::shared_ptr<const ClipDefinition> def, ChildFactory factory);

  int currentFrame() const { return frame_; }
  int totalFrames() const { return static_cast<int>(def_->frames.size()); }
  // Frames outside 1..totalFrames are clamped.
  void gotoAndStop(int frame);
  const std::string& symbolName() const { return def_->name; }
  const ClipDefinition& definition() const { return *def_; }

 private:
  std::shared_ptr<const ClipDefinition> def_;
  ChildFactory factory_;
  int frame_ = 0;
  std::vector<std::weak_ptr<DisplayObject>> timeline_;  // the children the current frame made
  // For each timeline child: what it was made as (code may rename it).
  struct TimelineKey {
    ChildSpec::Kind kind;
    std::string name;
    std::string source;  // the symbol of a clip, the picture of a bitmap
  };
  std::vector<TimelineKey> timelineKeys_;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace pf

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Digest.h"
#include "platform/display/Filters.h"
#include "platform/display/Geometry.h"
#include "platform/time/CallbackList.h"

namespace pf {

class DisplayObject;
class DisplayObjectContainer;
class Stage;

enum class DisplayEventType {
  Press,             // pointer pressed on the object (bubbles)
  Release,           // pointer released over the object (bubbles)
  Click,             // press and release on the same object (bubbles)
  Move,              // pointer moved over the object (bubbles)
  Over,              // pointer entered the object; mouse only, never on touch (bubbles)
  Out,               // pointer left the object; mouse only (bubbles)
  Wheel,             // the mouse wheel turned over the object (bubbles)
  RemovedFromStage,  // the object (or an ancestor) left the stage; sent to each object, no bubbling
  AddedToStage,      // the object (or an ancestor) reached the stage; sent to each object, no bubbling
};

struct DisplayEvent {
  DisplayEventType type;
  Point stage;                             // pointer position in stage space (pointer events)
  DisplayObject* target = nullptr;         // the object the event is about
  DisplayObject* currentTarget = nullptr;  // the object whose listener runs now
  double wheel = 0;  // Wheel: notches turned, positive towards the player (a list moves on)
  bool propagationStopped = false;
  void stopPropagation() { propagationStopped = true; }
};

using ListenerId = CallbackId;
using DisplayListener = std::function<void(DisplayEvent&)>;

// A node of the 2D display tree. A parent owns its children through shared pointers; every
// other holder keeps a weak pointer. Positions are in the parent's space; rotation is in
// degrees, clockwise on screen, around the object's origin.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  double x = 0;
  double y = 0;
  double rotation = 0;
  double scaleX = 1;
  double scaleY = 1;
  double alpha = 1;
  bool visible = true;
  std::string name;           // instance name
  bool mouseEnabled = true;   // whether the object itself can be a pointer target
  bool handCursor = false;    // the window shows a hand cursor over it
  FilterList filters;

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const;  // the stage it is on, or null
  bool onStage() const { return stage() != nullptr; }
  virtual bool isContainer() const { return false; }

  // Transforms and bounds. Bounds are the axis-aligned rectangle around the object as turned,
  // nested rotations and scales included.
  Matrix localMatrix() const;
  Matrix stageMatrix() const;                  // local space to stage space
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  virtual Rect contentBounds() const;          // own drawing, in local space (empty for none)
  // Where the renderer may put pixels of the object's own drawing, in local space: its
  // content bounds, and more where its drawing overflows them.
  virtual Rect drawingBounds() const { return contentBounds(); }
  virtual Rect localBounds() const;            // own drawing and all visible children, local space
  Rect boundsIn(const DisplayObject* space) const;  // null space means the stage
  Rect stageBounds() const { return boundsIn(nullptr); }

  // Size in the parent's space; setting it changes the scale (text fields resize their box).
  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // Whether a point in local space lies on the object's own drawing.
  virtual bool hitTestLocal(Point local) const;

  ListenerId addListener(DisplayEventType type, DisplayListener fn);
  void removeListener(ListenerId id);
  // Runs this object's listeners of the event's type (no bubbling). Listeners may add or
  // remove listeners meanwhile: one removed before its turn is not called, one added waits
  // for the next event.
  void dispatch(DisplayEvent& e);

  // The instance-name path from the stage down to this object, names joined by '.', an
  // unnamed object written as '_' (for example "_._.btn.onOK").
  std::string namePath() const;

  // Unique in the process and never reused: how the renderer tells objects apart from one
  // frame to the next, where an address may belong to an object made after this one went.
  std::uint64_t id() const { return id_; }
  // Changes whenever something the renderer caches from this object changes. Revisions come
  // from the same process-wide count as ids, at construction and at every touch(), so an
  // object made in place of another built the same way never shows the other's revision.
  std::uint64_t revision() const { return revision_; }
  void touch();
  // Feeds what the renderer draws of this object itself, beyond its placement, alpha, filters
  // and revision (the scene digest feeds those): a kind tag and the object's own drawing state.
  virtual void digestContent(Digest& d) const;

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
  // Every listener, each hearing only its own type of event.
  CallbackList<DisplayEvent&> listeners_;
  std::uint64_t id_;
  std::uint64_t revision_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace pf

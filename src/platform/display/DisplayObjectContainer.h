#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace pf {

class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer();
  ~DisplayObjectContainer() override;

  bool mouseChildren = true;  // whether children can be pointer targets; when false the container takes their hits
  // A window onto the container's drawing, in its local space: everything it draws (its
  // children) shows only inside, the pointer hits nothing of it outside, and its bounds end
  // at the rectangle. Clips of nested containers intersect. None by default.
  std::optional<Rect> clipRect;

  bool isContainer() const override { return true; }

  // Adding a child that has another parent moves it. Index 0 is the bottom.
  void addChild(const DisplayObjectPtr& child);
  void addChildAt(const DisplayObjectPtr& child, int index);
  // Returns false when `child` is not a child of this container.
  bool removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeAllChildren();
  void setChildIndex(const DisplayObject* child, int index);
  int getChildIndex(const DisplayObject* child) const;  // -1 when absent
  bool contains(const DisplayObject* descendant) const;

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(std::string_view name) const;  // first child of that name
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // A child by dotted instance-name path, for example "btn.onOK.txt"; null when any step is missing.
  DisplayObjectPtr find(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> findAs(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(find(path));
  }

  Rect localBounds() const override;
  void digestContent(Digest& d) const override;

 protected:
  // Hangs an object under this one without making it a child (the stage's overlay).
  void attachOutsideChildren(DisplayObject& o) { o.parent_ = this; }

 private:
  std::vector<DisplayObjectPtr> children_;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace pf

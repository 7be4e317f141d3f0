#pragma once

#include <memory>
#include <vector>

#include "framework/gui/DragRectangle.h"
#include "game/layer/ItemCore.h"
#include "game/layer/ViewBody.h"
#include "platform/display/FilledRect.h"

// The scrolling list of a list window: rows stacked in a content layer that the player drags
// and flings (DragRectangle). Without a viewport it stands at the window's top-left, as wide
// as the stage and 470 high.
//
// The list clips its rows to the viewport, so a row crossing the viewport's edge shows only
// its part inside and takes no taps outside. Rows wholly outside are also hidden every frame:
// the renderer and the pointer then skip them altogether.
//
// The mouse wheel over the viewport (rows and the gaps between them) moves the list a row per
// notch.
class DragWinCore : public ViewBody {
 public:
  static constexpr double kDefaultHeight = 470;

  DragWinCore();
  // Recomputes the scroll limits from the content height H and the viewport height h (the
  // lowest y is −(H − h)) and fits the clip to the viewport.
  void init() override;

  std::shared_ptr<ViewBody> myItemLayer;
  std::weak_ptr<pf::DisplayObject> maskMc;
  double maskHeightMax = kDefaultHeight;
  double maskWidth = 0;
  int xyType = 2;
  // H − h of a vertical list with a viewport.
  double extent = 0;
  std::shared_ptr<DragRectangle> myDragRectangle;
  std::vector<std::shared_ptr<ItemCore>> dataList;

  // Places the list at the mask, takes its size as the viewport and hides it.
  void setMaskMcXY(const std::shared_ptr<pf::DisplayObject>& mask);
  // Appends the rows, each directly after the content so far.
  void setItemDataListX(const std::vector<std::shared_ptr<ItemCore>>& rows);

  double contentHeight() const;
  void onEnterFrameHeadler() override;
  void cleanup() override;

 private:
  double contentLength() const;
  void cullRows();
  void onWheel(double notches);
  // Takes the pointer over the whole viewport, gaps between rows included, for the wheel.
  std::shared_ptr<pf::FilledRect> wheelArea_;
  bool wheelHooked_ = false;
};

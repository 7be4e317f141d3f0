/*
 * Stacks rows in a content layer that the drag rectangle moves, and hides the rows outside the
 * viewport. Setting a mask or adding rows ends in init(), which derives the scroll limit from the
 * content length at that moment, so rows that change size later need another init(). An xyType of
 * 2 means vertical; other values lay out and scroll along x.
 */
#include "game/layer/DragWinCore.h"

#include "framework/display/WorldManage.h"

DragWinCore::DragWinCore() {
  maskWidth = WorldManage::state().stageWidth;
  wheelArea_ = std::make_shared<pf::FilledRect>(maskWidth, maskHeightMax, 0x000000, 0);
  // Added before the content layer so that it lies beneath the rows.
  if (body()) body()->addChild(wheelArea_);
  myItemLayer = View::create<ViewBody>();
  addChild(myItemLayer);
  myDragRectangle = DragRectangle::make(myItemLayer->body(), xyType);
  myDragRectangle->maskPoint = {maskWidth, maskHeightMax};
  if (body()) body()->clipRect = pf::Rect{0, 0, maskWidth, maskHeightMax};
  addEnterFrameHeadler();
}

double DragWinCore::contentLength() const {
  auto layer = myItemLayer ? myItemLayer->body() : nullptr;
  if (!layer || layer->numChildren() == 0) return 0;
  // The content starts at the layer's origin; its length runs to the far edge of the last row.
  pf::Rect r = layer->localBounds();
  return xyType == 2 ? r.bottom() : r.right();
}

double DragWinCore::contentHeight() const { return contentLength(); }

void DragWinCore::init() {
  if (body() && !wheelHooked_) {
    // init() runs again for every batch of rows; the flag keeps it to one listener, as a second
    // would scroll twice per notch.
    wheelHooked_ = true;
    // Held weakly, so that the listener on the list's own body does not keep the list alive.
    std::weak_ptr<View> weak = weak_from_this();
    body()->addListener(pf::DisplayEventType::Wheel, [weak](pf::DisplayEvent& e) {
      auto self = std::static_pointer_cast<DragWinCore>(weak.lock());
      if (self && !self->cleanedUp()) self->onWheel(e.wheel);
    });
  }
  if (body()) body()->clipRect = pf::Rect{0, 0, maskWidth, maskHeightMax};
  wheelArea_->w = maskWidth;
  wheelArea_->h = maskHeightMax;
  if (!myDragRectangle) return;
  const double viewport = xyType == 2 ? maskHeightMax : maskWidth;
  // Content 900 long in a viewport of 470 gives -430: with the layer there, the content's end
  // (-430 + 900) meets the viewport's edge at 470.
  const double lowest = -(contentLength() - viewport);
  if (xyType == 2) {
    myDragRectangle->rectMax = {0, lowest, 0, 0};
    if (!maskMc.expired()) extent = contentLength() - viewport;
  } else {
    myDragRectangle->rectMax = {lowest, 0, 0, 0};
  }
  cullRows();
}

void DragWinCore::setMaskMcXY(const std::shared_ptr<pf::DisplayObject>& mask) {
  if (!mask) return;
  maskMc = mask;
  setX(mask->x);
  setY(mask->y);
  mask->visible = true;  // measured as drawn, even when the window has hidden it already
  maskWidth = mask->width();
  maskHeightMax = mask->height();
  if (myDragRectangle) myDragRectangle->maskPoint = {maskWidth, maskHeightMax};
  mask->visible = false;
  init();
}

void DragWinCore::setItemDataListX(const std::vector<std::shared_ptr<ItemCore>>& rows) {
  for (const auto& row : rows) {
    if (!row) continue;
    row->id = static_cast<int>(dataList.size());
    // Measured anew for each row, so it includes the row added just before. The row's own position
    // is kept as a gap: after 120 of content, a row at 5 moves to 125.
    const double offset = contentLength();
    if (xyType == 2) {
      row->setY(row->y() + offset);
    } else {
      row->setX(row->x() + offset);
    }
    myItemLayer->addChild(row);
    dataList.push_back(row);
  }
  init();
}

void DragWinCore::cullRows() {
  if (!myItemLayer) return;
  const double pos = xyType == 2 ? myItemLayer->y() : myItemLayer->x();
  const double size = xyType == 2 ? maskHeightMax : maskWidth;
  for (const auto& row : dataList) {
    auto clip = row->body();
    if (!clip) continue;
    // Bounds of the row alone, visible or not.
    const bool wasVisible = clip->visible;
    clip->visible = true;
    pf::Rect r = clip->boundsIn(myItemLayer->body().get());
    clip->visible = wasVisible;
    // Adding the layer's position turns layer coordinates into viewport ones. With the layer at
    // -100, a row 50 high at 50 ends at 0 and is hidden, while one at 60 ends at 10 and stays.
    const double start = (xyType == 2 ? r.y : r.x) + pos;
    const double end = start + (xyType == 2 ? r.h : r.w);
    const bool inside = end > 0 && start < size;
    if (clip->visible != inside) {
      clip->visible = inside;
      clip->touch();
    }
  }
}

void DragWinCore::onWheel(double notches) {
  // With fewer than two rows there is no distance to measure, so the wheel does nothing.
  if (!myDragRectangle || dataList.size() < 2) return;
  // A row's step is where the next one begins.
  const double row = xyType == 2 ? dataList[1]->y() - dataList[0]->y() : dataList[1]->x() - dataList[0]->x();
  // With rows 60 apart, a value of 1 scrolls by -60.
  myDragRectangle->scrollBy(-notches * row);
  cullRows();
}

void DragWinCore::onEnterFrameHeadler() { cullRows(); }

void DragWinCore::cleanup() {
  if (!cleanedUp() && myDragRectangle) myDragRectangle->cleanup();
  ViewBody::cleanup();
}

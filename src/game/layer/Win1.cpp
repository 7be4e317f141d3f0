/*
 * Builds a fresh scrolling list for each set of rows and places it by the hidden mask clip.
 */
#include "game/layer/Win1.h"

Win1::Win1(const std::string& className) : UICore3(className) {
  if (btnButton()) addMouseEvent();
  if (auto mask = getChild("maskMc")) mask->visible = false;
}

void Win1::setItemDataListX(const std::vector<std::shared_ptr<ItemCore>>& rows, int xyType) {
  layer1->removeAllChild(false);
  auto list = View::create<DragWinCore>();
  list->xyType = xyType;
  // Any direction other than 2 needs its own drag rectangle, so the list's existing one is cleaned
  // up before it is replaced.
  if (xyType != 2) {
    list->myDragRectangle->cleanup();
    list->myDragRectangle = DragRectangle::make(list->myItemLayer->body(), xyType);
  }
  layer1->addChild(list);
  if (auto mask = getChild("maskMc")) list->setMaskMcXY(mask);
  list->setItemDataListX(rows);
  myList = list;
}

/*
 * Loads a help text and shows it one section at a time. The constructor hides the tabs and starts
 * the read; when the text arrives it is split into sections_, showSections() captions the tabs,
 * showHeading() picks the section and onSection() builds its list. wanted_ carries the requested
 * heading across the wait.
 */
#include "game/layer/TxtHelpWin.h"

#include "framework/loader/AssetLibraryManage.h"
#include "game/layer/HelpLine.h"
#include "game/layer/WindowsLayer.h"
#include "platform/display/TextField.h"

TxtHelpWin::TxtHelpWin(int n, const std::string& heading) : ViewBody(symbolName), n_(n), wanted_(heading) {
  addHandler("onExit", [this] { onExit(); });
  for (int i = 1; i <= maxSections; ++i) {
    addHandler("onSection" + std::to_string(i), [this, i] { onSection(i); });
    if (auto tab = getBtn("onSection" + std::to_string(i))) tab->visible = false;
  }
  addMouseEvent();
  if (auto mask = getChild("maskMc")) mask->visible = false;
  if (auto mark = getChild("tabMark")) mark->visible = false;
  listLayer_ = addLayer();
  myLoadMessage = std::make_unique<LoadMessage>();
  myLoadMessage->setURL(helpPath(n_));
  myLoadMessage->onCompleteFunction = guard([this] {
    if (!myLoadMessage || !myLoadMessage->data) return;
    sections_ = HelpText::sections(*myLoadMessage->data);
    showSections();
  });
  // A missing text leaves the window empty; it still closes.
  myLoadMessage->onErrorFunction = [] {};
  // Sent last, so that both callbacks are in place however soon the answer comes.
  myLoadMessage->sendTextString();
}

std::string TxtHelpWin::helpPath(int n) {
  return AssetLibraryManage::assetsHead + "data/help" + std::to_string(n) + ".txt";
}

std::shared_ptr<TxtHelpWin> TxtHelpWin::open(int n, const std::string& heading) {
  const auto& root = WindowsLayer::windowsRoot();
  for (const auto& view : root->childList) {
    // A window already cleaned up may still be in the list and is passed over. One that is open
    // keeps its own text number and only turns to the heading.
    if (auto open = std::dynamic_pointer_cast<TxtHelpWin>(view); open && !open->cleanedUp()) {
      open->showHeading(heading);
      return open;
    }
  }
  auto win = View::create<TxtHelpWin>(n, heading);
  root->addChild(win);
  return win;
}

void TxtHelpWin::showSections() {
  for (int i = 1; i <= maxSections; ++i) {
    auto tab = getBtn("onSection" + std::to_string(i));
    if (!tab) continue;
    // A text with three sections shows tabs 1 to 3 and leaves 4 and 5 hidden.
    const bool used = i <= static_cast<int>(sections_.size());
    tab->visible = used;
    if (auto caption = getBtnTxt("onSection" + std::to_string(i)); caption && used)
      caption->setText(sections_[i - 1].title);
  }
  showHeading(wanted_);
}

void TxtHelpWin::showHeading(const std::string& heading) {
  // Stored before the check below: while no text has arrived this is all that happens, and
  // showSections() comes back with the stored heading.
  wanted_ = heading;
  if (sections_.empty()) return;
  for (std::size_t i = 0; i < sections_.size() && static_cast<int>(i) < maxSections; ++i) {
    if (sections_[i].heading == heading) {
      // Positions count from 0 but sections from 1, so a match at position 1 opens section 2.
      onSection(static_cast<int>(i) + 1);
      return;
    }
  }
  onSection(1);
}

void TxtHelpWin::onSection(int index) {
  // Keeps sections_[index - 1] within bounds, and ignores taps on a window that is already cleaned
  // up.
  if (cleanedUp() || index < 1 || index > static_cast<int>(sections_.size()) || index > maxSections) return;
  section_ = index;
  if (auto mark = getChild("tabMark")) {
    if (auto tab = getBtn("onSection" + std::to_string(index))) {
      mark->x = tab->x;
      mark->visible = true;
    }
  }
  // The list is built anew for each section, so nothing of the previous one, its scroll position
  // included, carries over.
  listLayer_->removeAllChild(false);
  list_ = View::create<DragWinCore>();
  listLayer_->addChild(list_);
  if (auto mask = getChild("maskMc")) list_->setMaskMcXY(mask);
  std::vector<std::shared_ptr<ItemCore>> rows;
  for (const auto& line : sections_[index - 1].lines) {
    auto row = View::create<HelpLine>();
    row->setItemData(line);
    rows.push_back(row);
  }
  list_->setItemDataListX(rows);
}

void TxtHelpWin::onExit() {
  if (cleanedUp()) return;
  // Keeps the window alive until this method returns, should the removal drop the last other
  // reference.
  auto self = shared_from_this();
  removeAllChild(true);
}

void TxtHelpWin::cleanup() {
  // Makes a repeated call harmless to the members released below.
  if (cleanedUp()) return;
  // The read is ended before the views it would fill are taken down.
  if (myLoadMessage) myLoadMessage->cleanup();
  ViewBody::cleanup();
  myLoadMessage.reset();
  list_.reset();
}

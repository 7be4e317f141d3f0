/*
 * Checks a typed name and identity number, and closes only when both pass. onLogin() drives it:
 * isFinish() reads the fields and reports the first failure through addInfo(), while a pass sets
 * the flag, writes the store and removes the window. Messages hang in the system layer instead of
 * in the window, so the success message outlives it. A per-frame call keeps the placeholders in
 * step with the inputs.
 */
#include "game/layer/IDCardLoginWin.h"

#include "framework/display/TextView.h"
#include "framework/display/WorldManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/UserData.h"
#include "game/layer/WindowsLayer.h"
#include "platform/app/AppEvents.h"
#include "platform/display/Utf8.h"
#include "platform/runtime/Runtime.h"

namespace {

std::shared_ptr<pf::TextField> field(const IDCardLoginWin& win, const std::string& path) {
  // Null when the path is missing or names something other than a text field, so callers test the
  // result.
  return std::dynamic_pointer_cast<pf::TextField>(win.getChild(path));
}

// The code points of `from` to `from + count` of a UTF-8 text; empty when it is shorter.
std::string codePoints(const std::string& text, std::size_t from, std::size_t count) {
  // Here i counts bytes and index counts code points. For 18 plain digits with from 6 and count 8,
  // start becomes 6 and the loop stops at i = 14, giving the eight digits between.
  std::size_t i = 0, index = 0, start = std::string::npos;
  while (i < text.size() && index < from + count) {
    if (index == from) start = i;
    i += pf::utf8::decode(text, i).len;
    ++index;
  }
  if (start == std::string::npos || index < from + count) return {};
  return text.substr(start, i - start);
}

}  // namespace

IDCardLoginWin::IDCardLoginWin() : ViewBody(symbolName) {
  addBackGround(kBackgroundAlpha, 0);
  if (auto f = field(*this, "txt1.txt2")) f->setText(pf::tr(namePlaceholder));
  if (auto f = field(*this, "txt2.txt2")) f->setText(pf::tr(numberPlaceholder));
  for (const char* input : {"txt1.txt1", "txt2.txt1"})
    if (auto f = field(*this, input)) f->setText("");
  addHandler("onLogin", [this] { onLogin(); });
  addMouseEvent();
  addEnterFrameHeadler();
  // Run once by hand so that the placeholders are right before the first frame passes.
  onEnterFrameHeadler();
}

std::weak_ptr<IDCardLoginWin>& IDCardLoginWin::openWin() {
  // Held weakly, so this record never keeps a closed window alive.
  static std::weak_ptr<IDCardLoginWin> win;
  return win;
}

std::shared_ptr<IDCardLoginWin> IDCardLoginWin::open() {
  // A window that was cleaned up but is still referenced somewhere counts as closed, and a new one
  // is built.
  if (auto open = openWin().lock(); open && !open->cleanedUp()) return open;
  auto win = View::create<IDCardLoginWin>();
  WindowsLayer::windowsRoot()->addChild(win);
  openWin() = win;
  return win;
}

void IDCardLoginWin::onEnterFrameHeadler() {
  for (const char* box : {"txt1", "txt2"}) {
    const std::string path = box;
    auto input = field(*this, path + ".txt1");
    auto placeholder = field(*this, path + ".txt2");
    if (placeholder) placeholder->visible = !input || input->text().empty();
  }
}

std::string IDCardLoginWin::name() const {
  auto f = field(*this, "txt1.txt1");
  return f ? f->text() : std::string();
}

std::string IDCardLoginWin::number() const {
  auto f = field(*this, "txt2.txt1");
  return f ? f->text() : std::string();
}

void IDCardLoginWin::onLogin() {
  if (cleanedUp() || !isFinish()) return;
  // Keeps the window alive until this method returns, even if removal drops the last other
  // reference.
  auto self = shared_from_this();
  // Shown before the removal, because addInfo() places the message by the window's artwork.
  addInfo(passedText);
  userData().isTaptapLogin = 1;
  gameData().onFlush();
  removeAllChild(true);
}

bool IDCardLoginWin::isFinish() {
  const std::string n = name();
  const std::string id = number();
  const char* failure = nullptr;
  if (n.empty()) {
    failure = emptyNameText.c_str();
  } else if (id.empty()) {
    // The date is tested before the age: isAge() is also false for an unreadable date, which would
    // otherwise be reported as too young.
    failure = emptyNumberText.c_str();
  } else if (isErrorName(n) || pf::utf8::length(n) < 2 || pf::utf8::length(id) != idLength || !birthDate(id)) {
    failure = wrongNumberText.c_str();
  } else if (!isAge()) {
    failure = tooYoungText.c_str();
  }
  if (failure) addInfo(failure);
  return failure == nullptr;
}

bool IDCardLoginWin::isErrorName(const std::string& name) {
  for (std::size_t i = 0; i < name.size();) {
    const pf::utf8::Decoded d = pf::utf8::decode(name, i);
    // One character outside the range is enough to refuse the name. An empty name returns false
    // here, so isFinish() tests for that first.
    if (d.cp < 0x4E00 || d.cp > 0x9FA5) return true;
    i += d.len;
  }
  return false;
}

std::optional<pf::CalendarDate> IDCardLoginWin::birthDate(const std::string& number) {
  const std::string field = codePoints(number, 6, 8);
  // Eight code points in more than eight bytes mean a character that is not ASCII, such as a
  // full-width digit. Past this test, bytes and characters line up and can be indexed directly.
  if (field.size() != 8) return std::nullopt;
  int digits[8];
  for (std::size_t i = 0; i < 8; ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
    digits[i] = field[i] - '0';
  }
  // "20000229" becomes year 2000, month 2, day 29.
  const pf::CalendarDate date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                              digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]};
  // 2000 is a leap year because 400 divides it; 1900 is not.
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDays on the next line.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  if (date.day > kDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0)) return std::nullopt;
  return date;
}

int IDCardLoginWin::ageOn(const pf::CalendarDate& birth, const pf::CalendarDate& today) {
  // Born on 2000-02-29, a player is 18 - 1 = 17 on 2018-02-28 and 18 on 2018-03-01.
  const bool birthdayToCome = today.month < birth.month || (today.month == birth.month && today.day < birth.day);
  return today.year - birth.year - (birthdayToCome ? 1 : 0);
}

bool IDCardLoginWin::isAge() const {
  const auto birth = birthDate(number());
  return birth && ageOn(*birth, pf::Runtime::get().app().today()) >= age1;
}

void IDCardLoginWin::addInfo(const std::string& text) {
  auto view = View::create<TextView>();
  view->setSize(24);
  view->toBlackColor();
  view->txt->background = true;
  view->txt->backgroundColor = 0xFFFFFF;
  view->txt->setBox(WorldManage::state().stageWidth, 30);
  view->txt->setText(pf::tr(text));
  view->onCenter();
  view->setMouseEnabled(false);
  view->setMouseChildren(false);
  // Below the window's artwork, its dark background left out.
  pf::Rect panel;
  if (body()) {
    const pf::DisplayObject* background = myBG1 ? myBG1->body().get() : nullptr;
    // The union covers the visible panel alone; counting the background too could push the message
    // away from the window's foot.
    for (const auto& part : body()->children())
      if (part.get() != background) panel = panel.united(part->stageBounds());
  }
  // This replaces the height onCenter() gave. A panel ending at 600 puts the message at 616;
  // without any artwork it goes to mid-stage.
  view->setY(panel.empty() ? WorldManage::state().stageHeight / 2.0 : panel.bottom() + kMessageGap);
  const auto& root = WorldManage::system();
  root->addChild(view);

  // The tween callbacks hold the view weakly, so they do not keep it alive; if it goes early, the
  // chain simply stops.
  std::weak_ptr<View> weak = view;
  pf::TweenSpec rise;
  rise.y = view->y() - 10;
  view->addTweenTo(0.8, std::move(rise), [weak] {
    auto me = weak.lock();
    if (!me) return;
    pf::TweenSpec away;
    away.y = -300;
    me->addTweenTo(0.3, std::move(away), [weak] {
      auto gone = weak.lock();
      if (gone && gone->parent()) gone->parent()->removeView(gone.get());
    });
  });
}

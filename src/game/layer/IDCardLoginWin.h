#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/layer/ViewBody.h"
#include "platform/app/AppEvents.h"
#include "platform/assets/MessageCatalogue.h"

// The real-name age check on "IDCardLoginWinUI", over a dark background of 0.5 that takes all
// pointer input: the player's name as on their identity card and their 18-character citizen
// identity number, and players under age1 are refused. It runs on the device alone: neither
// the name nor the number is stored, logged or sent anywhere; a pass stores only
// UserData::isTaptapLogin. There is no way to close the window but passing.
//
// Characters 7 to 14 of the number are the birth date (YYYYMMDD); a number whose date field is
// not a date of the calendar fails like any other malformed number ("身份证号码错误"). The age
// counts the whole date: a player passes from their 18th birthday on (born on 29 February, from
// 1 March in a common year).
class IDCardLoginWin : public ViewBody {
 public:
  static constexpr const char* symbolName = "IDCardLoginWinUI";
  static constexpr double kBackgroundAlpha = 0.5;
  static constexpr int age1 = 18;
  static constexpr int idLength = 18;
  static inline const std::string namePlaceholder = pf::N_("真实姓名");
  static inline const std::string numberPlaceholder = pf::N_("真实身份证号码");
  static inline const std::string emptyNameText = pf::N_("名字不能为空");
  static inline const std::string emptyNumberText = pf::N_("身份证不能为空");
  static inline const std::string wrongNumberText = pf::N_("身份证号码错误");
  static inline const std::string tooYoungText = pf::N_("年龄不足！");
  static inline const std::string passedText = pf::N_("认证成功！");

  IDCardLoginWin();

  // Builds the window in the top-level windows root, unless one is open already. (Named open,
  // like the other windows that place themselves, since View::init() is the per-view hook.)
  static std::shared_ptr<IDCardLoginWin> open();

  void onLogin();
  // Runs the tests in order and shows the first failure; true when all pass.
  bool isFinish();
  // True when the name holds a character outside the basic block of unified Chinese characters.
  static bool isErrorName(const std::string& name);
  bool isAge() const;
  // The birth date of an identity number, when characters 7 to 14 are one.
  static std::optional<pf::CalendarDate> birthDate(const std::string& number);
  // Whole years from `birth` to `today`.
  static int ageOn(const pf::CalendarDate& birth, const pf::CalendarDate& today);
  // A message as black text on a white box in the system layer root, just below the window so
  // that it covers none of its fields; it rises and goes.
  void addInfo(const std::string& text);
  static constexpr double kMessageGap = 16;  // between the window's foot and the message

  void onEnterFrameHeadler() override;

 private:
  std::string name() const;
  std::string number() const;
  static std::weak_ptr<IDCardLoginWin>& openWin();
};

#pragma once

#include <functional>
#include <string>

#include "game/layer/WinCore.h"

// A yes/no question on "YesNoUI2" that slides in. OK and NO remove it at once (no closing
// animation): OK sends "ok" and then runs okFun; NO runs noFun and then sends "no".
class YesNoWin : public WinCore {
 public:
  static constexpr const char* symbolName = "YesNoUI2";

  // `unused` is accepted for the callers' sake and has no effect.
  YesNoWin(const std::string& text, std::function<void()> okFun = {}, int unused = 0,
           std::function<void()> noFun = {});

  std::function<void()> okFun;
  std::function<void()> noFun;

  void onOK();
  void onNO();
  void onBackKey() override { onNO(); }
};

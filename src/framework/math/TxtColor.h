/*
 * Wraps text in a font tag of one fixed colour: red, green or cyan. The text goes in unescaped, so
 * tags inside it remain markup. Numbers pass through NumberTool::plain, which makes 12.0 read
 * "12".
 */
#pragma once

#include <string>
#include <type_traits>

#include "framework/math/NumberTool.h"

// Colour markup for the game's HTML text fields. Numbers are written as decimal text first.
class TxtColor {
 public:
  static std::string getR(const std::string& text) { return "<font color='#FF0000'>" + text + "</font>"; }
  static std::string getG(const std::string& text) { return "<font color='#00FF00'>" + text + "</font>"; }
  static std::string getT(const std::string& text) { return "<font color='#00FFFF'>" + text + "</font>"; }

  // The constraint keeps string literals out of the template, so they convert to std::string and
  // reach the text overload.
  template <class N>
    requires std::is_arithmetic_v<N>
  static std::string getR(N n) {
    return getR(NumberTool::plain(static_cast<double>(n)));
  }
  template <class N>
    requires std::is_arithmetic_v<N>
  static std::string getG(N n) {
    return getG(NumberTool::plain(static_cast<double>(n)));
  }
  template <class N>
    requires std::is_arithmetic_v<N>
  static std::string getT(N n) {
    return getT(NumberTool::plain(static_cast<double>(n)));
  }
};

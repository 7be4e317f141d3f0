#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkReset.h"
#include "platform/runtime/Runtime.h"

// Every test starts with a fresh runtime (manual clock) and fresh framework singletons.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameworkReset::resetAll();
    pf::Runtime::reset();
  }
  void TearDown() override {
    FrameworkReset::resetAll();
    pf::Runtime::reset();
  }

  // Buttons of frame 1 (normal) and 2 (pressed); a screen with a button bar; a card.
  static void loadTestSymbols() {
    static const char* kLib = R"(
symbol TestButton clip
  rect _ w=100 h=40 color=#FF0000
frame
  rect _ w=100 h=40 color=#00FF00
end
symbol ButtonBar clip
  clip onPlay symbol=TestButton x=50 y=60
  clip onNothing symbol=TestButton x=200 y=60
end
symbol ButtonsUI clip
  clip btn symbol=ButtonBar
  text titleTxt x=0 y=300 w=200 h=30 text="title"
end
symbol CardUI clip
  clip face symbol=TestButton
end
symbol TextFieldUI clip
  text txt w=200 h=30
end
)";
    auto error = pf::Runtime::get().symbols().loadText(kLib, "test.lib", ".");
    ASSERT_FALSE(error.has_value()) << error->describe();
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) pf::Runtime::get().runFrame();
  }
};

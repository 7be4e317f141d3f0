/*
 * Passes 0 as the start height, so no opening slide is needed.
 */
#include "game/layer/WinCore2.h"

WinCore2::WinCore2(const std::string& className) : WinCoreBase(className, 0) {}

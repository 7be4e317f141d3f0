/*
 * Starts the slide-in during construction; onMoveComplete() is called when it ends.
 */
#include "game/layer/WinCore.h"

WinCore::WinCore(const std::string& className) : WinCoreBase(className, kStartY) {
  pf::TweenSpec in;
  in.y = 0;
  in.ease = pf::Ease::CircOut;
  addTweenTo(kInSeconds, std::move(in), [this] { onMoveComplete(); });
}

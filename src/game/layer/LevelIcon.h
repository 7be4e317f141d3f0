#pragma once

#include <cstdint>
#include <memory>

#include "game/gameData/NextLevelDataParameter.h"
#include "game/layer/ViewBody.h"

// One level button of a map on "LevelIconUI": its level id, its best stars and, when the level
// is open, its play button. A level that is not open shows a white tile with its number in grey
// and a small lock, and takes no taps. A tap asks for the start price; once paid the level
// starts.
class LevelIcon : public ViewBody {
 public:
  static constexpr const char* symbolName = "LevelIconUI";
  static constexpr std::uint32_t kClosedNumberColor = 0x9A8A78;  // the art's colour of unlit things

  LevelIcon();

  std::shared_ptr<NextLevelDataParameter> levelData;

  void setData(const std::shared_ptr<NextLevelDataParameter>& level);
  void onPlay();
};

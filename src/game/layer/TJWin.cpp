/*
 * Fills the statistics window from GameData. The constructor and both events it listens to lead to
 * onInfo(), which writes the figures afresh from the current records, so the window keeps no copy
 * that could go stale. timeText() turns the seconds played into words.
 */
#include "game/layer/TJWin.h"

#include "framework/math/NumberTool.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "platform/assets/MessageCatalogue.h"

TJWin::TJWin() : WinCore(symbolName) {
  addMouseEvent();
  // The tick pays its gold before it counts its second, so the time is read after the tick.
  addEventListener(UI_STATE_CHANGE);
  addEventListener(TIME_EVENT);
  onInfo();
}

void TJWin::onEvnet(const std::string& type) {
  if (type == UI_STATE_CHANGE || type == TIME_EVENT) onInfo();
}

void TJWin::onInfo() {
  const GameData& data = gameData();
  for (std::size_t i = 0; i < data.levelData.size(); ++i) {
    const auto& map = data.levelData[i];
    // A missing map leaves its row as it is, but its slot still counts in maxStars below.
    if (!map) continue;
    int threeStars = 0;
    for (const auto& level : map->levelList)
      if (level && level->starLevel >= 3) ++threeStars;
    // The fields are numbered from 1, so slot 0 fills clearTxt1 and threeTxt1.
    const std::string row = std::to_string(i + 1);
    setTxt("clearTxt" + row, NumberTool::getProgressString(map->lastLevel, BigLevelDataParameter::levelsPerMap));
    setTxt("threeTxt" + row, std::to_string(threeStars));
  }
  // Five maps of 20 levels with three stars each give 5 * 20 * 3 = 300.
  const int maxStars = static_cast<int>(data.levelData.size()) * BigLevelDataParameter::levelsPerMap * 3;
  setTxt("starTxt", NumberTool::getProgressString(BigLevelDataParameter::getAllLevelStar(), maxStars));
  setTxt("pairTxt", NumberTool::getGoldString(data.getTJNum(2)));
  setTxt("comboTxt", NumberTool::getGoldString(data.getTJNum(GameData::bestComboIndex)));
  setTxt("adTxt", NumberTool::getGoldString(data.getTJNum(1)));
  setTxt("goldInTxt", NumberTool::getGoldString(data.getTJNum(GameData::goldEarnedIndex)));
  setTxt("goldOutTxt", NumberTool::getGoldString(data.getTJNum(GameData::goldSpentIndex)));
  setTxt("timeTxt", timeText(data.time));
}

std::string TJWin::timeText(int seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds split into 1 hour, 2 minutes and 5 seconds, shown as "1小时02分": from one hour on
  // the seconds are left out.
  const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  // Pads only the second unit of a time; the leading one stays as it is.
  auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  if (hours > 0) return pf::tr("%d小时%s分", hours, twoDigits(minutes));
  if (minutes > 0) return pf::tr("%d分%s秒", minutes, twoDigits(rest));
  return pf::tr("%d秒", rest);
}


#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/gameData/ParameterBody.h"
#include "platform/workbook/CellValue.h"

// One achievement: a row of the achievements sheet (its name, watched counter, target and
// reward, read from the cell every time they are asked for) with the player's progress on it.
// Made afresh each time the achievements list is built.
class ChengjiuParameter : public ParameterBody {
 public:
  static constexpr const char* workbookName = "gameDataXLS.xls";
  static constexpr int sheet = 0;
  static constexpr int firstId = 1;
  static constexpr int lastId = 40;

  double progress = 0;  // the watched counter, as of the last upData()
  int state = 0;        // 1 once the reward was claimed

  static std::shared_ptr<ChengjiuParameter> getData(int id);
  // Whether the parsed workbook holds every achievement row; the message names the file and
  // the first missing row.
  static std::optional<std::string> checkTable();

  std::string getName() const;
  int getTJID() const;
  double getTotal() const;
  int getGold() const;

  void upData();
  bool isFinish() const;
  bool isGetAward() const;
  // Claims the reward: marks it claimed, pays it and shows the notice "金币+N". A reward
  // already claimed is not paid again.
  void getAward();
  // The achievement's text in the list, as colour markup: its number and name; what it counts
  // with its progress, never past the target ("配对：10/10", green once finished); its reward,
  // or once collected that it was ("已领取200金币").
  std::string getItemInfo1() const;
  // What a statistics counter counts, as a row names it (untranslated); empty for another.
  static const std::string& counterName(int counter);

 private:
  pf::CellValue cell(int column) const;
};

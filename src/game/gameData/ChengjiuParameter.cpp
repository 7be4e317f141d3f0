#include "game/gameData/ChengjiuParameter.h"

#include <algorithm>
#include <vector>

#include "framework/loader/GameAssetsManage.h"
#include "framework/math/NumberTool.h"
#include "framework/math/TxtColor.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "platform/assets/MessageCatalogue.h"

namespace {
constexpr int nameColumn = 2;
constexpr int counterColumn = 3;
constexpr int targetColumn = 4;
constexpr int rewardColumn = 5;
}  // namespace

std::shared_ptr<ChengjiuParameter> ChengjiuParameter::getData(int id) {
  auto record = std::make_shared<ChengjiuParameter>();
  record->id = id;
  return record;
}

std::optional<std::string> ChengjiuParameter::checkTable() {
  const XLSData* workbook = GameAssetsManage::state().myXLSData.get();
  if (!workbook || !workbook->excelFile) {
    // The reason is added only when a workbook object exists and holds an error text; a null
    // workbook gives the plain message.
    std::string why = workbook && !workbook->error.empty() ? ": " + workbook->error : "";
    return std::string(workbookName) + ": the workbook could not be read" + why;
  }
  const pf::WorkbookSheet* table = workbook->getSheets(sheet);
  if (!table) return std::string(workbookName) + ": the achievements sheet is missing";
  for (int row = firstId; row <= lastId; ++row) {
    if (row >= table->rowCount()) {
      return std::string(workbookName) + ": the achievements sheet has no row " + std::to_string(row);
    }
  }
  return std::nullopt;
}

pf::CellValue ChengjiuParameter::cell(int column) const {
  const auto& workbook = GameAssetsManage::state().myXLSData;
  const pf::WorkbookSheet* table = workbook ? workbook->getSheets(sheet) : nullptr;
  // Without a workbook or its sheet the getters convert an empty cell instead of reading through a
  // null pointer.
  if (!table) return {};
  return table->cell(id, column);
}

std::string ChengjiuParameter::getName() const { return toText(cell(nameColumn)); }
int ChengjiuParameter::getTJID() const { return toInt(cell(counterColumn)); }
double ChengjiuParameter::getTotal() const { return toReal(cell(targetColumn)); }
int ChengjiuParameter::getGold() const { return toInt(cell(rewardColumn)); }

void ChengjiuParameter::upData() {
  const GameData& data = GameData::instance();
  progress = data.getTJNum(getTJID());
  // The state is only raised here, not put back to 0, so a record once claimed stays claimed.
  if (GameData::entry(data.chengData, id) == 1) state = 1;
}

bool ChengjiuParameter::isFinish() const { return state == 1 || progress >= getTotal(); }

// isFinish is also true for a claimed record, so the state test keeps a paid reward from being
// offered again.
bool ChengjiuParameter::isGetAward() const { return isFinish() && state == 0; }

void ChengjiuParameter::getAward() {
  GameData& data = GameData::instance();
  // A reward is paid once: a second press (a double tap, a stale list) claims nothing.
  if (state == 1 || GameData::entry(data.chengData, id) == 1) {
    state = 1;
    return;
  }
  int reward = getGold();
  state = 1;
  // Flag and gold both change before the flush, so one write holds the claim together with its
  // payment.
  GameData::setEntry(data.chengData, id, 1);
  data.addGold(reward);
  // A claimed reward is written at once, so that no abrupt end of the run can take it back.
  data.onFlush();
  GameOutlets::info(pf::tr("金币+%s", NumberTool::getGoldString(reward)));
}

const std::string& ChengjiuParameter::counterName(int counter) {
  static const std::vector<std::string> names = {pf::N_("小憩"), pf::N_("配对"), pf::N_("星星"),
                                                 pf::N_("一关配对"), pf::N_("最多金币")};
  static const std::string none;
  return counter >= 1 && counter <= static_cast<int>(names.size()) ? names[counter - 1] : none;
}

std::string ChengjiuParameter::getItemInfo1() const {
  // The workbook's names are texts of the catalogue too.
  std::string line = pf::tr("%d. %s", id, pf::tr(getName())) + "\r";
  // What it counts and how far it is, no further than its target.
  const double total = getTotal();
  const std::string count =
      pf::tr("%s：%s", pf::tr(counterName(getTJID())), NumberTool::getProgressString(std::min(progress, total), total));
  // Finished, it turns green (and the row offers its reward); collected, the reward says so.
  line += isFinish() ? TxtColor::getG(count) : TxtColor::getT(count);
  const std::string reward = TxtColor::getG(NumberTool::getGoldString(getGold()));
  line += "\r" + (state == 1 ? pf::tr("已领取%s金币", reward) : pf::tr("奖励：%s金币", reward));
  return line;
}

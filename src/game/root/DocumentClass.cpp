/*
 * Builds the game root and carries start-up from loaded libraries to the running game. create()
 * makes the object and then calls construct(), which prepares the shared world state and hands
 * over the workbook bytes without parsing them. Parsing waits for onLibrariesLoaded(), which runs
 * its checks in order and reaches Main::init() only when none has failed.
 */
#include "game/root/DocumentClass.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/display/WorldManage.h"
#include "framework/loader/GameAssetsManage.h"
#include "framework/loader/LoadingV2.h"
#include "game/gameData/ChengjiuParameter.h"
#include "game/gameData/LevelLayouts.h"
#include "game/gameData/StateReport.h"
#include "game/layer/GameLayer.h"
#include "game/layer/Main.h"
#include "game/root/EmbeddedWorkbook.h"
#include "platform/runtime/Runtime.h"

std::shared_ptr<DocumentClass> DocumentClass::create() {
  return create(std::vector<std::uint8_t>(pf::kEmbeddedWorkbook, pf::kEmbeddedWorkbook + pf::kEmbeddedWorkbookSize));
}

std::shared_ptr<DocumentClass> DocumentClass::create(std::vector<std::uint8_t> workbook) {
  auto root = std::make_shared<DocumentClass>();
  // Runs after make_shared because constructTimeline() calls shared_from_this(), which needs an
  // owner.
  root->construct(std::move(workbook));
  return root;
}

void DocumentClass::construct(std::vector<std::uint8_t> workbook) {
  StateReport::add("screen", [] { return nlohmann::json(GameLayer::currentScreen()); });
  myLoading = std::make_shared<LoadingV2>("LoadingUI");
  xls = std::move(workbook);

  // The size is in place before constructTimeline(), which may run WorldManage::init().
  WorldManage::state().stageWidth = stageWidth;
  WorldManage::state().stageHeight = stageHeight;

  constructTimeline();

  GameAssetsManage::instance().xls = xls;

  addChild(myLoading);
}

namespace {

// Every symbol that the screens, windows and the sound table build by name. A library set that
// lacks one would start a game that shows nothing there, so start-up stops and names it.
constexpr std::array<std::string_view, 23> kRequiredClips = {
    "HomeUI",      "SelectLevelUI", "LevelMapUI",      "LevelIconUI",      "LevelLockUI", "CardLayerUI",
    "LevelDataUI", "NextLevelUI",   "YesNoUI2",        "ErrorInfoUI",      "ClickInfoUI", "CJWinUI",
    "CJItemUI",    "SetWinUI",      "HelpWinUI2",      "TopUIUI",          "UserPrivacyUI",
    "UserPrivacyNoUI", "LoginWinUI", "IDCardLoginWinUI", "TextFieldUI",   "LoadingUI",  "TJWinUI"};
constexpr std::string_view kClickSound = "button1";

// Returns the first missing clip in the order of the array, then the sound if all clips are there,
// and nullopt for a complete set.
std::optional<std::string> missingSymbol() {
  const pf::SymbolLibrary& symbols = pf::Runtime::get().symbols();
  for (std::string_view name : kRequiredClips)
    if (!symbols.hasClip(std::string(name))) return std::string(name);
  if (!symbols.hasSound(std::string(kClickSound))) return std::string(kClickSound);
  return std::nullopt;
}

}  // namespace

// Each failed check reports through startFailed() and returns, leaving the loading view up.
void DocumentClass::onLibrariesLoaded() {
  if (auto name = missingSymbol()) {
    startFailed("the asset libraries (assets/swf/ui2.lib, level.lib, sod.lib and GameV1.lib) lack the symbol " +
                *name);
    return;
  }
  if (auto problem = LevelLayouts::problem(pf::Runtime::get().symbols())) {
    startFailed(*problem);
    return;
  }
  if (!GameAssetsManage::instance().init()) {
    // myXLSData may still be null after a failed init(); the message then ends without a reason
    // instead of reading through a null pointer.
    const std::string why = GameAssetsManage::state().myXLSData ? GameAssetsManage::state().myXLSData->error : "";
    startFailed(std::string(ChengjiuParameter::workbookName) + ": the workbook could not be read" +
                (why.empty() ? "" : ": " + why));
    return;
  }
  // Needs the workbook that init() has just read, so it cannot move above that call.
  if (auto problem = ChengjiuParameter::checkTable()) {
    startFailed(*problem);
    return;
  }
  if (myLoading) myLoading->cleanup();
  myLoading.reset();
  Main::instance().init();
}

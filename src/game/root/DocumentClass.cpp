#include "game/root/DocumentClass.h"

#include "framework/loader/GameAssetsManage.h"
#include "framework/loader/LoadingV2.h"
#include "framework/manager/WorldManage.h"
#include "framework/openPlatform/OpenPlatformInterface.h"
#include "game/gameData/ChengjiuParameter.h"
#include "game/layer/GameLayer.h"
#include "game/layer/Main.h"
#include "game/layer/StateReport.h"
#include "game/root/EmbeddedWorkbook.h"

std::shared_ptr<DocumentClass> DocumentClass::create() {
  return create(std::vector<std::uint8_t>(pf::kEmbeddedWorkbook, pf::kEmbeddedWorkbook + pf::kEmbeddedWorkbookSize));
}

std::shared_ptr<DocumentClass> DocumentClass::create(std::vector<std::uint8_t> workbook) {
  auto root = std::make_shared<DocumentClass>();
  root->construct(std::move(workbook));
  return root;
}

void DocumentClass::construct(std::vector<std::uint8_t> workbook) {
  StateReport::add("screen", [] { return nlohmann::json(GameLayer::currentScreen()); });
  myLoading = std::make_shared<LoadingV2>("LoadingUI");
  xls = std::move(workbook);

  WorldManage::stageWidth = stageWidth;
  WorldManage::stageHeight = stageHeight;

  constructTimeline();

  GameAssetsManage::instance().xls = xls;

  OpenPlatformInterface::userPrivacyURL = OpenPlatformInterface::PRIVACY_URL;

  addChild(myLoading);
}

void DocumentClass::onLibrariesLoaded() {
  if (!GameAssetsManage::instance().init()) {
    const std::string why = GameAssetsManage::myXLSData ? GameAssetsManage::myXLSData->error : "";
    startFailed(std::string(ChengjiuParameter::workbookName) + ": the workbook could not be read" +
                (why.empty() ? "" : ": " + why));
    return;
  }
  if (auto problem = ChengjiuParameter::checkTable()) {
    startFailed(*problem);
    return;
  }
  if (myLoading) myLoading->cleanup();
  myLoading.reset();
  Main::instance().init();
}

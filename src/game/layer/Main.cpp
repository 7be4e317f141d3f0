#include "game/layer/Main.h"

#include "framework/display/WorldManage.h"
#include "framework/effect/MouseEffectUtils.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/MusicData.h"
#include "game/gameData/SoundSettingManage.h"
#include "game/gameData/StateReport.h"
#include "game/gameData/UserData.h"
#include "game/layer/GameKeyManage.h"
#include "game/layer/GameLayer.h"
#include "game/layer/GoldBreakLook.h"
#include "game/layer/LeaveSaveManage.h"
#include "game/layer/UITopLayer.h"
#include "game/layer/WindowPlaceManage.h"
#include "game/layer/WindowsLayer.h"
#include "platform/native/ExtensionHost.h"
#include "platform/runtime/Runtime.h"

namespace {
// The static is built on first use, so other files can ask for Main without depending on the order
// of static initialisation.
GameSingleton<Main>& slot() {
  static GameSingleton<Main> s;
  return s;
}

// The records' part of the script driver's `state`.
void addStateReport() {
  StateReport::add("gold", [] { return nlohmann::json(GameData::instance().gold); });
  StateReport::add("level", [] { return nlohmann::json(GameData::instance().level); });
  StateReport::add("bigLevel", [] { return nlohmann::json(GameData::instance().bigLevel); });
  StateReport::add("maps", [] {
    nlohmann::json maps = nlohmann::json::array();
    for (const auto& map : GameData::instance().levelData) {
      if (!map) {
        maps.push_back(nullptr);
        continue;
      }
      maps.push_back({{"lastLevel", map->lastLevel},
                      {"stars", map->getAllStar()},
                      {"unlocked", map->isUnlock()},
                      {"goldLock", map->isGoldLock}});
    }
    return maps;
  });
  StateReport::add("stats", [] {
    nlohmann::json stats = nlohmann::json::array();
    for (const auto& counter : GameData::instance().tjNumList) {
      stats.push_back(counter ? nlohmann::json(*counter) : nlohmann::json(nullptr));
    }
    return stats;
  });
  // The level that home's Continue resumes: the level in play, or the one the store kept.
  StateReport::add("inProgress", [] {
    const LevelInProgress& kept = LevelInProgress::instance();
    if (kept.live()) return nlohmann::json(GameData::instance().level);
    if (auto level = kept.waitingLevel()) return nlohmann::json(level->getLevelID());
    return nlohmann::json(nullptr);
  });
  StateReport::add("user", [] {
    const UserData& user = UserData::instance();
    return nlohmann::json{{"userPrivacy", user.userPrivacy}, {"isTaptapLogin", user.isTaptapLogin}};
  });
}
}  // namespace

Main& Main::instance() { return slot().get(); }
std::shared_ptr<Main> Main::instancePtr() { return slot().shared(); }

void Main::init() {
  if (initialized_) return;
  initialized_ = true;
  // The short messages of a failed write or a gold shortage reach the player.
  WindowsLayer::connectOutlets();

  LocalStoreManage& store = LocalStoreManage::instance();
  store.init(storeBaseName, storeVersion);

  MouseEffectUtils::state().buttonClickSound = "button1";
  MouseEffectUtils::state().buttonMoveEffectType = 2;

  store.loadInto(GameData::instance(), LocalStoreManage::defaultKey);
  store.loadInto(UserData::instance(), userDataKey);
  // The level left in play. One whose last pair was made is finished here, counted and
  // recorded, before the sounds are connected: nothing plays for it.
  store.loadWhole(LevelInProgress::key, [](const nlohmann::json& saved) { return LevelInProgress::instance().load(saved); });
  // The sounds reach the player from here on.
  MusicData::connect();
  UserData::instance().newGame();

  store.save(GameData::instancePtr(), LocalStoreManage::defaultKey);
  store.save(UserData::instancePtr(), userDataKey);
  store.save([] { return LevelInProgress::instance().toJson(); }, LevelInProgress::key);
  WindowPlaceManage::init(store);

  GameData::instance().onPlay();
  // Before the status bar hands its speaker to the switch, which applies it.
  SoundSettingManage::instance().init();

  myGame = GameLayer::instancePtr();
  WorldManage::game()->addChild(myGame);

  myUI = View::create<UITopLayer>();
  const auto& ui = WorldManage::ui();
  ui->addChild(myUI);
  // The root itself takes no taps; the speaker on the bar does.
  ui->setMouseEnabled(false);

  GameDataManage::instance().init();
  addStateReport();

  myGame->onHome();

  // From here on gold grows every second; a quit or a trip to the background writes it.
  leaveSave_ = std::make_shared<LeaveSaveManage>();
  keys_ = std::make_shared<GameKeyManage>();
  // Without an advert network the rewarded advert is the game's gold break.
  pf::Runtime::get().extensions().setAdvertLook(std::make_shared<GoldBreakLook>());
  runtime_ = pf::Runtime::get().generation();
}

void Main::cleanup() {
  if (pf::Runtime::isCurrent(runtime_)) pf::Runtime::get().extensions().setAdvertLook(nullptr);
  if (leaveSave_) leaveSave_->cleanup();
  leaveSave_.reset();
  if (keys_) keys_->cleanup();
  keys_.reset();
  if (myUI) WorldManage::ui()->removeView(myUI.get());
  myUI.reset();
  myGame.reset();
}

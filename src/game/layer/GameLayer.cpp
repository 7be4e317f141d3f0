/*
 * Holds the single container whose children are the current screen, and switches between home,
 * level select and play. Public navigation calls queue a request, and the queue is carried out at
 * the end of the frame, where the old screen is cleared and the new one built from the bottom
 * layer up. screen_ records which screen is up; the back key and the state report both read it.
 */
#include "game/layer/GameLayer.h"

#include "framework/display/EffectLayer.h"
#include "framework/display/ScreenTransition.h"
#include "framework/media/SoundManage.h"
#include "framework/mobile/MenuExit.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/MusicData.h"
#include "game/gameData/Purchase.h"
#include "game/gameData/StateReport.h"
#include "game/layer/CardLayer.h"
#include "game/layer/GamePlay.h"
#include "game/layer/Home.h"
#include "game/layer/SelectLevel.h"
#include "game/layer/WindowsLayer.h"
#include "platform/runtime/Runtime.h"

namespace {
std::shared_ptr<GameLayer>& slot() {
  static std::shared_ptr<GameLayer>* s = [] {
    auto* p = new std::shared_ptr<GameLayer>();
    // The slot is emptied before the old children are removed, so code that runs during the
    // teardown and calls exists() no longer finds the old layer.
    GameReset::registerReset([p] {
      std::shared_ptr<GameLayer> old = std::move(*p);
      p->reset();
      if (old) old->removeAllChild(true);
    });
    return p;
  }();
  return *s;
}
}  // namespace

GameLayer& GameLayer::instance() { return *instancePtr(); }

std::shared_ptr<GameLayer> GameLayer::instancePtr() {
  auto& s = slot();
  if (!s) s = View::create<GameLayer>();
  return s;
}

bool GameLayer::exists() { return slot() != nullptr; }

std::string GameLayer::currentScreen() {
  const auto& s = slot();
  return s && !s->screen_.empty() ? s->screen_ : "loading";
}

GameLayer::GameLayer() {
  // The container itself ignores the pointer; the screens in it take it.
  setMouseEnabled(false);
  gameData().level = 1;
  StateReport::add("screen", [] { return nlohmann::json(currentScreen()); });
}

void GameLayer::clear() {
  removeAllChild(false);
  myWindowsLayer.reset();
  myGamePlay.reset();
  myEffectLayer.reset();
  layer1.reset();
}

// Does not clear anything itself, so it expects an empty container; backHome calls clear() first.
void GameLayer::onHome() {
  addChild(View::create<Home>());
  myWindowsLayer = View::create<WindowsLayer>();
  addChild(myWindowsLayer);
  musicData().bg1();
  screen_ = HOME;
}

void GameLayer::onSelectLevel() {
  request([this] { showSelectLevel(); });
}

void GameLayer::onPlay() {
  request([this] { showPlay(false); });
}

void GameLayer::onBackHome() {
  request([this] { backHome(); });
}

void GameLayer::askToPlay(const std::shared_ptr<NextLevelDataParameter>& level, const std::string& title) {
  if (!level || !myWindowsLayer || cleanedUp()) return;
  myWindowsLayer->addYesNoUseProp(title, 0, Purchase::level(level).then([this] { onPlay(); }));
}

// A level in progress is resumed without a purchase prompt. Otherwise the next level goes through
// askToPlay, which ignores a null level.
void GameLayer::onContinue() {
  if (auto waiting = LevelInProgress::instance().waitingLevel()) {
    gameData().playLevel(waiting);
    request([this] { showPlay(true); });
    return;
  }
  askToPlay(BigLevelDataParameter::getContinueLevel());
}

// The switch waits for the frame's end because the caller may be a button on the very screen that
// clear() takes down. Several requests in one frame share one post and run in the order they came.
void GameLayer::request(std::function<void()> show) {
  if (cleanedUp()) return;
  requests_.push_back(std::move(show));
  if (!switch_.connected()) switch_ = pf::Runtime::get().frameEnd().post([this] { carryOut(); });
}

void GameLayer::carryOut() {
  // The queue is moved out and the connection dropped before anything runs, so a request made by
  // show() gets its own post instead of changing the list being walked.
  std::vector<std::function<void()>> requests = std::move(requests_);
  requests_.clear();
  switch_.disconnect();
  for (const auto& show : requests) show();
}

void GameLayer::showSelectLevel() {
  if (!gameData().isContinue) gameData().onNewGame();
  clear();
  myWindowsLayer = View::create<WindowsLayer>();
  layer1 = View::create<ViewBody>();
  addChild(layer1);
  addChild(View::create<SelectLevel>());
  addChild(myWindowsLayer);
  screen_ = SELECT;
}

void GameLayer::showPlay(bool resume) {
  musicData().addPlay();
  clear();
  myWindowsLayer = View::create<WindowsLayer>();
  myEffectLayer = View::create<EffectLayer>();
  myGamePlay = View::create<GamePlay>();
  addChild(myGamePlay);
  addChild(myWindowsLayer);
  addChild(myEffectLayer);
  screen_ = PLAY;
  // Comes last, when the windows layer and the play view are in place, because it starts the rules
  // on the table.
  myGamePlay->myCardLayer->onInit(resume);
}

// Tweens of the screen that goes stop with its views' cleanup; others (the windows root's, the
// fade's own) run on.
void GameLayer::backHome() {
  ScreenTransition::instance().addBackGroundAlpha();
  clear();
  onHome();
}

void GameLayer::onBackKey() {
  if (screen_ == PLAY) {
    // Acts as the table's exit button, so it does nothing once the level has ended.
    if (myGamePlay && myGamePlay->myCardLayer) myGamePlay->myCardLayer->onExit();
  } else if (screen_ == SELECT) {
    onBackHome();
  } else if (screen_ == HOME) {
    SoundManage::changeMusic(false);
    sendEvent(MenuExit::EXIT_GAME);
  }
}

// The queued requests capture this, so they are dropped first; request() refuses new ones after
// cleanup. With screen_ empty, currentScreen() answers "loading" again.
void GameLayer::cleanup() {
  switch_.disconnect();
  requests_.clear();
  screen_.clear();
  ViewBody::cleanup();
}

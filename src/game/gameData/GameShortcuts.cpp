/*
 * Forwards each shortcut to the instance() of its singleton at the moment of the call and keeps
 * nothing itself, so a caller that holds on to the returned reference across a level start may be
 * left with a replaced SystemData or LevelManage.
 */
#include "game/gameData/GameShortcuts.h"

#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/MusicData.h"
#include "game/gameData/SystemData.h"
#include "game/gameData/UserData.h"

GameData& GameShortcuts::gameData() { return GameData::instance(); }
SystemData& GameShortcuts::systemData() { return SystemData::instance(); }
UserData& GameShortcuts::userData() { return UserData::instance(); }
CardManage& GameShortcuts::cardManage() { return CardManage::instance(); }
LevelManage& GameShortcuts::levelManage() { return LevelManage::instance(); }
GameDataManage& GameShortcuts::gameDataManage() { return GameDataManage::instance(); }
MusicData& GameShortcuts::musicData() { return MusicData::instance(); }

/*
 * Each shortcut calls the singleton's own instance() again, so a manager reaches the current
 * object even after one such as SystemData has been replaced, which a reference kept from an
 * earlier call would not.
 */
#include "game/gameData/ManageCore.h"

#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/SystemData.h"
#include "game/gameData/UserData.h"

GameData& ManageCore::gameData() { return GameData::instance(); }
SystemData& ManageCore::systemData() { return SystemData::instance(); }
UserData& ManageCore::userData() { return UserData::instance(); }
CardManage& ManageCore::cardManage() { return CardManage::instance(); }
LevelManage& ManageCore::levelManage() { return LevelManage::instance(); }
GameDataManage& ManageCore::gameDataManage() { return GameDataManage::instance(); }

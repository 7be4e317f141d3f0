/*
 * Forwards each shortcut to ManageCore, so views and managers reach the same objects. Being
 * defined here, they keep ManageCore out of the view header.
 */
#include "game/layer/ViewBody.h"

#include "game/gameData/ManageCore.h"

GameData& ViewBody::gameData() { return ManageCore::gameData(); }
SystemData& ViewBody::systemData() { return ManageCore::systemData(); }
UserData& ViewBody::userData() { return ManageCore::userData(); }
CardManage& ViewBody::cardManage() { return ManageCore::cardManage(); }
LevelManage& ViewBody::levelManage() { return ManageCore::levelManage(); }
GameDataManage& ViewBody::gameDataManage() { return ManageCore::gameDataManage(); }

#pragma once

#include "framework/core/EventCore.h"
#include "game/gameData/GameShortcuts.h"

// The base of the game's managers: a participant of the event bus with the shortcuts to the
// game's singletons.
class ManageCore : public EventCore, public GameShortcuts {};

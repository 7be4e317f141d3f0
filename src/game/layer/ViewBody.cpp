/*
 * Defines gameLayer() outside the header, which only forward-declares GameLayer.
 */
#include "game/layer/ViewBody.h"

#include "game/layer/GameLayer.h"

GameLayer& ViewBody::gameLayer() { return GameLayer::instance(); }

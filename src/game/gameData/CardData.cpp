/*
 * Names the fields a card adds to the base record; serial, covered and shown stay unnamed.
 */
#include "game/gameData/CardData.h"

void CardData::bindFields(FieldBinder& b) {
  ParameterBody::bindFields(b);
  b.field("name", name);
  b.field("keyID", keyID);
  b.field("x", x);
  b.field("y", y);
  b.field("rotation", rotation);
  b.field("type", type);
  b.field("xyType", xyType);
  b.field("hp", hp);
}

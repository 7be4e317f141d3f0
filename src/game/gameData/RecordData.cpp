/*
 * Builds undo records in two ways: pair() copies both cards by value, so later changes to them
 * leave the record alone, and placed() takes over a list of serials.
 */
#include "game/gameData/RecordData.h"

std::shared_ptr<RecordData> RecordData::pair(const CardData& first, const CardData& second) {
  auto record = std::make_shared<RecordData>();
  record->arr = {first, second};
  return record;
}

std::shared_ptr<RecordData> RecordData::placed(std::vector<int> serials) {
  auto record = std::make_shared<RecordData>();
  record->remvoeArray = std::move(serials);
  return record;
}

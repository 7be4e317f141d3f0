#include "game/gameData/RecordData.h"

std::shared_ptr<RecordData> RecordData::pair(const std::shared_ptr<CardData>& first,
                                              const std::shared_ptr<CardData>& second) {
  auto record = std::make_shared<RecordData>();
  for (const auto& card : {first, second}) {
    if (!card) continue;
    record->arr.push_back(std::make_shared<CardData>(*card));
    record->arrSource.push_back(card);
  }
  return record;
}

std::shared_ptr<RecordData> RecordData::placed(std::vector<CardViewPtr> views) {
  auto record = std::make_shared<RecordData>();
  record->remvoeArray = std::move(views);
  return record;
}

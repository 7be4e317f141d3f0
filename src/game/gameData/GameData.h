#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameDataCore.h"
#include "game/gameData/NextLevelDataParameter.h"

// The player's progress: gold, the level in play, the shown map, the progress bar of the level
// in play, the map and level results, the statistics counters and the claimed achievements.
// One instance for the whole run (instance()); saved under "demo".
class GameData : public GameDataCore {
 public:
  int gold = 0;
  int level = 1;     // level ID 1..100 in play or last started
  int bigLevel = 1;  // shown map, 1-based
  int bigLevelMax = 5;
  std::vector<std::shared_ptr<BigLevelDataParameter>> levelData;
  // The shown map and the level in play; they point into levelData and are not saved.
  std::shared_ptr<BigLevelDataParameter> myBigLevelDataParameter;
  std::shared_ptr<NextLevelDataParameter> myNextLevelDataParameter;
  double exp = 0;
  double expMax = 100;
  bool isReady = true;
  int keyID = 0;  // the serial of the card made last; a card made later has a higher one
  // Statistics by index: 1 adverts watched, 2 pairs made, 3 stars held, 4 most pairs in one
  // level, 5 most gold held (these five drive the achievements); 6 gold earned, 7 gold spent,
  // 8 the longest run of pairs without a draw (for the statistics window).
  SparseIntList tjNumList;
  static constexpr int goldEarnedIndex = 6;
  static constexpr int goldSpentIndex = 7;
  static constexpr int bestComboIndex = 8;
  SparseIntList chengData;  // 1 at an achievement's id once its reward was claimed
  int levelADNum = 0;
  bool isNewGame = false;
  bool isContinue = false;
  int time = 0;
  int score = 0;
  int levelTotal = 1;

  static GameData& instance();
  static std::shared_ptr<GameData> instancePtr();

  void onPlay();
  void onNewGame();
  void onDataInit() { levelADNum = 0; }
  void onLevelInit();
  // Adds a signed amount, counted as gold earned or spent. The sum saturates at the integer
  // range instead of wrapping.
  void addGold(int amount = 1);
  // The serial of a new card. Serials only order the cards of one level, so a saved serial far
  // beyond any real game's (above maxKeyID) is not loaded and numbering starts again.
  int nextKeyID();
  static constexpr int maxKeyID = std::numeric_limits<int>::max() / 2;
  // Whether isGold takes the price it finds or only looks.
  enum class Take { no, yes };
  // Whether the player holds `price`; takes it with Take::yes. Shows the shortage otherwise.
  bool isGold(int price, Take take = Take::yes);
  void onFlush();
  void addTJNumList(int index);
  // Adds `amount` to counter `index`, stopping at the integer limit.
  void addTJNumList(int index, int amount);
  void setTJNumList(int index, int value);
  // A counter's value; an absent entry counts as 0.
  int getTJNum(int index) const;
  void setBigLevelData();
  void onSelectLevel();
  // Makes `level` the level to play: the level record in play, its ID, and its map as the map
  // level select shows afterwards.
  void playLevel(const std::shared_ptr<NextLevelDataParameter>& level);

  void loadData(const nlohmann::json& saved) override;
  nlohmann::json toJson() const override;

  // The value of entry `index` of a sparse list, 0 when absent.
  static int entry(const SparseIntList& list, int index);
  // Sets entry `index`, growing the list with absent entries.
  static void setEntry(SparseIntList& list, int index, int value);

 protected:
  void bindFields(FieldBinder& b) override;
};

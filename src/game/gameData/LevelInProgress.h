#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

class NextLevelDataParameter;

// The level in play as a record of its own in the store (key "LEVEL_DATA"): a level left by a
// quit, a closed window, a crash or a power cut is progress the player paid for, so it is
// written with every move and read back at the next start, where home's Continue resumes it.
//
// The record holds all the rules need to go on exactly as if nothing had happened: the deal as
// it lies now (positions, lives), the bottom row, the deck and the guaranteed-match counter,
// draws, combo, experience, prices, the gold the table's purchases took, the advert allowance,
// the undo records, the serial counter and the random generator's state. What the views show is
// not kept: a resumed level deals its cards again with their backs, turns the free ones over
// with a cover test, and starts with no card selected.
//
// A saved level that cannot be used whole is kept aside in the store as damaged (the level is
// lost, nothing else). One whose last pair was made already is finished at start-up: its
// left-over draws are counted and its result recorded, as the table would have.
class LevelInProgress {
 public:
  static constexpr const char* key = "LEVEL_DATA";

  static LevelInProgress& instance();
  static std::shared_ptr<LevelInProgress> instancePtr();

  // What the store keeps: the level in play, the level read at start waiting to be resumed, or
  // null when there is neither.
  nlohmann::json toJson() const;
  // The level in play, from the state of the rules.
  static nlohmann::json playState();

  // Takes a level read from the store. False, with nothing changed, when it cannot be used whole.
  bool load(const nlohmann::json& saved);
  // The level record of the level waiting to be resumed, or null.
  std::shared_ptr<NextLevelDataParameter> waitingLevel() const;
  // Gives the rules the waiting level's state (no views are told); false when none waits.
  bool resume();

  // A level was dealt, or resumed: it is the level in progress now.
  void onStart();
  // No level is in progress any more: its result was recorded, the player left it, or a new
  // game began.
  void end();
  bool live() const { return live_; }

  // Writes the store after a move of the level in play, quietly (the next write point tells of
  // a failure).
  void save() const;

 private:
  bool live_ = false;
  std::optional<nlohmann::json> waiting_;
  std::shared_ptr<NextLevelDataParameter> waitingLevel_;
};

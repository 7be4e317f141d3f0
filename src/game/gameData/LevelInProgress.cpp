/*
 * Turns a level in play into JSON and back, so that play can go on where it stopped. playState()
 * collects the state from the game's singletons and the random generator; load() checks a saved
 * record with read() and keeps it waiting; resume() reads it again, lets apply() spread it over
 * the singletons and marks the level live. The flag live_ and the record waiting_ decide what
 * toJson() hands out: the running state, the waiting record unchanged, or null. Checking is
 * complete before anything is applied, so a damaged record leaves the rules and the level state as
 * they were.
 */
#include "game/gameData/LevelInProgress.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/NextLevelDataParameter.h"
#include "game/gameData/SystemData.h"
#include "platform/runtime/Runtime.h"

namespace {

using nlohmann::json;

GameSingleton<LevelInProgress>& slot() {
  static GameSingleton<LevelInProgress> s;
  return s;
}

// Far beyond any place on the stage or any number of cards a level holds.
constexpr int kMaxPlace = 100000;
// Also the cap of the other lists read through Reader::list(), such as the undo records and
// positions: a list of 1001 entries makes the whole saved level unusable.
constexpr std::size_t kMaxCards = 1000;
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Both enums are saved as plain numbers, so renumbering their enumerators changes what an existing
// save means. Reader::placedCard() reads these same names back, and a name missing there or here
// makes the level unreadable.
json cardToJson(const CardData& card) {
  return {{"serial", card.serial}, {"id", card.id},
          {"name", card.name},     {"keyID", card.keyID},
          {"x", card.x},           {"y", card.y},
          {"rotation", card.rotation}, {"type", static_cast<int>(card.type)},
          {"xyType", static_cast<int>(card.xyType)}, {"hp", card.hp}};
}

// Leaves out serial, place and kind, which Reader::deckCard() does not ask for; a card of the deck
// is told apart by its keyID alone.
json deckCardToJson(const CardData& card) {
  return {{"id", card.id}, {"name", card.name}, {"keyID", card.keyID}, {"hp", card.hp}};
}

// Dereferences each entry, so the lists passed in must hold no null pointers.
json cardsToJson(const std::vector<std::shared_ptr<CardData>>& cards) {
  json out = json::array();
  for (const auto& card : cards) out.push_back(cardToJson(*card));
  return out;
}

// A deck order by the serials of the deck's cards, which stay the same all level.
json deckOrder(const std::vector<std::shared_ptr<CardData>>& deck) {
  // Only the order is written here; the cards themselves are saved once under "deck", and
  // readDeckOrder in read() turns the numbers back into pointers to those same cards.
  json out = json::array();
  for (const auto& card : deck) out.push_back(card->keyID);
  return out;
}

// An absent match is written as null instead of being dropped, so the entries of the "redo" list
// keep their positions.
json matchToJson(const std::optional<OpenCardMatch>& match) {
  if (!match) return nullptr;
  return {{"id", match->id}, {"name", match->name}, {"nextMax", match->nextMax}};
}

json recordToJson(const RecordData& record) {
  json arr = json::array();
  for (const CardData& card : record.arr) arr.push_back(cardToJson(card));
  json open = nullptr;
  // A negative count marks a record that holds no open count. It is saved as null, because the
  // reader takes only counts from 0 up, and on loading null leaves both fields at the defaults of
  // RecordData.
  if (record.userOpenCardNum >= 0) open = {{"count", record.userOpenCardNum}, {"max", record.userOpenCardNumMax}};
  return {{"arr", std::move(arr)},       {"placed", record.remvoeArray}, {"ljNum", record.ljNum},
          {"comboRun", record.comboRun}, {"moreCardNum", record.moreCardNum}, {"deck", deckOrder(record.cardList)},
          {"exp", record.exp},           {"expNum", record.expNum},        {"open", std::move(open)},
          {"match", matchToJson(record.openMatch)}};
}

// Reads a saved level strictly: a value missing, of the wrong kind or out of range, and the
// reader fails; nothing it read is used then.
class Reader {
 public:
  // Once false it stays false. The reading methods then go on with harmless substitutes, mostly
  // the lower bound, so read() can run through without testing each step, but it must test this
  // flag before handing anything out.
  bool ok = true;

  void fail() { ok = false; }
  // Returns a reference into `object`, valid only as long as that JSON lives, or a shared null
  // value on failure. The null then fails the type test of the calling method too, instead of
  // throwing.
  const json& at(const json& object, const char* name) {
    static const json none;
    if (!object.is_object()) {
      fail();
      return none;
    }
    auto it = object.find(name);
    if (it == object.end()) {
      fail();
      return none;
    }
    return *it;
  }
  // Accepts only numbers stored as integers: 3.0 is refused, not cut to 3. On failure the result
  // is `lo`, so it still lies in the range the caller named.
  int integer(const json& value, int lo, int hi) {
    if (!value.is_number_integer()) {
      fail();
      return lo;
    }
    const auto v = value.get<std::int64_t>();
    // Needed because an unsigned value above the 64-bit signed range turns negative in `v`:
    // 18446744073709551615 would become -1 and pass a range that starts at -100000.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxInt)) {
      fail();
      return lo;
    }
    if (v < lo || v > hi) {
      fail();
      return lo;
    }
    return static_cast<int>(v);
  }
  int integer(const json& object, const char* name, int lo, int hi) { return integer(at(object, name), lo, hi); }
  std::uint64_t count(const json& object, const char* name) {
    const json& value = at(object, name);
    // The JSON library stores a non-negative number parsed from text as unsigned, but one built in
    // memory from an int as signed; both kinds are accepted here.
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
      fail();
      return 0;
    }
    return value.get<std::uint64_t>();
  }
  double real(const json& object, const char* name, double lo, double hi) {
    const json& value = at(object, name);
    if (!value.is_number()) {
      fail();
      return lo;
    }
    const double v = value.get<double>();
    // NaN compares false with both bounds and would slip through the range test alone, so
    // finiteness is tested first.
    if (!std::isfinite(v) || v < lo || v > hi) {
      fail();
      return lo;
    }
    return v;
  }
  bool boolean(const json& object, const char* name) {
    const json& value = at(object, name);
    if (!value.is_boolean()) {
      fail();
      return false;
    }
    return value.get<bool>();
  }
  const json& list(const json& object, const char* name) {
    static const json empty = json::array();
    const json& value = at(object, name);
    // On failure the caller gets an empty list, so its loop simply does not run.
    if (!value.is_array() || value.size() > kMaxCards) {
      fail();
      return empty;
    }
    return value;
  }

  // A card of the deck: its rank, picture name, serial and life.
  std::shared_ptr<CardData> deckCard(const json& o) {
    auto card = std::make_shared<CardData>();
    card->id = integer(o, "id", 1, CardData::jokerId);
    const json& name = at(o, "name");
    // A picture name is its rank: nothing else may reach a picture's path.
    if (!name.is_string() || name.get<std::string>() != std::to_string(card->id)) fail();
    card->name = std::to_string(card->id);
    card->keyID = integer(o, "keyID", 0, kMaxInt);
    card->hp = integer(o, "hp", 0, 1);
    return card;
  }
  // A card placed on the table or in the bottom row.
  std::shared_ptr<CardData> placedCard(const json& o) {
    // Starts from the deck fields, then adds the place. Unlike keyID, which may be 0, a placed
    // card's serial starts at 1.
    auto card = deckCard(o);
    card->serial = integer(o, "serial", 1, kMaxInt);
    card->x = integer(o, "x", -kMaxPlace, kMaxPlace);
    card->y = integer(o, "y", -kMaxPlace, kMaxPlace);
    card->rotation = integer(o, "rotation", -kMaxPlace, kMaxPlace);
    // The number is checked against the first and last enumerator before the cast, so a value
    // outside them ends as `table` with the reader failed, not as an unnamed enum value.
    card->type = static_cast<CardData::Type>(integer(o, "type", static_cast<int>(CardData::Type::table),
                                                     static_cast<int>(CardData::Type::drawn)));
    card->xyType = static_cast<CardData::XyType>(integer(o, "xyType", static_cast<int>(CardData::XyType::none),
                                                         static_cast<int>(CardData::XyType::jokerButton)));
    return card;
  }
  std::optional<OpenCardMatch> match(const json& value) {
    // Null is a valid entry meaning no match and does not fail the reader; anything else must be a
    // complete match.
    if (value.is_null()) return std::nullopt;
    OpenCardMatch m;
    m.id = integer(value, "id", 1, CardData::jokerId);
    const json& name = at(value, "name");
    if (!name.is_string() || name.get<std::string>() != std::to_string(m.id)) fail();
    m.name = std::to_string(m.id);
    m.nextMax = integer(value, "nextMax", 0, kMaxInt);
    return m;
  }
};

// The whole state of a level in play, read from the store before any of it is used.
struct Snapshot {
  std::shared_ptr<NextLevelDataParameter> level;
  // These two belong together: apply() passes both to the generator's restore(), which needs the
  // seed and how far the sequence had run.
  std::uint64_t seed = 1, drawn = 0;
  int keyID = 0;
  double exp = 0, expMax = 100;
  bool isReady = true;
  int levelADNum = 0;
  std::vector<std::shared_ptr<CardData>> deck;
  int openCount = 0, openMax = 0;
  std::vector<std::optional<OpenCardMatch>> redo;
  int morePrice = 0, kingPrice = 0, backPrice = 0, awardGold = 0, goldSpent = 0;
  int moreCardNum = 0, ljNum = 0, comboRun = 0, ljNumMax = 0, awardCardNum = 0, expNum = 0, countLeft = 0;
  bool awardPaid = false, cleared = false;
  std::vector<CardPosition> positions;
  std::vector<std::shared_ptr<CardData>> table, bottom;
  std::vector<std::shared_ptr<RecordData>> records;
};

// Fills a local Snapshot and returns it only if no check failed. The order of reading matters
// where one value bounds another: expMax before exp, moreCardNum before countLeft, the deck before
// the undo records.
std::optional<Snapshot> read(const json& saved) {
  Reader r;
  Snapshot s;
  const int levels = static_cast<int>(BigLevelDataParameter::unlockStars.size()) * BigLevelDataParameter::levelsPerMap;
  const int id = r.integer(saved, "level", 1, levels);
  // Splits the 1-based level ID into a 0-based map and a 1-based level within it. With 20 levels
  // to a map, ID 37 gives map 36 / 20 = 1 and level 36 % 20 + 1 = 17; ID 20 still belongs to map
  // 0, as its level 20.
  if (auto map = BigLevelDataParameter::getBigLevelData((id - 1) / BigLevelDataParameter::levelsPerMap))
    s.level = map->getLevelData((id - 1) % BigLevelDataParameter::levelsPerMap + 1);
  // The level must be one the saved progress lets the player play.
  if (!s.level || !s.level->isUnlock()) r.fail();
  s.seed = r.count(saved, "seed");
  s.drawn = r.count(saved, "drawn");
  s.keyID = r.integer(saved, "keyID", 0, kMaxInt);
  // The lower bound is the smallest normal positive double, so zero and negative maxima are
  // refused. The result then limits exp here and in each undo record.
  s.expMax = r.real(saved, "expMax", std::numeric_limits<double>::min(), std::numeric_limits<double>::max());
  s.exp = r.real(saved, "exp", 0, s.expMax);
  s.isReady = r.boolean(saved, "isReady");
  s.levelADNum = r.integer(saved, "levelADNum", 0, kMaxInt);

  // Shares its pointers with s.deck, so an order restored for an undo record refers to the very
  // cards of the deck and not to copies. Two deck cards with one keyID would make such an order
  // ambiguous and fail the reader.
  std::map<int, std::shared_ptr<CardData>> deckBySerial;
  for (const json& o : r.list(saved, "deck")) {
    auto card = s.deck.emplace_back(r.deckCard(o));
    if (!deckBySerial.emplace(card->keyID, card).second) r.fail();
  }
  if (s.deck.empty()) r.fail();
  auto readDeckOrder = [&](const json& order) {
    std::vector<std::shared_ptr<CardData>> out;
    if (!order.is_array() || order.size() > kMaxCards) r.fail();
    else
      for (const json& serial : order) {
        auto it = deckBySerial.find(r.integer(serial, 0, kMaxInt));
        if (it == deckBySerial.end()) r.fail();
        else out.push_back(it->second);
      }
    return out;
  };

  const json& open = r.at(saved, "open");
  s.openCount = r.integer(open, "count", 0, kMaxInt);
  s.openMax = r.integer(open, "max", 0, kMaxInt);
  for (const json& m : r.list(saved, "redo")) s.redo.push_back(r.match(m));
  const json& prices = r.at(saved, "prices");
  s.morePrice = r.integer(prices, "more", 0, kMaxInt);
  s.kingPrice = r.integer(prices, "joker", 0, kMaxInt);
  s.backPrice = r.integer(prices, "undo", 0, kMaxInt);
  s.awardGold = r.integer(saved, "awardGold", 0, kMaxInt);
  s.goldSpent = r.integer(saved, "spent", 0, kMaxInt);

  s.moreCardNum = r.integer(saved, "moreCardNum", 0, SystemData::moreCardNumMax);
  // A run that has reached comboForAward is refused, here and in the undo records: if the award
  // came at 5, then 4 would load and 5 would not.
  s.ljNum = r.integer(saved, "ljNum", 0, CardManage::comboForAward - 1);
  s.comboRun = r.integer(saved, "comboRun", 0, kMaxInt);
  s.ljNumMax = r.integer(saved, "ljNumMax", 0, kMaxInt);
  s.awardCardNum = r.integer(saved, "awardCardNum", 0, 3);
  s.awardPaid = r.boolean(saved, "awardPaid");
  s.expNum = r.integer(saved, "expNum", 0, kMaxInt);
  s.cleared = r.boolean(saved, "cleared");
  // Bounded by the draws just read: with moreCardNum at 3, a countLeft of 4 fails.
  s.countLeft = r.integer(saved, "countLeft", 0, s.moreCardNum);

  // Each position is an array of x, y and rotation, in the order playState() writes them. Wrong
  // sizes are skipped before indexing, since reading past the end of a constant JSON array is
  // undefined.
  for (const json& p : r.list(saved, "positions")) {
    if (!p.is_array() || p.size() != 3) {
      r.fail();
      continue;
    }
    s.positions.push_back({r.integer(p[0], -kMaxPlace, kMaxPlace), r.integer(p[1], -kMaxPlace, kMaxPlace),
                           r.integer(p[2], -kMaxPlace, kMaxPlace)});
  }
  // One set serves both table and bottom row, so a serial found in both fails. `highest` also
  // takes in the undo records and is compared with the card counter at the end.
  std::set<int> serials;
  int highest = 0;
  auto readPlaced = [&](const char* name, bool onTable) {
    std::vector<std::shared_ptr<CardData>> out;
    for (const json& o : r.list(saved, name)) {
      auto card = out.emplace_back(r.placedCard(o));
      if (card->onTable() != onTable || !serials.insert(card->serial).second) r.fail();
      highest = std::max(highest, card->serial);
    }
    return out;
  };
  s.table = readPlaced("table", true);
  s.bottom = readPlaced("bottom", false);

  for (const json& o : r.list(saved, "records")) {
    auto record = std::make_shared<RecordData>();
    // Cards of a record are stored as copies, and their serials are left out of the uniqueness
    // test, so one card may appear in several records or on the table as well.
    for (const json& c : r.list(o, "arr")) {
      auto card = r.placedCard(c);
      record->arr.push_back(*card);
      highest = std::max(highest, card->serial);
    }
    for (const json& serial : r.list(o, "placed")) {
      record->remvoeArray.push_back(r.integer(serial, 1, kMaxInt));
      highest = std::max(highest, record->remvoeArray.back());
    }
    record->ljNum = r.integer(o, "ljNum", 0, CardManage::comboForAward - 1);
    record->comboRun = r.integer(o, "comboRun", 0, kMaxInt);
    record->moreCardNum = r.integer(o, "moreCardNum", 0, SystemData::moreCardNumMax);
    record->cardList = readDeckOrder(r.at(o, "deck"));
    record->exp = r.real(o, "exp", 0, s.expMax);
    record->expNum = r.integer(o, "expNum", 0, kMaxInt);
    const json& before = r.at(o, "open");
    if (!before.is_null()) {
      record->userOpenCardNum = r.integer(before, "count", 0, kMaxInt);
      record->userOpenCardNumMax = r.integer(before, "max", 0, kMaxInt);
    }
    record->openMatch = r.match(r.at(o, "match"));
    s.records.push_back(std::move(record));
  }

  // What only a damaged record could hold: serials beyond the counter, a cleared level with
  // cards on its table, a count of left-over draws before the level was over.
  if (highest > s.keyID || s.cleared != s.table.empty() || (s.countLeft > 0 && s.isReady)) r.fail();
  // With no card above keyID, the next number from nextKeyID() is new: a counter at 60 gives 61.
  for (const auto& card : s.deck)
    if (card->keyID > s.keyID) r.fail();
  if (!r.ok) return std::nullopt;
  return s;
}

// Puts the saved state into the rules, the level's records and the random generator.
void apply(const Snapshot& s) {
  // Expects a snapshot that read() accepted and checks nothing again. The deck and record objects
  // are shared with the singletons, not copied, so a snapshot should be applied once.
  GameData& data = GameData::instance();
  data.playLevel(s.level);
  // Progress may already have counted further than the level's record: with 80 in GameData and 60
  // saved, 80 stays, so serials already given out are not repeated.
  data.keyID = std::max(data.keyID, s.keyID);
  data.expMax = s.expMax;
  data.exp = s.exp;
  data.isReady = s.isReady;
  data.levelADNum = s.levelADNum;

  CardManage& rules = CardManage::instance();
  rules.list = s.deck;
  rules.levelArray.clear();
  rules.userOpenCardNum = s.openCount;
  rules.userOpenCardNumMax = s.openMax;
  rules.restoreRedo(s.redo);

  // init() puts a fresh instance in place at a level start, so the reference must come from this
  // call; one taken earlier would write to the old object. The same holds for SystemData below.
  LevelManage& prices = LevelManage::init();
  prices.morePrice = s.morePrice;
  prices.kingPrice = s.kingPrice;
  prices.backPrice = s.backPrice;
  prices.awardGold = s.awardGold;
  prices.goldSpent = s.goldSpent;

  SystemData& state = SystemData::init();
  state.moreCardNum = s.moreCardNum;
  state.ljNum = s.ljNum;
  state.comboRun = s.comboRun;
  state.ljNumMax = s.ljNumMax;
  state.awardCardNum = s.awardCardNum;
  state.awardPaid = s.awardPaid;
  state.expNum = s.expNum;
  state.cleared = s.cleared;
  state.countLeft = s.countLeft;
  state.cardXYList = s.positions;
  // Places the table cards before the bottom row, each in saved order. This has to precede the
  // loop that marks the bottom row as shown, a flag that cardToJson() does not save.
  for (const auto* cards : {&s.table, &s.bottom})
    for (const auto& card : *cards) state.place(card);
  // The bottom row had landed: it takes taps at once. The table waits for its cover test.
  for (const auto& card : state.userCardList) card->shown = true;
  state.recordListData = s.records;

  // Comes last, so that any random number taken during the steps above does not shift the restored
  // sequence.
  pf::Runtime::get().random().restore(s.seed, s.drawn);
}

}  // namespace

LevelInProgress& LevelInProgress::instance() { return slot().get(); }
std::shared_ptr<LevelInProgress> LevelInProgress::instancePtr() { return slot().shared(); }

// A waiting level is given back as it was loaded, so saving before the player resumes does not
// lose it. Null stands for no level, and load() accepts it as such.
json LevelInProgress::toJson() const {
  if (live_) return playState();
  if (waiting_) return *waiting_;
  return nullptr;
}

json LevelInProgress::playState() {
  const GameData& data = GameData::instance();
  const CardManage& rules = CardManage::instance();
  const LevelManage& prices = LevelManage::instance();
  const SystemData& state = SystemData::instance();
  const pf::Random& random = pf::Runtime::get().random();
  json positions = json::array();
  for (const CardPosition& p : state.cardXYList) positions.push_back({p.x, p.y, p.rotation});
  json deck = json::array();
  for (const auto& card : rules.list) deck.push_back(deckCardToJson(*card));
  json redo = json::array();
  for (const auto& match : rules.redoMatches()) redo.push_back(matchToJson(match));
  json records = json::array();
  for (const auto& record : state.recordListData) records.push_back(recordToJson(*record));
  // The names must match those in read(), where a single missing one refuses the whole level. Some
  // differ from the fields: kingPrice is saved as "joker", backPrice as "undo" and goldSpent as
  // "spent".
  return {{"level", data.level},
          {"seed", random.seed()},
          {"drawn", random.drawn()},
          {"keyID", data.keyID},
          {"exp", data.exp},
          {"expMax", data.expMax},
          {"isReady", data.isReady},
          {"levelADNum", data.levelADNum},
          {"deck", std::move(deck)},
          {"open", {{"count", rules.userOpenCardNum}, {"max", rules.userOpenCardNumMax}}},
          {"redo", std::move(redo)},
          {"prices", {{"more", prices.morePrice}, {"joker", prices.kingPrice}, {"undo", prices.backPrice}}},
          {"awardGold", prices.awardGold},
          {"spent", prices.goldSpent},
          {"moreCardNum", state.moreCardNum},
          {"ljNum", state.ljNum},
          {"comboRun", state.comboRun},
          {"ljNumMax", state.ljNumMax},
          {"awardCardNum", state.awardCardNum},
          {"awardPaid", state.awardPaid},
          {"expNum", state.expNum},
          {"cleared", state.cleared},
          {"countLeft", state.countLeft},
          {"positions", std::move(positions)},
          {"table", cardsToJson(state.cardList)},
          {"bottom", cardsToJson(state.userCardList)},
          {"records", std::move(records)}};
}

// Needs the player's progress loaded first, because read() refuses a level that is not unlocked.
// Null counts as success and changes nothing; a refused record returns false and leaves an earlier
// waiting level in place.
bool LevelInProgress::load(const json& saved) {
  if (saved.is_null()) return true;
  auto s = read(saved);
  if (!s) return false;
  live_ = false;
  // The JSON is kept, not the snapshot, so resume() builds fresh cards and checks the level
  // against the progress of that moment.
  waiting_ = saved;
  waitingLevel_ = s->level;
  // A level whose last pair was made is over: what the table would have counted is counted now.
  if (saved.value("cleared", false)) {
    // finishLevel() works on the rules, so the saved state has to be in the singletons first.
    resume();
    CardManage::instance().finishLevel();
  }
  return true;
}

// Null when no level waits, which includes the time after onStart() or end().
std::shared_ptr<NextLevelDataParameter> LevelInProgress::waitingLevel() const { return waitingLevel_; }

// From here on toJson() reads the singletons, so they must already hold the level; resume()
// therefore calls this after apply(). Dropping the waiting record keeps it from being resumed over
// the level in play.
void LevelInProgress::onStart() {
  live_ = true;
  waiting_.reset();
  waitingLevel_.reset();
}

void LevelInProgress::end() {
  live_ = false;
  waiting_.reset();
  waitingLevel_.reset();
}

// Returns false when nothing waits or the record no longer passes read(). In the second case end()
// discards it, so the next save holds no level and the player is not offered it again.
bool LevelInProgress::resume() {
  if (!waiting_) return false;
  auto s = read(*waiting_);
  if (!s) {
    end();
    return false;
  }
  apply(*s);
  onStart();
  return true;
}

void LevelInProgress::save() const {
  LocalStoreManage& store = LocalStoreManage::instance();
  // A level that only waits causes no write here, as its record has not changed since it was
  // loaded.
  if (live_ && store.isOpen()) store.flushQuietly();
}

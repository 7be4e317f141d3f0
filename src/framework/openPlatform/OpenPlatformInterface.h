#pragma once

#include <memory>
#include <string>

class DataProxy;
class GameAPICore;

// The publisher settings and the open-platform channel, on which screens address requests to
// the platform in general (leaderboard, game list). All class-level.
class OpenPlatformInterface {
 public:
  static inline const std::string Z_V_N = "z_v_n";  // this game's publisher code
  static inline const std::string SHOW_TOP = "show_top";
  static inline const std::string SHOW_GAME_LIST = "show_game_list";

  struct State {
    // The publisher's hosted privacy documents, used while userPrivacyURL is unset: the store's
    // own (xiaomiCOM) and the English one. Publisher settings; the desktop build has none, so
    // the policy opens in the game's own help window.
    std::string xiaomiPrivacyURL;
    std::string enPrivacyURL;
    // Publisher code; start-up sets Z_V_N.
    std::string platformAuthor = "ZVN";
    // Language of external documents: 2 selects the English privacy document.
    int language = 1;
    // Address of the privacy-policy document; empty while unset (so on the desktop).
    std::string userPrivacyURL;
    // The object answering the open-platform requests, made by addAPI.
    std::shared_ptr<GameAPICore> myAPI;
  };
  // Put back to the defaults, without an answering object, by every framework reset.
  static State& state();

  // The open-platform channel, one for the process as the event bus is.
  static DataProxy& myDataProxy();

  // Makes the one object of kind T that answers the open-platform requests (replacing an
  // earlier one).
  template <class T>
  static void addAPI() {
    state().myAPI = std::make_shared<T>();
  }

  static void showTop();       // "show_top" on the open-platform channel
  static void showGameList();  // "show_game_list" on the open-platform channel
};

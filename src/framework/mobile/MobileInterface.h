#pragma once

#include <memory>
#include <string>

class DataProxy;
class MobileAPICore;

// The device platform, the store and the advert switches of this build, the platform channel
// on which the game posts its requests to the native bridge, and the direct calls through the
// registered bridge. All class-level: the launcher and the game share one set.
class MobileInterface {
 public:
  static inline const std::string AND = "and";
  static inline const std::string IOS = "ios";

  // Store codes.
  static inline const std::string PC = "pc";
  static inline const std::string APP_STORE = "app_store";
  static inline const std::string GOOGLE_PAY = "google_pay";
  static inline const std::string TAP_TAP = "tap_tap";
  static inline const std::string XIAOMI_COM = "xiaomiCOM";
  static inline const std::string VIVO_COM = "vivo_com";
  static inline const std::string OPEN_3839 = "open_3839";
  static inline const std::string API4399_NET = "4399apiNET";
  static inline const std::string QQ_Q = "qq_q";
  static inline const std::string GHZS_COM = "ghzs_com";

  struct State {
    std::string platform = AND;
    std::string store = PC;
    // Whether the video advert, the interstitial advert and the more-games wall are requested.
    bool isShowVideo = true;
    bool isShowAd = true;
    bool isShowScoreWall = true;
    // The native bridge, which registers itself here when it is made; it lives as long as the
    // application. Unset on a desktop run without the launcher.
    std::shared_ptr<MobileAPICore> myZVNCallJava;
  };
  // Put back to the defaults, without a bridge, by every framework reset.
  static State& state();

  // The platform channel, one for the process as the event bus is, separate from it.
  static DataProxy& myDataProxy();

  // The native call `name` with `id` and `key` through the registered bridge; nothing while
  // no bridge is registered.
  static void callANE(const std::string& name, int id, const std::string& key = "1");
  static void callANE_DataManage(int id, const std::string& key = "1");
};

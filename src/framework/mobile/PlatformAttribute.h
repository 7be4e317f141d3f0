#pragma once

#include <string>
#include <vector>

// The build's platform settings: the interface language, the real-name requirement and the
// store profiles. A profile sets the store code and, where the store needs it, the platform
// and the real-name requirement, leaving every other setting as it is. A build that calls no
// profile runs with the defaults: platform "and", store "pc", language "CN", no real-name check.
class PlatformAttribute {
 public:
  static inline const std::string CN = "CN";
  static inline const std::string EN = "EN";
  struct State {
    std::string language = CN;
    // After the privacy consent the player must log in or pass the real-name check.
    bool isRealName = false;
    // The player points with a finger, not a mouse: the texts say "tap" where the desktop's
    // say "click" (the catalogues' "touch" versions).
    bool touchScreen = false;
  };
  // Put back, with the message catalogue's language, by every framework reset (reset()).
  static State& state();

  static void onGooglePlay();
  static void onXiaoMi();
  static void onVivo();
  static void on3839();
  static void on4399();
  static void onAppStore(int n = 0);  // also platform "ios"; n 1 turns the real-name check on
  static void onAppStoreBuy();
  static void onQQ();
  static void onQQ_AppStore();
  static void onTapTap(int n = 0);  // n 1 turns the real-name check on
  static void onGHZS_COM();

  static void setLanguage();  // English
  // Whether the player points with a finger (a browser on a touch screen) or a mouse.
  static void setTouchScreen(bool touch);
  // The languages the game can be played in: CN, the texts as the game writes them, and one for
  // each message catalogue of the build (po/en.po gives EN).
  static std::vector<std::string> languages();
  // Switches to a language of languages() by its code (case ignored): `language` and the
  // message catalogue that translates the texts. False, changing nothing, for any other code.
  static bool setLanguage(const std::string& code);
  // The language a locale name asks for ("en_GB", say): CN for a Chinese locale ("zh_TW"), else a
  // catalogue of its language and territory, else of its language; EN for any other locale
  // ("de_DE"), and for none (C and POSIX name none).
  static std::string languageOfLocale(const std::string& locale);
  static bool isIOS();

  // The profile of a start-up argument: "app_store1" (onAppStore(1)), "app_store",
  // "app_store_buy", "tap_tap1" (onTapTap(1)), "tap_tap", "google_play", "xiaomi", "vivo",
  // "3839", "4399", "qq", "qq_app_store", "ghzs". False, changing nothing, for any other name.
  static bool applyProfile(const std::string& name);
  // The names applyProfile() knows.
  static std::vector<std::string> profileNames();

  // Back to the defaults (a fresh run in the same process).
  static void reset();
};

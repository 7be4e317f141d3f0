/*
 * Applies the build's settings: store profiles write into MobileInterface's state, while language
 * and touch wording are kept in this class's own state and passed on to the message catalogue.
 * Language codes are upper case here and are matched, ignoring case, against the catalogue names
 * compiled into the build. A profile overwrites only the fields it names, so a second one leaves
 * the first one's platform or real-name flag in force. Language and touch changes must go through
 * the setters, since a direct write to state() does not reach the catalogue.
 */
#include "framework/mobile/PlatformAttribute.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "framework/FrameworkReset.h"
#include "framework/mobile/MobileInterface.h"
#include "platform/assets/MessageCatalogue.h"

namespace {

std::string upper(std::string text) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The catalogues the build compiled, by the names of their po files.
const std::vector<std::string>& catalogues() {
  // Split at whitespace once, on first use; the list then stays unchanged, so catalogueOf() can
  // hand out pointers into it.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    std::istringstream list(PAIRFALL_CATALOGUES);
    for (std::string name; list >> name;) out.push_back(name);
    return out;
  }();
  return names;
}

// The catalogue of a language code; nothing for CN, whose texts need none.
const std::string* catalogueOf(const std::string& code) {
  for (const auto& name : catalogues())
    if (upper(name) == upper(code)) return &name;
  return nullptr;
}

}  // namespace

void PlatformAttribute::onGooglePlay() { MobileInterface::state().store = MobileInterface::GOOGLE_PAY; }
void PlatformAttribute::onXiaoMi() { MobileInterface::state().store = MobileInterface::XIAOMI_COM; }
void PlatformAttribute::onVivo() { MobileInterface::state().store = MobileInterface::VIVO_COM; }
void PlatformAttribute::on3839() { MobileInterface::state().store = MobileInterface::OPEN_3839; }
void PlatformAttribute::on4399() { MobileInterface::state().store = MobileInterface::API4399_NET; }

void PlatformAttribute::onAppStore(int n) {
  MobileInterface::state().store = MobileInterface::APP_STORE;
  MobileInterface::state().platform = MobileInterface::IOS;
  // Any n other than 1 leaves the flag as it was instead of clearing it.
  if (n == 1) state().isRealName = true;
}

void PlatformAttribute::onAppStoreBuy() { MobileInterface::state().store = MobileInterface::APP_STORE; }
void PlatformAttribute::onQQ() { MobileInterface::state().store = MobileInterface::QQ_Q; }
// The QQ build sold on the App Store is an App Store build as far as the game is concerned.
void PlatformAttribute::onQQ_AppStore() { MobileInterface::state().store = MobileInterface::APP_STORE; }

void PlatformAttribute::onTapTap(int n) {
  MobileInterface::state().store = MobileInterface::TAP_TAP;
  if (n == 1) state().isRealName = true;
}

void PlatformAttribute::onGHZS_COM() { MobileInterface::state().store = MobileInterface::GHZS_COM; }

void PlatformAttribute::setLanguage() { setLanguage(EN); }

void PlatformAttribute::setTouchScreen(bool touch) {
  state().touchScreen = touch;
  pf::MessageCatalogue::setVariant(touch ? "touch" : "");
}

std::vector<std::string> PlatformAttribute::languages() {
  std::vector<std::string> out{CN};
  for (const auto& name : catalogues()) out.push_back(upper(name));
  return out;
}

bool PlatformAttribute::setLanguage(const std::string& code) {
  if (upper(code) == CN) {
    state().language = CN;
    pf::MessageCatalogue::setLanguage({});
    return true;
  }
  // Looked up before anything is written, so an unknown code leaves both the state and the
  // catalogue untouched.
  const std::string* catalogue = catalogueOf(code);
  if (!catalogue) return false;
  state().language = upper(*catalogue);
  pf::MessageCatalogue::setLanguage(*catalogue);
  return true;
}

std::string PlatformAttribute::languageOfLocale(const std::string& locale) {
  // Cuts off encoding and modifier: "de_DE.UTF-8" gives territory "de_DE" and language "de".
  // Without a separator, find returns npos and substr keeps the whole text.
  const std::string territory = locale.substr(0, locale.find_first_of(".@"));
  const std::string language = territory.substr(0, territory.find('_'));
  // Chinese has no catalogue: the game's own texts are Chinese.
  if (language == "zh") return CN;
  // The more specific name goes first: for "pt_BR" a pt_BR catalogue wins over a plain pt one.
  for (const std::string& name : {territory, language})
    if (const std::string* catalogue = catalogueOf(name); catalogue && !name.empty()) return upper(*catalogue);
  // A player whose language the game does not speak is more likely to read English than Chinese.
  return catalogueOf(EN) ? EN : CN;
}

bool PlatformAttribute::isIOS() { return MobileInterface::state().platform == MobileInterface::IOS; }

namespace {

struct Profile {
  const char* name;
  void (*apply)();
};

// In the order --help and the manual list them.
const std::vector<Profile>& profiles() {
  // Captureless lambdas convert to plain function pointers, and they supply the default n, which a
  // pointer to onAppStore itself would not carry.
  static const std::vector<Profile> table = {
      {"google_play", [] { PlatformAttribute::onGooglePlay(); }},
      {"xiaomi", [] { PlatformAttribute::onXiaoMi(); }},
      {"vivo", [] { PlatformAttribute::onVivo(); }},
      {"3839", [] { PlatformAttribute::on3839(); }},
      {"4399", [] { PlatformAttribute::on4399(); }},
      {"qq", [] { PlatformAttribute::onQQ(); }},
      {"qq_app_store", [] { PlatformAttribute::onQQ_AppStore(); }},
      {"ghzs", [] { PlatformAttribute::onGHZS_COM(); }},
      {"app_store", [] { PlatformAttribute::onAppStore(); }},
      {"app_store1", [] { PlatformAttribute::onAppStore(1); }},
      {"app_store_buy", [] { PlatformAttribute::onAppStoreBuy(); }},
      {"tap_tap", [] { PlatformAttribute::onTapTap(); }},
      {"tap_tap1", [] { PlatformAttribute::onTapTap(1); }},
  };
  return table;
}

}  // namespace

bool PlatformAttribute::applyProfile(const std::string& name) {
  for (const Profile& profile : profiles()) {
    if (name != profile.name) continue;
    profile.apply();
    return true;
  }
  return false;
}

std::vector<std::string> PlatformAttribute::profileNames() {
  std::vector<std::string> names;
  for (const Profile& profile : profiles()) names.emplace_back(profile.name);
  return names;
}

PlatformAttribute::State& PlatformAttribute::state() {
  // Made on first use, with reset() registered in the same step. The object is never deleted, so
  // the reference stays valid until the process ends.
  static State* s = [] {
    FrameworkReset::list().add(reset);
    return new State();
  }();
  return *s;
}

void PlatformAttribute::reset() {
  // The assignment restores the fields; the two setters after it are still needed to bring the
  // message catalogue's language and variant back in line.
  state() = {};
  setLanguage(CN);
  setTouchScreen(false);
}

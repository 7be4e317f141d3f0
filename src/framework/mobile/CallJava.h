#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pf {
class ExtensionContext;
}  // namespace pf

// The one native extension of the game, "zvn.game.ane", opened through the platform's
// extension host: calls by name out, status codes in. Before init() (and once the runtime that
// opened it is gone) calls do nothing and no status arrives. On the desktop the host's stand-in
// answers for it, told these words by init().
class CallJava : public std::enable_shared_from_this<CallJava> {
 public:
  static inline const std::string EXTENSION_ID = "zvn.game.ane";
  static inline const std::string INIT = "init";
  // The call that asks for a service by number, with a key.
  static inline const std::string DATA_MANAGE = "data_manage";
  static constexpr int REWARDED_VIDEO = 3;
  static constexpr int INTERSTITIAL = 5;
  static constexpr int USER_PRIVACY = 7;
  static constexpr int LOGIN = 8;

  // Receives the code of every status event.
  std::function<void(const std::string& code)> onStatus;

  // Opens the extension with an empty context type, subscribes to its status events, then
  // makes the native call "init" with the same five arguments.
  void init(const std::string& id, const std::string& key1, const std::string& key2, const std::string& key3,
            bool debug);
  // The native call `name` with `id` and `key`. The outcome comes back as a status event.
  void callANE(const std::string& name, int id, const std::string& key = "1");

  bool isOpen() const;

 private:
  pf::ExtensionContext* context() const;
  pf::ExtensionContext* context_ = nullptr;
  std::uint64_t runtime_ = 0;  // the generation of the runtime whose host owns context_
};

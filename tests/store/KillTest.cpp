// A writer process is killed at random moments, again and again. Every reopened store must hold
// a whole record (the one before or after the interrupted write, never a mix or a torn one) and
// never an older record than one already seen.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace pf {
namespace {

using nlohmann::json;

std::uint64_t fnv1a(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A record of about 50 KB whose payload differs with every sequence number.
json makeRecord(std::int64_t seq) {
  std::string payload(50 * 1024, ' ');
  std::uint64_t x = static_cast<std::uint64_t>(seq) * 0x9E3779B97F4A7C15ull + 1;
  for (char& c : payload) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = static_cast<char>('a' + x % 26);
  }
  return {{"seq", seq}, {"payload", payload}, {"sum", fnv1a(payload, fnv1a(std::to_string(seq)))}};
}

bool isWhole(const json& r) {
  if (!r.is_object() || !r.contains("seq") || !r.contains("payload") || !r.contains("sum")) return false;
  const auto seq = r["seq"].get<std::int64_t>();
  return r["sum"].get<std::uint64_t>() == fnv1a(r["payload"].get<std::string>(), fnv1a(std::to_string(seq)));
}

bool brokenFree(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) return false;
  return true;
}

// The child only does store work and leaves with _exit, never returning into the test runner.
[[noreturn]] void writeForever(const std::filesystem::path& dir) {
  auto store = KeyValueStore::open(dir, "KILL");
  std::int64_t seq = 0;
  if (auto last = store->get("record")) seq = (*last)["seq"].get<std::int64_t>();
  for (;;) {
    ++seq;
    store->put("record", makeRecord(seq));
    store->put("seq", seq);
    if (!store->writeNow()) _exit(3);
  }
}

TEST(KeyValueStoreKill, EveryKillLeavesAWholeRecord) {
  TempDir dir;
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayMs(1, 30);
  constexpr int kKills = 100;
  std::int64_t lastSeen = 0;
  int survived = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeForever(dir.path());
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    auto store = KeyValueStore::open(dir.path(), "KILL");
    const auto record = store->get("record");
    if (!record) {
      ASSERT_EQ(lastSeen, 0) << "a written record vanished after kill " << kill;
      continue;
    }
    ASSERT_TRUE(isWhole(*record)) << "torn record after kill " << kill;
    const auto seq = (*record)["seq"].get<std::int64_t>();
    ASSERT_GE(seq, lastSeen) << "an older record came back after kill " << kill;
    // Both keys are written in one transaction, so they always agree.
    ASSERT_EQ(store->get("seq"), json(seq));
    lastSeen = seq;
    ++survived;
  }
  std::printf("survived %d kills (%d with a record on disk, last record %lld)\n", kKills, survived,
              static_cast<long long>(lastSeen));
  EXPECT_GT(lastSeen, 0);
  EXPECT_TRUE(brokenFree(dir.path()));
}

}  // namespace
}  // namespace pf

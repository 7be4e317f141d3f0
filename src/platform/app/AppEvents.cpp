#include "platform/app/AppEvents.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_keycode.h>

namespace pf {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Starts `xdg-open url` and returns without waiting for it. The program is found on PATH and
// run directly, so nothing in the address is ever read by a shell. A short-lived middle child
// is reaped here at once, which leaves the opener to init: no zombie, and no SIGCHLD handler
// of anybody else's is disturbed.
bool launchBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      // The opener must not write into our standard output: scripted runs read it.
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        if (null > STDERR_FILENO) close(null);
      }
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace

AppEvents::AppEvents() : opener_(launchBrowser) {}

ListenerId AppEvents::on(AppEvent event, std::function<void()> fn) {
  return listeners_.add([event, fn = std::move(fn)](AppEvent heard) {
    if (heard == event) fn();
  });
}

Connection AppEvents::connect(AppEvent event, std::function<void()> fn) {
  const ListenerId id = on(event, std::move(fn));
  return listeners_.hold(id, [this, id] { off(id); });
}

void AppEvents::off(ListenerId id) { listeners_.remove(id); }

void AppEvents::post(AppEvent event) { queue_.push_back(event); }

// Events posted while pumping wait for the next pump, so one frame never loops on itself; so
// do listeners added while pumping.
void AppEvents::pump() {
  std::vector<AppEvent> events;
  events.swap(queue_);
  const CallbackId listed = lastCallbackId();
  for (AppEvent event : events) listeners_.runUpTo(listed, event);
}

bool AppEvents::isWebAddress(const std::string& url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7F;
  });
}

bool AppEvents::openUrl(const std::string& url) {
  if (!isWebAddress(url) || !opener_) return false;
  return opener_(url);
}

void AppEvents::setUrlOpener(std::function<bool(const std::string&)> opener) {
  opener_ = opener ? std::move(opener) : std::function<bool(const std::string&)>(launchBrowser);
}

CalendarDate AppEvents::today() const {
  if (today_) return *today_;
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<AppEvent> appEventForKey(int sdlKeycode, int sdlModifiers) {
  switch (sdlKeycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return AppEvent::Back;
    case SDLK_MENU: return AppEvent::Menu;
    case SDLK_F1: return AppEvent::Help;
    case SDLK_q:
      if (sdlModifiers & KMOD_CTRL) return AppEvent::Quit;
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace pf

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/CallbackList.h"
#include "platform/time/Connection.h"

namespace pf {

using ListenerId = CallbackId;

// What the device tells the application: its hardware keys, a request for help, going to the
// background and coming back, and a request to quit.
enum class AppEvent { Back, Menu, Home, Activate, Deactivate, Quit, Help };

// A day of the calendar: month 1 to 12, day 1 to 31.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The application notifications of one run, the system browser and the device's calendar.
// Events are posted from input handling and delivered by pump() at the start of the frame, in
// the order they were posted. A listener added during pump() hears the next pump's events; one
// removed during pump() is not called again, not even for the rest of that pump. Listener ids
// are unique in the process.
class AppEvents {
 public:
  AppEvents();
  AppEvents(const AppEvents&) = delete;
  AppEvents& operator=(const AppEvents&) = delete;

  ListenerId on(AppEvent event, std::function<void()> fn);
  // The same, held by the returned connection: the listener is removed when it goes.
  Connection connect(AppEvent event, std::function<void()> fn);
  void off(ListenerId id);
  void post(AppEvent event);
  void pump();
  std::size_t queued() const { return queue_.size(); }

  // Opens `url` in the system's browser. Only http:// and https:// addresses without spaces or
  // control characters are opened; false for any other. Whether the browser then shows the
  // page is its own concern: the default opener starts `xdg-open URL` (found on PATH, never
  // through a shell) and does not wait for it.
  bool openUrl(const std::string& url);
  // Replaces how addresses are opened (tests); an empty function restores the browser.
  void setUrlOpener(std::function<bool(const std::string&)> opener);
  static bool isWebAddress(const std::string& url);

  // The date of the device's clock, in local time, unless a date was set.
  CalendarDate today() const;
  void setToday(CalendarDate date) { today_ = date; }

 private:
  // Every listener, each hearing only its own event.
  CallbackList<AppEvent> listeners_;
  std::vector<AppEvent> queue_;
  std::function<bool(const std::string&)> opener_;
  std::optional<CalendarDate> today_;
};

// The notification a key of the keyboard stands for (SDL key codes and modifiers): Escape and
// Android's back key are Back, the Menu key is Menu, F1 is Help and Ctrl+Q is Quit.
std::optional<AppEvent> appEventForKey(int sdlKeycode, int sdlModifiers = 0);

}  // namespace pf

#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/DataProxy.h"
#include "platform/time/Connection.h"

// A participant of the event bus. Managers derive from it through ManageCore, views through
// PluginCore. Reactions receive only the event's name (onEvnet). A participant is subscribed
// once to a name however often it asks (eventList() keeps every ask), one removal ends that
// subscription, and every subscription ends with the participant.
class EventCore {
 public:
  static inline const std::string TIME_EVENT = "time_event";
  static inline const std::string GAME_DATA_CHANGE = "game_data_change";
  static inline const std::string GAME_ATTRIBUTE_CHANGE = "game_attribute_change";
  static inline const std::string UI_STATE_CHANGE = "UI_STATE_CHANGE";
  static inline const std::string TIP_CHANGE = "tip_change";
  static inline const std::string UI_BACK = "ui_back";
  static inline const std::string NEW_TIME = "new_time";
  static inline const std::string WIN_EXIT = "win_exit";
  static inline const std::string REMOVE_ITEM = "remove_item";
  static inline const std::string SOCKET_EVENT = "socket_event";

  EventCore() = default;
  virtual ~EventCore() = default;
  EventCore(const EventCore&) = delete;
  EventCore& operator=(const EventCore&) = delete;

  // The one bus of the program, made on first use and never reset.
  static DataProxy& myDataProxy();
  // A plain participant for sending from code that is no participant.
  static EventCore& instance();

  void addEventListener(const std::string& type);
  void removeEventListener(const std::string& type);
  void removeAllEventListener();
  void sendEvent(const std::string& type);

  void onEvnetData(const ProxyEvent& event) { onEvnet(event.type); }
  virtual void onEvnet(const std::string& type);

  // Unsubscribes from everything; a cleaned participant never subscribes again.
  virtual void cleanup();
  const std::vector<std::string>& eventList() const { return eventList_; }

 private:
  std::vector<std::string> eventList_;
  std::map<std::string, pf::Connection> subscriptions_;
  bool cleaned_ = false;
};

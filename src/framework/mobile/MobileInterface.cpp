/*
 * Holds the shared platform state and the request channel as statics built on first use, and
 * routes direct native calls through the bridge found in that state.
 */
#include "framework/mobile/MobileInterface.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"
#include "framework/core/DataProxy.h"
#include "framework/mobile/CallJava.h"
#include "framework/mobile/MobileAPICore.h"

MobileInterface::State& MobileInterface::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}

DataProxy& MobileInterface::myDataProxy() {
  static DataProxy& channel = DataProxy::lasting();
  return channel;
}

void MobileInterface::callANE(const std::string& name, int id, const std::string& key) {
  // After a framework reset this does nothing until a bridge registers again.
  if (state().myZVNCallJava) state().myZVNCallJava->callANE(name, id, key);
}

void MobileInterface::callANE_DataManage(int id, const std::string& key) { callANE(CallJava::DATA_MANAGE, id, key); }

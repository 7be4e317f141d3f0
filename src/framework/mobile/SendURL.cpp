/*
 * Hands the address to the runtime's application object, which opens it.
 */
#include "framework/mobile/SendURL.h"

#include "platform/app/AppEvents.h"
#include "platform/runtime/Runtime.h"

void SendURL::openURL(const std::string& url) { pf::Runtime::get().app().openUrl(url); }

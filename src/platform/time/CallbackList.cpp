/*
 * Numbers callbacks from one plain process-wide counter.
 */
#include "platform/time/CallbackList.h"

namespace pf {

namespace {
CallbackId last = 0;
}  // namespace

// The first id is 1, as runUpTo() looks only above 0.
CallbackId newCallbackId() { return ++last; }

CallbackId lastCallbackId() { return last; }

}  // namespace pf

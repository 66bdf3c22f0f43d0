/*
 * Keeps the run claim and a single waiting slot: begin() claims an idle queue or fills the slot,
 * and next() empties the slot before it gives up the claim.
 */
#include "kingdom/core/kingdom_refresh_queue.h"

KingdomRefreshQueue::Request KingdomRefreshQueue::Request::merging(const Request& other) const {
  return {requestReminders || other.requestReminders, forceExternal || other.forceExternal};
}

bool KingdomRefreshQueue::begin(const Request& request) {
  if (!isRunning) {
    isRunning = true;
    return true;
  }
  pending = pending ? pending->merging(request) : request;
  return false;
}

std::optional<KingdomRefreshQueue::Request> KingdomRefreshQueue::next() {
  if (pending) {
    const Request request = *pending;
    // Emptied before the run it feeds, so requests made during that run gather afresh.
    pending.reset();
    return request;
  }
  isRunning = false;
  return std::nullopt;
}

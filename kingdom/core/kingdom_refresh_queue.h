#pragma once
// One auxiliary refresh of the kingdom at a time, none lost: a request made
// while a run is under way waits, folded with any other waiting one, and
// runs once the current run ends.
//
//   if (queue.begin(request)) {
//     run(request);
//     while (auto next = queue.next()) run(*next);
//   }

#include <optional>

struct KingdomRefreshQueue {
  struct Request {
    bool requestReminders = false;  // may ask for reminders access when undecided
    bool forceExternal = false;     // the outside sources bypass their own throttles

    // Each flag set when either request sets it.
    Request merging(const Request& other) const;
    bool operator==(const Request&) const = default;
  };

  bool isRunning = false;
  std::optional<Request> pending;  // only while running

  // True when the queue was idle: the caller runs the request now. Otherwise
  // the request waits, folded into the one already waiting, and the caller
  // does nothing more.
  bool begin(const Request& request);
  // After each run, by the one caller that runs: the waiting request (the
  // queue stays running), or nothing, and the queue is idle again.
  std::optional<Request> next();

  bool operator==(const KingdomRefreshQueue&) const = default;
};

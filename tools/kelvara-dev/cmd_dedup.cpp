// dedup: DayEvent JSON lines on stdin -> the ids kept, one per line.
#include "rules/core/json.h"
#include "rules/quest/day_event.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"

namespace {

int runDedup(kelvara_dev::Invocation& call) {
  for (const DayEvent& event : deduplicatedByContent(kelvara_dev::dayEventLines(call)))
    call.out << event.id << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("dedup", "dedup  (DayEvent JSON lines on stdin)", runDedup)

// dedup: DayEvent JSON lines on stdin -> the ids kept, one per line.
#include "rules/core/json.h"
#include "rules/quest/day_event.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"

namespace {

int run(kelvara_dev::Invocation& call) {
  QList<DayEvent> events;
  const QStringList lines = call.stdinLines();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    events << kelvara_dev::dayEventFromJson(Json::parse(lines.at(i).toUtf8()),
                                            QStringLiteral("line %1").arg(i + 1));
  }
  for (const DayEvent& event : deduplicatedByContent(events)) call.out << event.id << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("dedup", "dedup  (DayEvent JSON lines on stdin)", run)

// lanes: DayEvent JSON lines on stdin -> one JSON line per event, in input
// order: {"id", "column", "columns"}. An event lasts its end minus its start,
// in minutes rounded halves away from zero.
#include "rules/calendar/calendar_layout.h"
#include "rules/core/json.h"
#include "rules/core/numeric.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"

namespace {

int runLanes(kelvara_dev::Invocation& call) {
  const QList<DayEvent> events = kelvara_dev::dayEventLines(call);
  const auto placed = CalendarLayout::place(
      events, [](const DayEvent& e) { return e.startDate; },
      [](const DayEvent& e) {
        return Numeric::roundHalfAway(e.endDate.secondsSince(e.startDate) / 60.0).value_or(0);
      });
  for (const auto& p : placed) {
    call.printJson(Json::Writer()
                       .set(QStringLiteral("id"), p.item.id)
                       .set(QStringLiteral("column"), p.column)
                       .set(QStringLiteral("columns"), p.columns)
                       .object());
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("lanes", "lanes  (DayEvent JSON lines on stdin)", runLanes)

#pragma once
// The snapshot's figures that come from the household task map and the
// deadlines realm: the user's household tasks (those of the profiles that are
// the user), the tasks outside the errands district, and the number of
// deadline items of all four sections, built as the deadlines realm builds them.

#include <QStringList>

#include "kingdom/core/kingdom_snapshot_sources.h"
#include "kingdom/deadlines/kingdom_deadline_appointment_input.h"

struct KingdomSnapshotHousehold {
  qint64 myTaskCount = 0;
  QStringList myTaskIDs;  // the tasks of each of the user's profiles, profiles in vault order

  static KingdomSnapshotHousehold of(const KingdomSnapshotSources& sources);
  struct DeadlineCounts {
    // Tasks, reminders, tickets and appointments (the quests handed to the
    // deadlines realm) as the deadlines realm lists them: all that falls due
    // within the next 24 hours, and what is already late.
    qint64 total = 0;
    // The tasks and tickets among them already late at `sources.now`, as
    // their rows judge it: the day's load counts these as late deadlines
    // (reminders have a row of their own there, meetings are its events).
    qint64 late = 0;
    // The tasks, reminders and tickets among them already late: what the
    // day's "no deadline past due" objective waits on. A meeting is never
    // past due, it is under way or over.
    qint64 pastDue = 0;
    // The appointments among them: the meetings starting within the day.
    qint64 appointments = 0;
  };
  static DeadlineCounts deadlineCounts(const KingdomSnapshotSources& sources,
                                       const QList<IntegrationPipelineItem>& productiveTaskItems,
                                       const QList<KingdomDeadlineAppointmentInput>& appointments);
};

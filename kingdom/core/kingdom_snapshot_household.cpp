/*
 * Derives two figures from collected sources: which household tasks belong to the user, and how
 * many deadline items exist and are late. Both functions are static and keep nothing between
 * calls; besides their arguments they use only the default locale. The deadline count first has
 * the resolver build all four sections, then judges lateness row by row with the moment and zone
 * of the same sources.
 */
#include "kingdom/core/kingdom_snapshot_household.h"

#include <QLocale>
#include <QSet>

#include "kingdom/deadlines/kingdom_deadline_urgency.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "rules/kingdom/kingdom_task_zone.h"

KingdomSnapshotHousehold KingdomSnapshotHousehold::of(const KingdomSnapshotSources& sources) {
  KingdomSnapshotHousehold household;
  const QHash<QString, QList<VaultSideQuest>> byProfile =
      KingdomTaskMapModel::tasksByProfileID(sources.vaultTasks, sources.vaultProfiles, QLocale());
  // Profile ids already taken: a profile listed twice would otherwise add its tasks twice.
  QSet<QString> mine;
  for (const VaultProfile& profile : sources.vaultProfiles) {
    if (mine.contains(profile.id) ||
        !sources.identity.isCurrentFamilyProfile(profile.id, sources.vaultCreditProfileID))
      continue;
    mine.insert(profile.id);
    // A profile without tasks yields an empty list here and adds nothing.
    for (const VaultSideQuest& task : byProfile.value(profile.id)) household.myTaskIDs.append(task.id);
  }
  household.myTaskCount = household.myTaskIDs.size();
  return household;
}

KingdomSnapshotHousehold::DeadlineCounts KingdomSnapshotHousehold::deadlineCounts(
    const KingdomSnapshotSources& sources, const QList<IntegrationPipelineItem>& productiveTaskItems,
    const QList<KingdomDeadlineAppointmentInput>& appointments) {
  namespace Resolver = KingdomDeadlinesResolver;
  const QLocale locale;
  const KingdomActorIdentity& identity = sources.identity;
  const QHash<QString, QString> labels =
      Resolver::linearMemberLabelByID(sources.linearIssues, sources.linearTeams);
  const KingdomDeadlinesSnapshot deadlines{{
      {KingdomDeadlineKind::tasks,
       Resolver::taskItems(sources.vaultTasks, sources.todoistTasks, productiveTaskItems,
                           sources.vaultProfiles, sources.vaultCreditProfileID, identity, sources.now,
                           locale)},
      {KingdomDeadlineKind::reminders, Resolver::reminderItems(sources.reminders, sources.now, locale)},
      {KingdomDeadlineKind::tickets,
       Resolver::ticketItems(sources.linearIssues, identity, sources.linearViewerName, labels, sources.now,
                             locale)},
      {KingdomDeadlineKind::appointments,
       Resolver::appointmentItems(appointments, identity, sources.now, locale)},
  }};
  // Positional: total, late, pastDue, appointments. The two zeros are filled in below, once the
  // sections can be searched.
  DeadlineCounts counts{deadlines.total(), 0, 0,
                        qint64(deadlines.section(KingdomDeadlineKind::appointments).items.size())};
  const auto late = [&](KingdomDeadlineKind kind) {
    qint64 n = 0;
    // Each comparison adds 1 for an overdue row and 0 for any other.
    for (const KingdomDeadlineItem& item : deadlines.section(kind).items)
      n += KingdomDeadlineUrgencies::of(item, sources.now, sources.zone) == KingdomDeadlineUrgency::overdue;
    return n;
  };
  // With 2 late tasks, 1 late ticket and 3 late reminders, late is 3 and pastDue is 6. The second
  // sum builds on the first, so late has to be set before it.
  counts.late = late(KingdomDeadlineKind::tasks) + late(KingdomDeadlineKind::tickets);
  counts.pastDue = counts.late + late(KingdomDeadlineKind::reminders);
  return counts;
}

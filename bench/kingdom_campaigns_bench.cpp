#include <benchmark/benchmark.h>

#include <QFile>

#include "kingdom/core/kingdom_rebuild_inputs.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/stores/store_record_list.h"
#include "platform/clock/manual_clock.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"

namespace campaigns_bench {

const QTimeZone kZone("Europe/Paris");
const QDateTime kAt(QDate(2025, 3, 12), QTime(10, 0), kZone);

// A busy day's snapshot: 3,000 quests over 40 calendars (every tenth an
// invitation), 500 open issues, 300 vault tasks over 10 lists and 200
// reminders, with the lists the journey reads.
KingdomRealmSnapshot busyDay() {
  KingdomRealmSnapshot snap;
  for (int i = 0; i < 3000; ++i) {
    Quest q;
    q.id = QStringLiteral("quest_e%1").arg(i);
    q.rawTitle = QStringLiteral("Réunion %1").arg(i);
    q.name = q.rawTitle;
    q.startDate = Instant::fromDateTime(kAt.addSecs(qint64(i - 1500) * 3600 * 2));
    q.durationMin = 30 + i % 120;
    snap.quests.append(q);
    const QString calendar = QStringLiteral("cal-%1").arg(i % 40);
    DayEvent e;
    e.id = QStringLiteral("e%1").arg(i);
    e.startDate = q.startDate;
    e.calendarID = calendar;
    snap.dayEventsByQuestID.insert(q, e);
    snap.calendarIDsByQuestPosition.append(calendar);  // as the builder keeps them
    if (i % 10 == 0) snap.worldQuestCandidates.pendingInviteIDs.append(q.id);
  }
  for (int i = 0; i < 500; ++i) {
    LinearIssue issue;
    issue.id = QStringLiteral("i%1").arg(i);
    issue.title = QStringLiteral("Corriger le bug %1").arg(i);
    issue.stateType = i % 2 ? QStringLiteral("started") : QStringLiteral("backlog");
    issue.projectName = QStringLiteral("Projet %1").arg(i % 5);
    if (i % 7 == 0) issue.dueDate = kAt.addDays(i % 5 - 2);
    snap.linearIssues.append(issue);
    (i % 2 ? snap.worldQuestCandidates.inProgressTicketIDs : snap.worldQuestCandidates.backlogTicketIDs)
        .append(issue.id);
  }
  for (int i = 0; i < 300; ++i) {
    snap.vaultQuests.append({QStringLiteral("v%1").arg(i), QStringLiteral("Ranger %1").arg(i), std::nullopt,
                             10, 5, QStringLiteral("Listes/liste-%1.md").arg(i % 10), std::nullopt});
    snap.worldQuestCandidates.vaultTaskIDs.append(snap.vaultQuests.last().id);
  }
  for (int i = 0; i < 200; ++i) {
    SideQuest r;
    r.id = QStringLiteral("r%1").arg(i);
    r.title = QStringLiteral("Rappel %1").arg(i);
    r.due = kAt.addSecs(qint64(i - 100) * 3600 * 5);
    snap.reminders.append(r);
    if (i % 4 == 0) snap.worldQuestCandidates.dueTodayReminderIDs.append(r.id);
  }
  return snap;
}

// 13 active campaigns of 8 chapters of 30 items each, none of them done:
// tickets, vault tasks and quests still to come, in turn.
QList<Campaigns::Campaign> campaigns() {
  QList<Campaigns::Campaign> list;
  for (int c = 0; c < 13; ++c) {
    Campaigns::Campaign campaign;
    campaign.id = QStringLiteral("c%1").arg(c);
    campaign.title = campaign.id;
    campaign.realm = WorldQuests::Realm(c % 5);
    campaign.createdAt = Instant::fromDateTime(kAt);
    for (int k = 0; k < 8; ++k) {
      QStringList ids;
      Campaigns::Anchor anchor = Campaigns::Anchor::manual();
      for (int n = 0; n < 30; ++n) {
        const int item = (c * 240 + k * 30 + n);
        switch (c % 3) {
          case 0:
            anchor = Campaigns::Anchor::linearProject(QStringLiteral("Projet %1").arg(c % 5));
            ids << QStringLiteral("i%1").arg(item % 500);
            break;
          case 1:
            anchor = Campaigns::Anchor::vaultList(QStringLiteral("Listes/liste-%1.md").arg(c % 10));
            ids << QStringLiteral("v%1").arg(item % 300);
            break;
          default:
            anchor = Campaigns::Anchor::calendar(QStringLiteral("cal-%1").arg(c));
            ids << QStringLiteral("quest_e%1").arg(1600 + item % 1400);
        }
      }
      campaign.chapters.append(*Campaigns::Chapter::make(
          QString::number(k), QStringLiteral("Chapitre %1").arg(k), anchor, ids, 30, std::nullopt, 50, 10));
    }
    list.append(campaign);
  }
  return list;
}

// One rebuild's campaign and journey steps over that day, the stores' files
// in place: the campaigns observed, evaluated and their candidates asked
// for, the day's candidates built and resolved, with the calendar events the
// coordinator hands the campaigns made from the snapshot, as each rebuild
// makes them. Target: 3 ms an iteration, and no file written.
void BM_KingdomCampaignAndJourneySteps(benchmark::State& state) {
  TemporaryAppFolders folders;
  ManualClock clock(kAt.toUTC(), kZone);
  if (!Files::writeAtomically(folders.dataFile(QString::fromLatin1(KingdomCampaignStore::kFileName)),
                              Json::serialize(StoreRecordList::encode(campaigns())))
           .ok()) {
    state.SkipWithError("cannot write the campaigns");
    return;
  }
  KingdomCampaignChronicleStore chronicle(folders, clock);
  KingdomCampaignStore store(folders, clock, chronicle);
  KingdomJourneyStore journey(folders, clock, &store);
  const KingdomRealmSnapshot snap = busyDay();
  const QString dayKey = QStringLiteral("2025-03-12");
  const auto steps = [&] {
    store.evaluate(snap, KingdomRebuildInputs::campaignCalendarEvents(snap), kAt, dayKey);
    journey.resolve(snap, kAt, dayKey);
  };
  steps();  // the day's first pass writes the journey's day
  QFile::remove(store.savePath());
  QFile::remove(journey.savePath());
  for (auto _ : state) steps();
  if (QFile::exists(store.savePath()) || QFile::exists(journey.savePath()))
    state.SkipWithError("a pass that changed nothing wrote a file");
  state.counters["candidates"] = double(journey.candidates().size());
}
BENCHMARK(BM_KingdomCampaignAndJourneySteps)->Unit(benchmark::kMillisecond);

}  // namespace campaigns_bench

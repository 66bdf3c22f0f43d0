#include <benchmark/benchmark.h>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

struct Sources {
  KingdomRealmSnapshot realm;
  QList<VaultProfile> profiles;
  QList<LinearTeamContext> teams;
  KingdomActorIdentity identity{QStringLiteral("Léa Martin"), {QStringLiteral("lea@exemple.fr")},
                                QStringLiteral("p0"), QStringLiteral("m0")};
};

// A busy user's day: 1,000 vault tasks of three profiles, 300 Todoist tasks,
// 300 pipeline task items, 500 reminders, 800 Linear issues each carrying
// its team's 20 members, and 3,000 appointments, about half of each within
// the day.
Sources busyDay() {
  Sources s;
  for (int p = 0; p < 3; ++p)
    s.profiles.append({QStringLiteral("p%1").arg(p), QStringLiteral("Profil %1").arg(p), {}});
  for (int i = 0; i < 1000; ++i) {
    s.realm.vaultQuests.append({QStringLiteral("v%1").arg(i), QStringLiteral("Ranger la maison %1").arg(i % 37),
                                kNow.addSecs(qint64(i % 48 - 12) * 3600), 10, 5,
                                QStringLiteral("Profil %1/taches.md").arg(i % 4), std::nullopt});
  }
  for (int i = 0; i < 300; ++i) {
    TodoistTask t;
    t.id = QStringLiteral("t%1").arg(i);
    t.title = QStringLiteral("Acheter du pain %1").arg(i % 23);
    t.due = kNow.addSecs(qint64(i % 48 - 12) * 3600);
    if (i % 2) {
      t.assigneeId = QStringLiteral("u%1").arg(i % 5);
      t.assigneeName = i % 5 ? QStringLiteral("Personne %1").arg(i % 5) : QStringLiteral("Léa");
    }
    s.realm.todoistTasks.append(t);
  }
  for (int i = 0; i < 300; ++i) {
    IntegrationPipelineItem item;
    item.id = QStringLiteral("pi%1").arg(i);
    item.provider = QStringLiteral("notion");
    item.kind = QStringLiteral("task");
    item.status = QStringLiteral("open");
    item.title = QStringLiteral("Relire le dossier %1").arg(i % 19);
    item.dueAt = kNow.addSecs(qint64(i % 48 - 12) * 3600);
    if (i % 3) item.assigneeName = QStringLiteral("Personne %1").arg(i % 4);
    s.realm.productiveTaskItems.append(item);
  }
  for (int i = 0; i < 500; ++i) {
    SideQuest r;
    r.id = QStringLiteral("r%1").arg(i);
    r.title = QStringLiteral("Rappel %1").arg(i % 41);
    r.due = kNow.addSecs(qint64(i % 48 - 12) * 3600);
    s.realm.reminders.append(r);
  }
  for (int team = 0; team < 40; ++team) {
    LinearTeamContext context;
    context.id = QStringLiteral("team%1").arg(team);
    context.name = QStringLiteral("Équipe %1").arg(team);
    for (int m = 0; m < 20; ++m)
      context.members.append({QStringLiteral("m%1").arg(team * 20 + m), QStringLiteral("Membre %1").arg(m),
                              std::nullopt, QStringLiteral("m%1@exemple.fr").arg(m)});
    s.teams.append(context);
  }
  static const char* const states[] = {"backlog", "unstarted", "started", "completed", "canceled"};
  for (int i = 0; i < 800; ++i) {
    LinearIssue issue;
    issue.id = QStringLiteral("i%1").arg(i);
    issue.identifier = QStringLiteral("ENG-%1").arg(i);
    issue.title = QStringLiteral("Corriger le bug %1").arg(i % 31);
    issue.teamName = s.teams.at(i % 40).name;
    issue.stateType = QString::fromUtf8(states[i % 5]);
    issue.assigneeID = QStringLiteral("m%1").arg((i % 40) * 20 + i % 20);
    issue.assigneeName = QStringLiteral("Membre %1").arg(i % 20);
    issue.dueDate = kNow.addSecs(qint64(i % 48 - 12) * 3600);
    issue.teamMembers = s.teams.at(i % 40).members;
    s.realm.linearIssues.append(issue);
  }
  for (int i = 0; i < 3000; ++i) {
    Quest q;
    q.id = QStringLiteral("quest_e%1").arg(i);
    q.rawTitle = QStringLiteral("Réunion %1").arg(i % 53);
    q.name = q.rawTitle;
    q.startDate = Instant::fromDateTime(kNow.addSecs(qint64(i - 1500) * 60));
    DayEvent e;
    e.id = QStringLiteral("e%1").arg(i);
    e.calendarID = QStringLiteral("cal-%1").arg(i % 40);
    e.allDay = i % 10 == 5;
    if (i % 4 == 0) e.attendeeEmails = {QStringLiteral("zoe@exemple.fr"), QStringLiteral("lea@exemple.fr")};
    if (i % 3 == 0) e.url = QStringLiteral("https://meet.exemple.fr/%1").arg(i);
    s.realm.deadlineResolverQuests.append(q);
    s.realm.dayEventsByQuestID.insert(q, e);
    s.realm.calendarTitlesByQuestID.insert(q, QStringLiteral("Calendrier %1").arg(i % 40));
  }
  return s;
}

// Target: at most 5 ms a call.
void BM_KingdomDeadlinesResolve(benchmark::State& state) {
  const Sources s = busyDay();
  const QLocale locale(QLocale::French);
  for (auto _ : state) {
    const KingdomDeadlinesSnapshot deadlines = KingdomDeadlinesResolver::resolve(
        s.realm, s.profiles, QStringLiteral("p0"), s.realm.linearIssues, s.teams, QStringLiteral("Léa Martin"),
        s.identity, kNow, locale);
    benchmark::DoNotOptimize(deadlines.total());
  }
}
BENCHMARK(BM_KingdomDeadlinesResolve)->Unit(benchmark::kMillisecond);

}  // namespace

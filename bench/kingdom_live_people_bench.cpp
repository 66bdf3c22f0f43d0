#include <benchmark/benchmark.h>

#include "kingdom/live/kingdom_live_map_model.h"

namespace {

const QDateTime kBenchNow(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);

KingdomLiveMapModel::LinearPeopleInput linearTeam() {
  KingdomLiveMapModel::LinearPeopleInput input;
  const char* states[] = {"unstarted", "started", "started", "completed", "backlog"};
  const char* names[] = {"Todo", "In Progress", "In Review", "Done", "Backlog"};
  for (int m = 0; m < 200; ++m) {
    const QString id = QStringLiteral("member-%1").arg(m, 3, 10, QLatin1Char('0'));
    input.linearMembers.append({id, QStringLiteral("Membre %1").arg(m), QStringLiteral("Équipier %1").arg(m),
                                QStringLiteral("m%1@work.fr").arg(m)});
  }
  for (int t = 0; t < 500; ++t) {
    LinearIssue issue;
    issue.id = QStringLiteral("issue-%1").arg(t);
    issue.identifier = QStringLiteral("ENG-%1").arg(t);
    if (t % 17 != 0) issue.assigneeID = QStringLiteral("member-%1").arg((t * 7) % 60, 3, 10, QLatin1Char('0'));
    issue.teamName = t % 9 == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("Team %1").arg(t % 4));
    issue.stateType = QString::fromUtf8(states[t % 5]);
    issue.stateName = QString::fromUtf8(names[t % 5]);
    issue.updatedAt = kBenchNow.addSecs(-37 * t);
    input.linearTeamIssues.append(issue);
  }
  for (int a = 0; a < 12; ++a) {
    const QString assignee = QStringLiteral("member-%1").arg(a * 13, 3, 10, QLatin1Char('0'));
    input.linearDoneAnnouncements.append({QStringLiteral("linear-done|%1|x").arg(assignee), assignee,
                                          std::nullopt, QStringLiteral("Team 1"), 2, QStringLiteral("Livré"),
                                          kBenchNow.addSecs(-100 * a)});
  }
  input.speechCutoff = kBenchNow.addSecs(-900);
  input.spriteProfiles = {{QStringLiteral("Équipier 3"), std::nullopt, QStringLiteral("comic"),
                           QStringLiteral("gardien"), false}};
  return input;
}

KingdomLiveMapModel::FamilyProfilesInput household() {
  KingdomLiveMapModel::FamilyProfilesInput input;
  const char* names[] = {"Léa", "Tom", "Inès", "Max", "Lucie", "Noé"};
  for (int p = 0; p < 6; ++p)
    input.profiles.append({QStringLiteral("p%1").arg(p), QString::fromUtf8(names[p]), QString()});
  for (int t = 0; t < 300; ++t) {
    VaultSideQuest task;
    task.id = QString::number(t);
    task.sourceRel = QStringLiteral("Maison/Enfants/%1/tâches-%2.md").arg(QString::fromUtf8(names[t % 7 % 6]), task.id);
    input.vaultQuests.append(task);
  }
  for (int e = 0; e < 12; ++e) {
    input.activityEvents.append({QStringLiteral("e%1").arg(e), QStringLiteral("p%1").arg(e % 6),
                                 e % 4 == 0 ? VaultActivityKind::listItemRemoved : VaultActivityKind::taskCompleted,
                                 QStringLiteral("Vaisselle"), QStringLiteral("Fait"), kBenchNow.addSecs(-120 * e)});
  }
  input.speechCutoff = kBenchNow.addSecs(-900);
  return input;
}

// Everything the live map builds of its people at each recomputation.
// Target: 2 ms an iteration.
void BM_KingdomLivePeopleAndHousehold(benchmark::State& state) {
  const KingdomLiveMapModel::LinearPeopleInput team = linearTeam();
  const KingdomLiveMapModel::FamilyProfilesInput home = household();
  for (auto _ : state) {
    benchmark::DoNotOptimize(KingdomLiveMapModel::buildLinearPeople(team));
    benchmark::DoNotOptimize(KingdomLiveMapModel::buildFamilyProfiles(home));
  }
}
BENCHMARK(BM_KingdomLivePeopleAndHousehold)->Unit(benchmark::kMicrosecond);

}  // namespace

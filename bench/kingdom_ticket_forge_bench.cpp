#include <benchmark/benchmark.h>

#include "kingdom/forge/forge_placement.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/forge/testing/fake_forge_linear.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"

namespace {

// One layout pass of the ticket forge: 60 people holding 2,000 tickets in
// four teams and every column, some held by two people, the user targeted.
// Target: 3 ms an iteration.
void BM_KingdomTicketForgeLayoutPass(benchmark::State& state) {
  const char* types[] = {"unstarted", "started", "started", "completed", "backlog"};
  const char* names[] = {"Todo", "In Progress", "Code review", "Done", "Backlog"};
  const char* teams[] = {"Core", "Web", "Ops", "Mobile"};
  const QDateTime start(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc());
  QList<KingdomLivePerson> people;
  for (int p = 0; p < 60; ++p) {
    KingdomLivePerson person;
    person.id = QStringLiteral("member-%1").arg(p);
    person.name = QStringLiteral("Member %1").arg(60 - p);
    person.isCurrentUser = p == 7;
    person.forgeColumnID = QStringLiteral("active");
    people.append(person);
  }
  for (int t = 0; t < 2000; ++t) {
    LinearIssue issue;
    issue.id = QStringLiteral("issue-%1").arg(t);
    issue.identifier = QStringLiteral("ENG-%1").arg(t);
    issue.stateType = QString::fromLatin1(types[t % 5]);
    issue.stateName = QString::fromLatin1(names[(t / 5) % 5]);
    issue.teamName = QString::fromLatin1(teams[t % 4]);
    if (t % 9) issue.updatedAt = start.addSecs(-37 * t);
    people[t % 60].issues.append(issue);
    if (t % 25 == 0) people[(t + 1) % 60].issues.append(issue);
  }
  for (KingdomLivePerson& person : people) person.issueCount = person.issues.size();

  ManualClock clock(start, QTimeZone::utc());
  ManualScheduler scheduler(clock);
  FakeForgeLinear linear;
  RecordingUrlOpener opener;
  KingdomTicketForgeModel model({people, {}, QStringLiteral("member-7"), std::nullopt, std::nullopt, "W"}, linear,
                                scheduler, opener, {});
  const QSizeF view(1440, 900);
  for (auto _ : state) {
    const QList<KingdomLivePerson> visible = model.visiblePeople();
    benchmark::DoNotOptimize(ForgePlacement::spacedPersonPoints(visible, view));
    for (const ForgeTicketColumn column : allCases<ForgeTicketColumn>()) benchmark::DoNotOptimize(model.issues(column));
    benchmark::DoNotOptimize(model.boardSections());
    benchmark::DoNotOptimize(model.ticketColumnSnapshot());
  }
}

}  // namespace

BENCHMARK(BM_KingdomTicketForgeLayoutPass)->Unit(benchmark::kMicrosecond);

// The day's "no deadline past due" objective over a profile that has only a
// calendar folder, as khal and a phone write it. The
// deadlines realm lists what falls due within a day, meetings included; the
// objective waits only on what is already past due.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include "kingdom/core/testing/kingdom_app_over_folder.h"
#include "services/reminders/reminders_store.h"

namespace {

QByteArray vcalendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//PIMUTILS.ORG//NONSGML khal / icalendar //EN\r\n"
         "BEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\n"
         "BEGIN:STANDARD\r\nDTSTART:20241027T030000\r\nTZNAME:CET\r\nTZOFFSETFROM:+0200\r\n"
         "TZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
         "BEGIN:DAYLIGHT\r\nDTSTART:20250330T020000\r\nTZNAME:CEST\r\nTZOFFSETFROM:+0100\r\n"
         "TZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n" +
         body + "END:VCALENDAR\r\n";
}

// The bed's clock is Monday 17 March 2025, 10:00 in Paris. Two meetings
// ahead, as khal writes them: one this afternoon, one tomorrow morning.
const QByteArray kStandUp = vcalendarOf(
    "BEGIN:VEVENT\r\nSUMMARY:Point équipe\r\nDTSTART;TZID=Europe/Paris:20250317T140000\r\n"
    "DTEND;TZID=Europe/Paris:20250317T143000\r\nDTSTAMP:20250310T080000Z\r\n"
    "UID:Q2VTVL7M3ZP4E1XJ\r\nEND:VEVENT\r\n");
const QByteArray kCommittee = vcalendarOf(
    "BEGIN:VEVENT\r\nSUMMARY:Comité de pilotage\r\nDTSTART;TZID=Europe/Paris:20250318T090000\r\n"
    "DTEND;TZID=Europe/Paris:20250318T100000\r\nDTSTAMP:20250310T080000Z\r\n"
    "UID:H8R2KD1QWXN0B6TA\r\nEND:VEVENT\r\n");
// A to-do from a phone, due this evening: within the day, not yet past due.
const QByteArray kBread = vcalendarOf(
    "BEGIN:VTODO\r\nUID:8C1F4E2A-77B0-4B9E-9D0F-3A6E5C2B1D90\r\nDTSTAMP:20250316T183000Z\r\n"
    "CREATED:20250316T183000Z\r\nSUMMARY:Passer à la boulangerie\r\n"
    "DUE;TZID=Europe/Paris:20250317T190000\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n");
// A to-do from a phone, due at 08:00 this morning: two hours past due.
const QByteArray kInvoice = vcalendarOf(
    "BEGIN:VTODO\r\nUID:0E9B6C51-2F3A-4D8B-A1C7-5B4D3E2F1A06\r\nDTSTAMP:20250316T183000Z\r\n"
    "CREATED:20250316T183000Z\r\nSUMMARY:Envoyer la facture\r\n"
    "DUE;TZID=Europe/Paris:20250317T080000\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n");

struct KingdomDeadlineObjectiveTest : ::testing::Test, KingdomAppOverFolder {
  void SetUp() override {
    write(QStringLiteral("travail/displayname"), "Travail");
    write(QStringLiteral("travail/point.ics"), kStandUp);
    write(QStringLiteral("travail/comite.ics"), kCommittee);
    write(QStringLiteral("perso/displayname"), "Perso");
    write(QStringLiteral("perso/pain.ics"), kBread);
  }
  void TearDown() override { quit(); }

  qint64 xp() const { return app->character().payload()->totalXp; }
  WorldQuests::Objective deadlines() const {
    const std::optional<WorldQuests::Objective> found = objective(WorldQuests::ObjectiveKind::deadlineClear);
    EXPECT_TRUE(found) << "no deadline objective on the board";
    return found.value_or(WorldQuests::Objective{});
  }
  qsizetype receiptsOf(const QString& id) const {
    return app->character().payload()->worldQuestRewardReceiptIDs.count(id);
  }
  // Refreshes, a restart over the stored board and character, refreshes
  // again: nothing more is paid.
  void expectPaidOnce(const QString& receipt) {
    const qint64 paid = xp();
    refresh();
    launch();
    refresh();
    EXPECT_EQ(xp(), paid);
    EXPECT_EQ(receiptsOf(receipt), 1);
  }
};

const QString kDeadlineReceipt = QStringLiteral("wq:2025-03-17:deadlineClear");

}  // namespace

// Meetings ahead and a to-do due tonight are listed by the deadlines realm,
// yet none of them is past due: the objective is met at once and paid once,
// a restart over the stored board and character paying nothing more.
TEST_F(KingdomDeadlineObjectiveTest, MeetingsAheadLeaveNoDeadlinePastDue) {
  launch();
  ASSERT_FALSE(app->openings().isConfigured());
  const qint64 xp0 = xp();
  refresh();
  ASSERT_TRUE(coordinator->snapshot()->sourcesRead.allRead());
  // Both meetings start within a day, the to-do is due tonight.
  EXPECT_EQ(coordinator->snapshot()->spot(KingdomRealmID::deadlines).count, 3);
  EXPECT_EQ(coordinator->snapshot()->worldQuestPresent.overdueDeadlineCount, 0);
  const WorldQuests::Objective objective = deadlines();
  EXPECT_TRUE(objective.completed);
  EXPECT_TRUE(objective.credited);
  EXPECT_EQ(receiptsOf(kDeadlineReceipt), 1);
  EXPECT_GE(xp(), xp0 + objective.xpReward);
  expectPaidOnce(kDeadlineReceipt);
  EXPECT_TRUE(deadlines().credited);
}

// A to-do two hours past due keeps the objective open, through refreshes and
// a restart; ticked in the app, it is done and the objective pays, once.
TEST_F(KingdomDeadlineObjectiveTest, ATaskPastDueKeepsTheObjectiveOpenUntilItIsDone) {
  write(QStringLiteral("perso/facture.ics"), kInvoice);
  launch();
  refresh();
  ASSERT_TRUE(coordinator->snapshot()->sourcesRead.allRead());
  EXPECT_EQ(coordinator->snapshot()->worldQuestPresent.overdueDeadlineCount, 1);
  const qint64 owed = xp();
  for (int run = 0; run < 2; ++run) {
    if (run > 0) launch();
    refresh();
    const WorldQuests::Objective open = deadlines();
    EXPECT_FALSE(open.completed);
    EXPECT_FALSE(open.credited);
    EXPECT_EQ(receiptsOf(kDeadlineReceipt), 0);
    EXPECT_EQ(xp(), owed);
  }

  const QList<SideQuest> todos = app->reminders().sideQuests();
  const auto invoice = std::find_if(todos.cbegin(), todos.cend(), [](const SideQuest& q) {
    return q.title == QStringLiteral("Envoyer la facture");
  });
  ASSERT_NE(invoice, todos.cend());
  bool done = false;
  [&, quest = *invoice]() -> QCoro::Task<> {
    co_await app->reminders().complete(quest, app->character());
    done = true;
  }();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  refresh();
  EXPECT_EQ(coordinator->snapshot()->worldQuestPresent.overdueDeadlineCount, 0);
  const WorldQuests::Objective cleared = deadlines();
  EXPECT_TRUE(cleared.completed);
  EXPECT_TRUE(cleared.credited);
  EXPECT_EQ(receiptsOf(kDeadlineReceipt), 1);
  EXPECT_GE(xp(), owed + cleared.xpReward);
  expectPaidOnce(kDeadlineReceipt);
}

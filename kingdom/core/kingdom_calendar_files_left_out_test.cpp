// What the kingdom pays while files of the calendar folder cannot be read:
// the event or to-do they hold is missing from what the app reads, not
// answered, passed or done.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "data/own_addresses.h"
#include "kingdom/core/testing/kingdom_app_over_folder.h"
#include "kingdom/stores/testing/campaign_records.h"
#include "rules/kingdom/world_quest_evaluation.h"
#include "services/reminders/reminders_store.h"

namespace {

QByteArray calendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//test//FR\r\n" + body + "END:VCALENDAR\r\n";
}

// "Revue budget" today (Monday 17 March 2025) 11:00-11:30 in Paris, an hour
// after the bed's clock: Dora invites the user, who has not answered yet.
const QByteArray kInvitation = calendarOf(
    "BEGIN:VEVENT\r\nUID:revue-budget\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Revue budget\r\n"
    "DTSTART:20250317T100000Z\r\nDTEND:20250317T103000Z\r\n"
    "ORGANIZER;CN=Dora Vidal:mailto:dora@ailleurs.fr\r\n"
    "ATTENDEE;CN=Moi;PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mailto:moi@exemple.fr\r\n"
    "ATTENDEE;CN=Dora Vidal;PARTSTAT=ACCEPTED:mailto:dora@ailleurs.fr\r\nEND:VEVENT\r\n");

// "Vaccin de Léa", due yesterday: overdue.
const QByteArray kVaccine = calendarOf(
    "BEGIN:VTODO\r\nUID:vaccin-lea\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Vaccin de Léa\r\n"
    "DUE;VALUE=DATE:20250316\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n");

const QString kReview = QStringLiteral("travail/revue.ics");
const QString kVaccineFile = QStringLiteral("famille/vaccin.ics");

struct KingdomCalendarFilesLeftOutTest : ::testing::Test, KingdomAppOverFolder {
  // How a file of the folder stops being readable, each mended afterwards.
  struct Breakage {
    const char* name;
    std::function<void(const QString& relative, const QByteArray& whole)> apply;
  };
  const QList<Breakage> breakages{
      {"cut short by a sync",
       [this](const QString& relative, const QByteArray& whole) {
         write(relative, whole.left(whole.size() / 2));
       }},
      // The store keeps what it read of a file it can no longer open: this
      // one is read afresh, its index gone (made for another zone database).
      {"made unreadable (mode 000) while the app was closed",
       [this](const QString& relative, const QByteArray&) {
         quit();
         ASSERT_TRUE(QFile::setPermissions(path(relative), {}));
         ASSERT_TRUE(QDir(indexFolder()).removeRecursively());
         launch();
       }},
  };

  void SetUp() override {
    prefs.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey), QStringLiteral("moi@exemple.fr"));
    write(QStringLiteral("travail/displayname"), "Travail");
    write(QStringLiteral("famille/displayname"), "Famille");
  }
  void TearDown() override { quit(); }

  void mend(const QString& relative, const QByteArray& whole) const {
    QFile::setPermissions(path(relative), QFile::ReadOwner | QFile::WriteOwner);
    write(relative, whole);
  }

  qint64 xp() const { return app->character().payload()->totalXp; }
  qint64 gold() const { return app->character().payload()->gold; }
  QStringList titles() const {
    QStringList out;
    for (const Quest& quest : app->questStore().quests()) out.append(quest.rawTitle);
    return out;
  }
  // What a refresh leaves as it was, when nothing the user did happened.
  struct Standing {
    qint64 xp = 0;
    qint64 gold = 0;
    std::optional<WorldQuests::DailyBoard> board;
    QList<Campaigns::Campaign> campaigns;
    std::optional<WeeklyBoss::Boss> boss;
  };
  Standing standing() const {
    return {xp(), gold(), worldQuests->board(), campaigns->campaigns(), weeklyBoss->boss()};
  }
  void expectStill(const Standing& before) const {
    EXPECT_EQ(xp(), before.xp);
    EXPECT_EQ(gold(), before.gold);
    EXPECT_EQ(worldQuests->board(), before.board);
    EXPECT_EQ(campaigns->campaigns(), before.campaigns);
    EXPECT_EQ(weeklyBoss->boss(), before.boss);
  }
};

}  // namespace

// The review the user is invited to anchors a campaign's chapter and the
// day's invitations objective. While its file cannot be read the window
// lacks it, yet it is neither passed nor answered: nothing is paid, also
// after a restart; mended, it is back, still owed. Deleted for real, the
// folder reading clean, the chapter and the objective are won as always.
TEST_F(KingdomCalendarFilesLeftOutTest, AnEventWhoseFileCannotBeReadIsNeitherPassedNorAnswered) {
  write(kReview, kInvitation);
  launch();
  ASSERT_TRUE(campaigns->createCampaign(
      campaign_records::campaign(
          QStringLiteral("revues"),
          {campaign_records::chapter(QStringLiteral("a"),
                                     Campaigns::Anchor::calendar(QStringLiteral("travail")), {}, 1),
           campaign_records::manual(QStringLiteral("m"))}),
      clock.now()));
  refresh();
  ASSERT_EQ(titles(), QStringList{QStringLiteral("Revue budget")});
  ASSERT_EQ(campaigns->activeCalendarBaselineIDs().size(), 1);
  const std::optional<WorldQuests::Objective> owing = objective(WorldQuests::ObjectiveKind::invitations);
  ASSERT_TRUE(owing);
  ASSERT_FALSE(owing->completed);
  const Standing owed = standing();

  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.name);
    breakage.apply(kReview, kInvitation);
    // Also at the next start, which reads the file again.
    for (int run = 0; run < 2; ++run) {
      if (run > 0) launch();
      refresh();
      // The user's agenda, told to have files left out: not the demo day.
      EXPECT_EQ(app->questStore().source(), QuestSource::agenda);
      EXPECT_TRUE(app->questStore().calendarNotice());
      EXPECT_EQ(coordinator->snapshot()->sourcesRead.calendar, SourceReadState::unreadable);
      expectStill(owed);
    }

    mend(kReview, kInvitation);
    refresh();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Revue budget")});
    EXPECT_FALSE(app->questStore().calendarNotice());
    expectStill(owed);
  }

  ASSERT_TRUE(QFile::remove(path(kReview)));
  refresh();
  EXPECT_FALSE(titles().contains(QStringLiteral("Revue budget")));
  EXPECT_EQ(coordinator->snapshot()->sourcesRead.calendar, SourceReadState::read);
  const Campaigns::Chapter chapter = campaigns->campaigns().first().chapters.first();
  EXPECT_TRUE(chapter.completed && chapter.credited);
  // The review was the day's one invitation; the rest of the board, the
  // meeting ahead being no deadline past due, was paid before.
  const std::optional<WorldQuests::Objective> answered = objective(WorldQuests::ObjectiveKind::invitations);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(answered->credited);
  ASSERT_TRUE(worldQuests->board()->chestCredited);
  const WorldQuests::Reward chest = WorldQuests::chestReward(*worldQuests->board());
  EXPECT_EQ(xp(), owed.xp + chapter.xpReward + answered->xpReward + chest.xp);
  EXPECT_EQ(gold(), owed.gold + chapter.goldReward + answered->goldReward + chest.gold);
}

// The overdue to-do holds the day's "no reminder overdue" objective and the
// week's boss. While its file cannot be read the reminders lack it, yet it
// is not done: neither the objective nor the boss is won; mended, it is
// overdue again. Deleted for real, both are won as always.
TEST_F(KingdomCalendarFilesLeftOutTest, AToDoWhoseFileCannotBeReadIsNotDone) {
  write(kVaccineFile, kVaccine);
  launch();
  refresh();
  ASSERT_EQ(app->reminders().sideQuests().size(), 1);
  const std::optional<WorldQuests::Objective> overdue =
      objective(WorldQuests::ObjectiveKind::remindersOverdue);
  ASSERT_TRUE(overdue);
  ASSERT_FALSE(overdue->completed);
  ASSERT_TRUE(weeklyBoss->boss());
  ASSERT_EQ(weeklyBoss->boss()->objectives.size(), 1);
  ASSERT_FALSE(weeklyBoss->boss()->objectives.first().completed);
  const Standing owed = standing();

  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.name);
    breakage.apply(kVaccineFile, kVaccine);
    for (int run = 0; run < 2; ++run) {
      if (run > 0) launch();
      refresh();
      EXPECT_EQ(app->reminders().readState(), SourceReadState::unreadable);
      expectStill(owed);
    }

    mend(kVaccineFile, kVaccine);
    refresh();
    EXPECT_EQ(app->reminders().sideQuests().size(), 1);
    EXPECT_EQ(app->reminders().readState(), SourceReadState::read);
    expectStill(owed);
  }

  ASSERT_TRUE(QFile::remove(path(kVaccineFile)));
  refresh();
  EXPECT_TRUE(app->reminders().sideQuests().isEmpty());
  const std::optional<WorldQuests::Objective> cleared =
      objective(WorldQuests::ObjectiveKind::remindersOverdue);
  ASSERT_TRUE(cleared);
  EXPECT_TRUE(cleared->completed && cleared->credited);
  EXPECT_TRUE(weeklyBoss->boss()->finalCredited);
  EXPECT_FALSE(app->character().payload()->weeklyBossRewardReceiptIDs.isEmpty());
  EXPECT_GT(xp(), owed.xp + cleared->xpReward);
}

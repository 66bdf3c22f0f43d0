// What the "Voyage du jour" card announces for its main quest is what its
// button pays: the day's candidates built from the application's own stores,
// each shown on the card, then finished through the store that pays it.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include "kingdom/core/kingdom_journey_candidates.h"
#include "kingdom/journey/kingdom_journey_tracker_model.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "rules/core/loc.h"
#include "services/reminders/reminders_store.h"

namespace {

struct KingdomJourneyRewardsTest : ::testing::Test, KingdomAppTestBed {
  const Loc::LanguageScope french{QStringLiteral("fr")};

  StoreReminder toDo(const QString& file, const QString& title, int dayOffset, int priority) const {
    StoreReminder made = overdueToDo();
    made.identifier = QStringLiteral("famille/") + file;
    made.title = title;
    made.priority = priority;
    made.due = QDateTime(clock.now().toTimeZone(clock.timeZone()).date().addDays(dayOffset), QTime(0, 0),
                         clock.timeZone());
    return made;
  }
  qint64 xp() const { return app->character().payload()->totalXp; }
  qint64 gold() const { return app->character().payload()->gold; }
};

}  // namespace

TEST_F(KingdomJourneyRewardsTest, WhatTheCardAnnouncesIsWhatItsButtonPays) {
  const struct {
    const char* file;
    const char* title;
    int dayOffset;  // its due day from today: before today is late
    int priority;   // 0 none, 1 highest ... 9 lowest
    const char* announced;
  } cases[] = {
      {"vaccin.ics", "Prendre rendez-vous pour le vaccin", -1, 5, "+22 XP · +11 or"},
      {"impots.ics", "Déclarer les impôts", -3, 1, "+30 XP · +15 or"},
      {"plantes.ics", "Arroser les plantes", -1, 0, "+15 XP · +8 or"},
      {"formulaire.ics", "Renvoyer le formulaire", 0, 0, "+15 XP · +8 or"},
      {"pharmacie.ics", "Passer à la pharmacie", 0, 4, "+30 XP · +15 or"},
  };
  QList<StoreReminder> reminders;
  for (const auto& c : cases)
    reminders << toDo(QString::fromLatin1(c.file), QString::fromUtf8(c.title), c.dayOffset, c.priority);
  calendars.setReminders(reminders);
  startApp();
  QCoro::waitFor(app->reminders().refresh(false));
  const KingdomStoreAccess access({app->questStore(), app->reminders(), app->vault(), app->linearAuth(),
                                   app->connected().todoist(), app->pipeline(), app->guild()});
  const KingdomRealmSnapshot snap = KingdomRealmSnapshot::build(
      access.collect({}, {}, app->identity().identity(), clock.now(), clock.timeZone()));
  const QList<Journey::Candidate> candidates =
      KingdomJourneyCandidates::build(snap, {}, clock.now(), clock.timeZone());
  MemoryPreferences cardPrefs;

  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const QString id = QStringLiteral("famille/") + QString::fromLatin1(c.file);
    const auto candidate = std::find_if(
        candidates.cbegin(), candidates.cend(),
        [&](const Journey::Candidate& made) { return made.id == QStringLiteral("reminder:") + id; });
    ASSERT_NE(candidate, candidates.cend());
    const KingdomJourneyTrackerModel card(cardPrefs, {*candidate, false, candidates, {}, std::nullopt}, {});
    ASSERT_TRUE(KingdomJourneyTrackerModel::completes(*candidate));
    EXPECT_EQ(card.rewardLine(), QString::fromUtf8(c.announced));

    const auto quest = std::find_if(snap.reminders.cbegin(), snap.reminders.cend(),
                                    [&](const SideQuest& reminder) { return reminder.id == id; });
    ASSERT_NE(quest, snap.reminders.cend());
    const qint64 xp0 = xp(), gold0 = gold();
    bool done = false;
    [&]() -> QCoro::Task<> {
      co_await app->reminders().complete(*quest, app->character());
      done = true;
    }();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(xp() - xp0, candidate->xpReward);
    EXPECT_EQ(gold() - gold0, candidate->goldReward);
  }

  // A ticket goes to the forge and an invitation to the calendar: neither
  // button pays, and the card announces nothing for them.
  for (const Journey::CandidateKind kind :
       {Journey::CandidateKind::ticketInProgress, Journey::CandidateKind::backlogTicket,
        Journey::CandidateKind::invitation}) {
    KingdomRealmSnapshot offers;
    LinearIssue ticket;
    ticket.id = QStringLiteral("ENG-7");
    ticket.title = QStringLiteral("Corriger l'export");
    offers.linearIssues = {ticket};
    Quest invitation;
    invitation.id = QStringLiteral("quest_revue");
    invitation.rawTitle = QStringLiteral("Revue");
    invitation.startDate = Instant::fromDateTime(clock.now().addSecs(3600));
    offers.quests = {invitation};
    if (kind == Journey::CandidateKind::ticketInProgress)
      offers.worldQuestCandidates.inProgressTicketIDs = {ticket.id};
    if (kind == Journey::CandidateKind::backlogTicket)
      offers.worldQuestCandidates.backlogTicketIDs = {ticket.id};
    if (kind == Journey::CandidateKind::invitation)
      offers.worldQuestCandidates.pendingInviteIDs = {invitation.id};
    const QList<Journey::Candidate> made =
        KingdomJourneyCandidates::build(offers, {}, clock.now(), clock.timeZone());
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().kind, kind);
    EXPECT_FALSE(KingdomJourneyTrackerModel::completes(made.first()));
    const KingdomJourneyTrackerModel card(cardPrefs, {made.first(), false, made, {}, std::nullopt}, {});
    EXPECT_EQ(card.rewardLine(), QString());
    EXPECT_FALSE(
        KingdomJourneyTrackerModel::mainAccessibilityLabel(made.first()).contains(QStringLiteral("XP")));
  }
}

/*
 * Runs the store over a fake calendar, clock and notifier, and checks which invitation notices are
 * posted, what they contain and which keys are remembered. A test adds events with `invite()`,
 * calls `open()` once to wire the services and build the store, then loads the week, which
 * triggers an announcing pass. `reload()` hands over the enlarged event list and triggers another
 * pass on the same store. Tests interested in the notices themselves set the primed preference
 * first, because an unprimed store posts nothing on its first pass.
 */
#include <gtest/gtest.h>

#include "data/fake_google_calendar_rsvp_client.h"
#include "data/invite_rsvp_service.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/calendar/display_preferences.h"
#include "rules/quest/invite_rsvp_lore.h"

namespace {

// These repeat the literals of the store's own file, where they are local to an anonymous
// namespace; both places must change together.
const QString kSeen = QStringLiteral("invite-notice.seen.v1");
const QString kPrimed = QStringLiteral("invite-notice.primed.v1");

// Holds what must outlive the store: the fake client and the answer service are reached through it
// by reference or raw pointer.
struct InvitationNoticesTest : ::testing::Test {
  QuestStoreFixture f;
  FakeGoogleCalendarRSVPClient google;
  std::unique_ptr<InviteRSVPService> answers;
  QList<StoreEvent> events;

  InvitationNoticesTest() {
    // The same address as the attendee that `invite()` adds, which ties those events to the user.
    f.preferences.set(QStringLiteral("kingdom.identity.emailAliases"), QStringLiteral("me@example.com"));
  }
  // The store is handed `answers`, which goes before the fixture does: the
  // store, and whatever it still has queued, go first.
  ~InvitationNoticesTest() override {
    // A test that never called `open()` has no store to wind down.
    if (!f.store) return;
    // Queued work is run while the service it may use still exists; only then is the store
    // dropped.
    f.idle();
    f.store.reset();
  }

  // An event of "work" (Monday 17 March, Paris), the user asked to answer.
  StoreEvent& invite(const char* id, const char* start, const char* end,
                     ParticipantStatus status = ParticipantStatus::pending) {
    StoreEvent e = storeEvent(QString::fromLatin1(id), QStringLiteral("Revue"), start, end);
    e.attendees = {
        {QStringLiteral("Moi"), QStringLiteral("mailto:me@example.com"), ParticipantRole::required, status}};
    events.append(e);
    // The reference points into `events` and is good only until the next `invite()`, so a caller
    // changes the event at once, as the read-only case does with its calendar.
    return events.last();
  }
  // The service has to exist and `wire` has to be set before `make()`, which builds the store from
  // them.
  QuestStore& open() {
    f.calendars->setEvents(events);
    answers =
        std::make_unique<InviteRSVPService>(google, f.preferences, f.clock, *f.calendars, f.integrations);
    f.wire = [this](QuestStore::Services& services) { services.invitationAnswers = answers.get(); };
    return f.make();
  }
  // The calendar gets the whole list again, earlier events included, so the pass must tell the new
  // ones by their keys.
  void reload() {
    f.calendars->setEvents(events);
    f.loadWeek();
  }
  QSet<QString> seen() const {
    const QStringList list = f.preferences.stringListValue(kSeen).value_or(QStringList());
    return {list.cbegin(), list.cend()};
  }
  QStringList postedIds() const {
    QStringList out;
    for (const NotificationRequest& n : f.notifier.posted) out.append(n.identifier);
    return out;
  }
  // Builds the expected key independently of `inviteKey`, from the id and the start in whole
  // seconds.
  static QString key(const char* id, const char* start) {
    return QString::fromLatin1(id) + u'|' + QString::number(at(start).toSecsSinceEpoch());
  }
};

TEST_F(InvitationNoticesTest, TheFirstPassOnlyRecordsThenEachNewOccurrenceIsAnnouncedOnce) {
  invite("a", "2025-03-17T14:00:00+01:00", "2025-03-17T15:00:00+01:00");
  invite("b", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
  invite("c", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00");
  open();
  f.loadWeek();
  // Three invitations are pending, yet none is posted, as the store was not primed when the pass
  // began.
  EXPECT_TRUE(f.notifier.posted.isEmpty());
  EXPECT_EQ(seen().size(), 3);
  EXPECT_EQ(f.preferences.boolValue(kPrimed), true);

  invite("d", "2025-03-20T09:00:00+01:00", "2025-03-20T10:00:00+01:00");
  reload();
  // The first three keys were recorded by the first pass, so "d" alone is fresh.
  EXPECT_EQ(postedIds(), QStringList{QStringLiteral("invite_") + key("d", "2025-03-20T09:00:00+01:00")});
  reload();
  EXPECT_EQ(f.notifier.posted.size(), 1) << "a seen key is never announced again";
}

TEST_F(InvitationNoticesTest, PendingMeansUnansweredAndNotYetEnded) {
  // The clock stands at 10:00 in Paris, which makes this end equal to now and tests the strict
  // comparison.
  invite("ended", "2025-03-17T09:00:00+01:00", "2025-03-17T10:00:00+01:00");  // ends now
  invite("running", "2025-03-17T09:00:00+01:00", "2025-03-17T11:00:00+01:00");
  invite("answered", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00", ParticipantStatus::accepted);
  open();
  f.loadWeek();
  // Exactly one purge for one load, so the set checked next is that of the only pass.
  ASSERT_EQ(f.notifier.purgedKeys.size(), 1);
  EXPECT_EQ(f.notifier.purgedKeys.first(), QSet<QString>{key("running", "2025-03-17T09:00:00+01:00")});
}

TEST_F(InvitationNoticesTest, ANoticeShowsTheQuestAndOffersButtonsOnlyWhenTheAnswerCanGo) {
  // Primed by hand, so that the very first load announces.
  f.preferences.set(kPrimed, true);
  invite("writable", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
  invite("readonly", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00").calendarId =
      QStringLiteral("shared");
  // The last argument sets "shared" apart from "work": its events can't be written, so an answer
  // has no file to go to.
  f.calendars->setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail")),
                             calendarNamed(QStringLiteral("shared"), QStringLiteral("Partagé"), false)});
  QuestStore& store = open();
  f.loadWeek();
  ASSERT_EQ(f.notifier.posted.size(), 2);
  const InviteRSVPLore::Strings lore = InviteRSVPLore::strings(store.syncedMode());
  for (const NotificationRequest& notice : f.notifier.posted) {
    const QString id = notice.payload.value(QStringLiteral("questId")).toString();
    SCOPED_TRACE(id.toStdString());
    // The notice is matched to its quest through the payload, so the expected texts come from the
    // quest the store really built.
    const auto quest = std::find_if(store.quests().cbegin(), store.quests().cend(),
                                    [&](const Quest& q) { return q.id == id; });
    ASSERT_NE(quest, store.quests().cend());
    EXPECT_EQ(notice.title, lore.noticeTitle);
    EXPECT_EQ(notice.subtitle, quest->emoji + u' ' + quest->name);
    // The spaces inside the guillemets are no-break ones, written as escapes because they look
    // like plain spaces.
    EXPECT_TRUE(notice.body.startsWith(lore.noticeBody + QStringLiteral(" «\u00A0Revue\u00A0» · ")))
        << notice.body.toStdString();
    EXPECT_TRUE(notice.body.endsWith(QStringLiteral(". +%1 XP en jeu.").arg(quest->baseXp)));
    // No Google target is known for these events, so the payload must carry only the event's uid.
    EXPECT_FALSE(notice.payload.contains(QStringLiteral("googleCalendarId")));
    // Dropping the first six characters of the quest id leaves the event id, and the uid is that
    // id followed by "@test".
    EXPECT_EQ(notice.payload.value(QStringLiteral("externalId")).toString(),
              id.mid(6) + QStringLiteral("@test"));
    EXPECT_FALSE(notice.fireAt);
  }
  // The notices come in the order the events were added: "writable" first, then "readonly".
  EXPECT_EQ(f.notifier.posted.at(0).category, QStringLiteral("QUEST_INVITE")) << "answered in its own file";
  EXPECT_TRUE(f.notifier.posted.at(1).category.isEmpty()) << "nobody can take the answer";
}

// Where the user asked for real titles, the notice's headline names the
// event by its own title, as the calendars do.
TEST_F(InvitationNoticesTest, TheHeadlineNamesTheEventAsTheCalendarsDo) {
  f.preferences.set(kPrimed, true);
  f.preferences.set(calendarTitleModeKey(), QStringLiteral("real"));
  invite("d", "2025-03-20T09:00:00+01:00", "2025-03-20T10:00:00+01:00");
  QuestStore& store = open();
  f.loadWeek();
  ASSERT_EQ(f.notifier.posted.size(), 1);
  const Quest& quest = store.quests().first();
  // The emoji stays in front; only the name after it changes from the quest's to the event's own.
  EXPECT_EQ(f.notifier.posted.first().subtitle, quest.emoji + QStringLiteral(" Revue"));
}

TEST_F(InvitationNoticesTest, AnAnsweredOrUnpostableInvitationCountsAsSeen) {
  f.preferences.set(kPrimed, true);
  invite("answered", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
  invite("other", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00");
  // An answer stored under uid and start in seconds, the form `respondedKey` is looked up in,
  // marks the first event as answered.
  f.preferences.set(QString::fromLatin1(InviteRSVPService::kRespondedKey),
                    QVariantMap{{QStringLiteral("answered@test|") +
                                     QString::number(at("2025-03-18T09:00:00+01:00").toSecsSinceEpoch()),
                                 QStringLiteral("accepted")}});
  // Two different reasons for silence are tested at once: one event is answered, the other has no
  // centre to be posted to.
  f.notifier.centre = false;
  open();
  f.loadWeek();
  EXPECT_TRUE(f.notifier.posted.isEmpty());
  EXPECT_EQ(seen().size(), 2);
  f.notifier.centre = true;
  invite("new", "2025-03-20T09:00:00+01:00", "2025-03-20T10:00:00+01:00");
  reload();
  // With the centre back, "other" stays silent because its key was recorded while it could not be
  // posted.
  EXPECT_EQ(postedIds(), QStringList{QStringLiteral("invite_") + key("new", "2025-03-20T09:00:00+01:00")});
}

TEST_F(InvitationNoticesTest, SeenKeysLastSevenDays) {
  const qint64 now = f.clock.now().toSecsSinceEpoch();
  // One key for each case: a start long past, an id containing "|", a key without a number, a
  // start exactly seven days back, and one six days back. Only the second and the last survive.
  f.preferences.set(kSeen,
                    QStringList{QStringLiteral("old|100"), QStringLiteral("a|b|%1").arg(now),
                                QStringLiteral("no-number"), QStringLiteral("week|%1").arg(now - 7 * 86400),
                                QStringLiteral("day|%1").arg(now - 6 * 86400)});
  // Already accepted, so this event adds no key and the list shows the pruning alone.
  invite("answered", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00", ParticipantStatus::accepted);
  open();
  f.loadWeek();
  // The purge ran although no invitation was pending.
  EXPECT_EQ(f.notifier.purgedKeys.size(), 1);
  EXPECT_EQ(f.preferences.boolValue(kPrimed), true);
  EXPECT_EQ(seen(), (QSet<QString>{QStringLiteral("a|b|%1").arg(now),
                                   QStringLiteral("day|%1").arg(now - 6 * 86400)}));
  EXPECT_EQ(QuestStore::inviteKey(
                DayEvent{.id = QStringLiteral("ABC"), .startDate = Instant::fromUnixSeconds(86400.5)}),
            QStringLiteral("ABC|86400"));
  // A negative start tells truncation from rounding down, which would give -2.
  EXPECT_EQ(QuestStore::inviteKey(
                DayEvent{.id = QStringLiteral("ABC"), .startDate = Instant::fromUnixSeconds(-1.5)}),
            QStringLiteral("ABC|-1"));
}

}  // namespace

/*
 * Checks how QuestStore sends invitations, records them and follows the answers, with a fake relay
 * standing in for the network. InvitingStore owns the relay and the registry and hands the store
 * pointers to both, so a test can change the relay's settings or seed records on either side of
 * make(). A test then creates, edits, refreshes or polls through the store, waits for the
 * coroutine, and reads the outcome from the toast, the relay's sent and fetched lists, the
 * registry and the notifier. Anything that depends on delays is driven by advancing the fixture's
 * scheduler, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <QCoroFuture>

#include "data/invite_registry.h"
#include "data/testing/fake_invitation_relay.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/paths/temporary_app_folders.h"
#include "rules/core/loc.h"

namespace {

// Compared word for word with the toast, in French: tests that open no LanguageScope expect the
// French texts.
const QString kNoRelay = QStringLiteral(
    "Invitation non envoyée. Les invitations par e-mail ne sont pas disponibles dans cette version.");
const QString kNoOrganizer = QStringLiteral(
    "Invitation non envoyée\u00A0: renseigne ton e-mail dans la section «\u00A0INVITATIONS\u00A0» du panneau (touche \\).");

CalendarInvitee person(const char* email, std::optional<QString> name = std::nullopt) {
  return {QString::fromUtf8(email), name};
}

// The title and start matter beyond display: together they make the key
// "Revue|2025-03-18T09:00:00Z" under which the tests expect the record. Changing either one here
// means changing that key in the tests too.
EditedEvent review(QList<CalendarInvitee> invitees) {
  EditedEvent e;
  e.title = QStringLiteral("Revue");
  e.start = at("2025-03-18T09:00:00Z");
  e.durationMin = 30;
  e.reminderOffsets = QList<qint64>{};
  e.endDay = e.start;
  e.invitees = invitees;
  return e;
}

// Takes the task by value so that the coroutine owns it while suspended. The flag is written
// through a pointer, so it has to outlive the returned task; it stays false if the task ends with
// an exception.
QCoro::Task<> flagWhenDone(QCoro::Task<> task, bool* done) {
  co_await task;
  *done = true;
}

struct InvitingStore : QuestStoreFixture {
  // Declared before the registry, whose initializer uses it: members are built in the order of
  // their declaration.
  TemporaryAppFolders folders;
  std::unique_ptr<InviteRegistry> registry = std::make_unique<InviteRegistry>(folders, clock);
  FakeInvitationRelay relay;

  // Builds the store over whatever the calendar, preferences and registry hold at that moment.
  // Call it before any helper that goes through `store`.
  QuestStore& make() {
    // The user's own address: an attendee with it is the user.
    preferences.set(QStringLiteral("kingdom.identity.emailAliases"), QStringLiteral("moi@example.org"));
    QuestStore::Services services{*calendars, preferences, cloud, clock, scheduler, integrations, notifier};
    // Raw pointers: the fixture keeps ownership of both, and later changes to them are seen by the
    // store.
    services.invitations = registry.get();
    services.invitationRelay = &relay;
    store = std::make_unique<QuestStore>(services);
    return *store;
  }

  // The store over a calendar holding "Revue", Tuesday 18 March 09:00 UTC, loaded.
  void makeOverReview() {
    // The events are in place before the load, so the quest is there to be found as soon as this
    // returns.
    calendars->setEvents({storeEvent(QStringLiteral("work/revue.ics"), QStringLiteral("Revue"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T09:30:00Z")});
    make();
    loadWeek();
  }

  // Blocks in a nested event loop until the coroutine ends, so the toast, the mail and the record
  // can be checked on the next line.
  std::optional<QString> create(const EditedEvent& e) { return QCoro::waitFor(store->createEvent(e)); }

  // Looks among timed and all-day quests alike and returns a copy, which stays usable after the
  // store reloads.
  Quest questTitled(const QString& title) {
    for (const Quest& q : store->quests() + store->allDayQuests())
      if (q.rawTitle == title) return q;
    // A non-fatal failure, since ASSERT cannot be used in a function that returns a value; the
    // test goes on with a default quest.
    ADD_FAILURE() << "no quest " << title.toStdString();
    return {};
  }

  // A record as if sent earlier, fetched `fetchedSecondsAgo` ago when given.
  InviteRecord seed(const QString& uid, const QStringList& emails, const QList<RSVPEntry>& answers,
                    std::optional<qint64> fetchedSecondsAgo, std::optional<QString> title = std::nullopt) {
    // The record gets no event identifier, so it can be reached only through its title-and-start
    // key, which is the same for each call: seed one record per test. Its sequence starts at 0.
    QList<SentInvitee> sent;
    for (const QString& e : emails) sent.append({e, std::nullopt});
    registry->upsert(uid, QStringLiteral("tok") + uid, std::nullopt, title.value_or(QString()),
                     QStringLiteral("Revue|2025-03-18T09:00:00Z"), sent, 0);
    // Back-dates the fetch, which is what the throttles measure: 75 means last fetched 75 seconds
    // before the fixture's present. Without a fetch time the answers given are not stored at all.
    if (fetchedSecondsAgo) registry->applyRSVP(uid, answers, 0, clock.now().addSecs(-*fetchedSecondsAgo));
    return *registry->record(std::nullopt, QStringLiteral("Revue|2025-03-18T09:00:00Z"));
  }

  // Runs the task while virtual time moves a second at a time; the seconds
  // in which the calendar store was reset.
  QList<int> runSecondBySecond(QCoro::Task<> task, int seconds) {
    // Declared before the task that writes to it, so it is destroyed after it.
    bool done = false;
    QCoro::Task<> watched = flagWhenDone(std::move(task), &done);
    QList<int> resets;
    int seen = calendars->resetCount();
    // `seconds` is a ceiling: the loop ends as soon as the task does. Each turn moves time by one
    // second, so a reload due at 3 s is noted as 3.
    for (int t = 1; t <= seconds && !done; ++t) {
      scheduler.advance(std::chrono::seconds(1));
      // Several rounds, because one step of a load may hand its result to another through the
      // event loop; a single round could leave a reload to be counted in the next second.
      for (int i = 0; i < 5; ++i) {
        idle();
        QCoreApplication::processEvents();
      }
      // A load reads the calendar afresh too: one entry per second.
      if (seen < calendars->resetCount()) resets.append(t);
      seen = calendars->resetCount();
    }
    // Reaching the ceiling with the task still running is a failure, so a list cut short is not
    // mistaken for a full one.
    EXPECT_TRUE(done);
    return resets;
  }
};

RSVPEntry answer(const char* email, RSVPStatus status, std::optional<QString> name = std::nullopt) {
  return RSVPEntry{QString::fromUtf8(email), name, status};
}

TEST(QuestStoreInvitations, CreationSendsRecordsAndAnnounces) {
  // A line break followed by what reads as another mail header. One such address holds back the
  // whole mail, even for the valid invitee beside it, and the toast quotes it.
  const QString refused = QStringLiteral("a@b.c\r\nBCC:x@y.z");
  // `sent` counts mails handed to the relay, not people: three invitees still make one. `recorded`
  // is true even where nothing left, as with no organiser; only a list of blank addresses leaves
  // no record.
  const struct {
    const char* name;
    QList<CalendarInvitee> invitees;
    bool configured;
    std::optional<QString> failure;
    std::optional<QString> toast;
    int sent;
    bool recorded;
  } cases[] = {
      {"one",
       {person("ann@example.org")},
       true,
       {},
       QStringLiteral("Invitation envoyée à ann@example.org."),
       1,
       true},
      {"three",
       {person("ann@example.org"), person("bob@example.org", QStringLiteral("Bob")),
        person("cy@example.org")},
       true,
       {},
       QStringLiteral("Invitations envoyées à 3 personnes."),
       1,
       true},
      {"all blank", {person(""), person("  ")}, true, {}, std::nullopt, 0, false},
      {"no organiser", {person("ann@example.org")}, false, {}, kNoOrganizer, 0, true},
      {"relay refuses",
       {person("ann@example.org")},
       true,
       QStringLiteral("HTTP 500 — boom"),
       QStringLiteral("Échec de l'envoi de l'invitation\u00A0: HTTP 500 — boom"),
       1,
       true},
      {"address with a line break",
       {person("ann@example.org"), {refused, std::nullopt}},
       true,
       {},
       QStringLiteral("Échec de l'envoi de l'invitation\u00A0: ") + refused,
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InvitingStore f;
    f.make();
    // Done after make() and still effective, since the store reads the relay's settings when it
    // sends.
    if (!c.configured) f.relay.configured.organizerEmail.reset();
    f.relay.failure = c.failure;
    const std::optional<QString> id = f.create(review(c.invitees));
    ASSERT_TRUE(id);  // the event stays, whatever became of the mail
    EXPECT_EQ(f.store->inviteToast(), c.toast);
    EXPECT_EQ(f.relay.sent.size(), c.sent);
    // Drops the six characters of "quest_": "quest_work/conseil.ics" would give
    // "work/conseil.ics", the identifier the registry files records under. The fallback key is
    // left out so that only this identifier can match.
    const auto record = f.registry->record(id->mid(6), std::nullopt);
    EXPECT_EQ(record.has_value(), c.recorded);
    if (record) {
      EXPECT_EQ(record->fallbackKey, QStringLiteral("Revue|2025-03-18T09:00:00Z"));
    }
  }
}

// "Configure the server in Settings" sent users looking for a setting that
// does not exist: the text names what is missing and where it is set.
TEST(QuestStoreInvitations, AnInvitationThatCannotLeaveSaysWhatIsMissing) {
  const QUrl relay(QStringLiteral("https://relay.example.org/api/send-invite"));
  // The order of the checks shows in "nothing at all": with both relay and organiser missing, the
  // relay text wins, since entering an address would not help. An endpoint without a mail domain
  // counts as no relay.
  const struct {
    const char* name;
    std::optional<QUrl> endpoint;
    QString mailDomain;
    std::optional<QString> organizerEmail;
    QString french;
    const char* english;
  } cases[] = {
      {"no relay in the build", std::nullopt, QString(), QStringLiteral("moi@example.org"), kNoRelay,
       "Invitation not sent. Email invitations are not available in this version."},
      {"no reply domain", relay, QString(), QStringLiteral("moi@example.org"), kNoRelay,
       "Invitation not sent. Email invitations are not available in this version."},
      {"nothing at all", std::nullopt, QString(), std::nullopt, kNoRelay,
       "Invitation not sent. Email invitations are not available in this version."},
      {"no organiser address", relay, QStringLiteral("relay.example.org"), std::nullopt, kNoOrganizer,
       "Invitation not sent: enter your e-mail in the “INVITATIONS” section of the panel (\\ key)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* language : {"fr", "en"}) {
      // Opened before the store is made and alive until the toast is read, so the text is composed
      // in that language.
      Loc::LanguageScope scope(QString::fromLatin1(language));
      InvitingStore f;
      f.make();
      f.relay.configured = {c.endpoint, c.organizerEmail, std::nullopt, c.mailDomain};
      ASSERT_TRUE(f.create(review({person("ann@example.org")})));
      EXPECT_EQ(f.store->inviteToast(),
                QString(language) == QStringLiteral("fr") ? c.french : QString::fromUtf8(c.english));
      EXPECT_TRUE(f.relay.sent.isEmpty());
    }
  }
}

TEST(QuestStoreInvitations, ThePayloadCarriesTheEventAndEveryInvitee) {
  InvitingStore f;
  f.make();
  EditedEvent e = review({person("ann@example.org", QStringLiteral("Ann")), person("bob@example.org")});
  e.eventURL = QStringLiteral("https://docs.example.org/d/1");
  // An empty location must reach the payload as no location, checked below.
  e.location = QString();
  f.create(e);
  ASSERT_EQ(f.relay.sent.size(), 1);
  // A reference into the relay's list: it holds as long as nothing more is sent in this test.
  const InviteSender::SendPayload& p = f.relay.sent.first();
  const InviteRecord record = f.registry->allRecords().first();
  EXPECT_EQ(p.organizerEmail, QStringLiteral("moi@example.org"));
  EXPECT_EQ(p.subject, QStringLiteral("Invitation : Revue"));
  EXPECT_EQ(p.uid, record.uid);
  EXPECT_TRUE(p.uid.startsWith(QStringLiteral("olvo-")));
  EXPECT_EQ(p.token, record.token);
  EXPECT_EQ(p.token.size(), 10);
  // The label is in local time: 09:00 UTC is 10:00 in CET, one hour ahead in mid-March before
  // summer time begins, and 30 minutes later is 10:30.
  EXPECT_EQ(p.whenLabel, QStringLiteral("mardi 18 mars 2025, 10:00 – 10:30 (CET)"));
  EXPECT_FALSE(p.location);
  EXPECT_EQ(p.invitees,
            (QList<InviteSender::Recipient>{{QStringLiteral("ann@example.org"), QStringLiteral("Ann")},
                                            {QStringLiteral("bob@example.org"), std::nullopt}}));
  // iCalendar folds long lines with a line break and a space. They are joined again here, or a
  // searched text could be split in two; the parser below gets the folded form.
  const QString ics = QString(p.ics).remove(QStringLiteral("\r\n "));
  EXPECT_TRUE(ics.contains(QStringLiteral("METHOD:REQUEST")));
  EXPECT_TRUE(ics.contains(QStringLiteral("SENT-BY=\"mailto:moi@example.org\"")));
  // The address carries the record's token, which ties it to this one invitation, while the user's
  // own address appears as SENT-BY.
  EXPECT_TRUE(ics.contains(QStringLiteral(":mailto:rsvp+") + p.token + QStringLiteral("@relay.example.org")));
  EXPECT_TRUE(ics.contains(QStringLiteral("SEQUENCE:0")));
  // A calendar program reads it back.
  icalcomponent* read = icalparser_parse_string(p.ics.toUtf8().constData());
  // Fatal, because libical returns null for text it cannot parse and the next lines use the
  // result.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(icalcomponent_get_method(read), ICAL_METHOD_REQUEST);
  icalcomponent* vevent = icalcomponent_get_first_component(read, ICAL_VEVENT_COMPONENT);
  ASSERT_NE(vevent, nullptr);
  EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(vevent)), p.uid);
  // Frees the event inside it as well; `vevent` must be neither used nor freed after this.
  icalcomponent_free(read);
  // Only an event link: the description ends with it as a meeting line.
  EXPECT_TRUE(ics.contains(QStringLiteral("DESCRIPTION:Google Meet\u00A0: https://docs.example.org/d/1")));
}

TEST(QuestStoreInvitations, NotesGainTheMeetingLine) {
  const QUrl link(QStringLiteral("https://meet.example/abc"));
  // The notes are trimmed at both ends, then a blank line separates them from the link.
  EXPECT_EQ(QuestStore::notesAppendingMeetingURL(QStringLiteral("  Ordre du jour \n"), link),
            QStringLiteral("Ordre du jour\n\nGoogle Meet\u00A0: https://meet.example/abc"));
  // Appended even when the notes hold the link already.
  EXPECT_EQ(QuestStore::notesAppendingMeetingURL(QStringLiteral("https://meet.example/abc"), link),
            QStringLiteral("https://meet.example/abc\n\nGoogle Meet\u00A0: https://meet.example/abc"));
  EXPECT_EQ(QuestStore::notesAppendingMeetingURL(std::nullopt, link),
            QStringLiteral("Google Meet\u00A0: https://meet.example/abc"));
  // Blank notes without a link become no notes at all, not an empty string.
  EXPECT_EQ(QuestStore::notesAppendingMeetingURL(QStringLiteral(" \n"), std::nullopt), std::nullopt);
}

TEST(QuestStoreInvitations, AnEditMailsEveryoneOnlyWhenThePeopleChange) {
  InvitingStore f;
  f.make();
  // With the week loaded first, the event created next appears among the quests, where questTitled
  // looks for it.
  f.loadWeek();
  f.create(review({person("ann@example.org"), person("bob@example.org")}));
  const InviteRecord first = f.registry->allRecords().first();
  const Quest quest = f.questTitled(QStringLiteral("Revue"));

  const auto update = [&](QList<CalendarInvitee> invitees) {
    QCoro::waitFor(f.store->updateEvent(quest, review(invitees), EventSpan::thisEvent));
  };
  update({person("ann@example.org"), person("bob@example.org"), person("cy@example.org")});
  // The creation and this edit. Adding cy mails all three again, under the same uid and token, and
  // the one record is updated instead of a second being made.
  ASSERT_EQ(f.relay.sent.size(), 2);
  EXPECT_EQ(f.relay.sent.last().invitees.size(), 3);
  EXPECT_EQ(f.relay.sent.last().uid, first.uid);
  EXPECT_EQ(f.relay.sent.last().token, first.token);
  EXPECT_EQ(f.registry->allRecords().size(), 1);

  // Clears what the earlier mails announced, so a toast found afterwards could only come from the
  // next edit.
  f.store->setInviteToast(std::nullopt);
  update({person(" ANN@example.org"), person("cy@EXAMPLE.org "), person("bob@example.org")});
  EXPECT_EQ(f.relay.sent.size(), 2);
  EXPECT_EQ(f.store->inviteToast(), std::nullopt);
}

TEST(QuestStoreInvitations, AnEditFindsItsRecordByTitleAndStart) {
  InvitingStore f;
  f.makeOverReview();
  // Sent when the event had another identifier.
  f.registry->upsert(QStringLiteral("olvo-old"), QStringLiteral("tokenold01"),
                     QStringLiteral("gone/revue.ics"), QStringLiteral("Revue"),
                     QStringLiteral("Revue|2025-03-18T09:00:00Z"),
                     {{QStringLiteral("ann@example.org"), std::nullopt}}, 2);
  // This quest comes from "work/revue.ics" while the record names "gone/revue.ics", so only the
  // title-and-start key can join them.
  const Quest quest = f.questTitled(QStringLiteral("Revue"));
  QCoro::waitFor(f.store->updateEvent(quest, review({person("ann@example.org"), person("bob@example.org")}),
                                      EventSpan::thisEvent));
  ASSERT_EQ(f.relay.sent.size(), 1);
  EXPECT_EQ(f.relay.sent.first().uid, QStringLiteral("olvo-old"));
  // Looked up by the new identifier alone: the edit has moved the record to it, and later lookups
  // no longer need the key.
  const auto record = f.registry->record(QStringLiteral("work/revue.ics"), std::nullopt);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->uid, QStringLiteral("olvo-old"));
  // A mail that only adds people leaves the sequence as it was.
  EXPECT_EQ(record->sequence, 2);
  EXPECT_EQ(record->sentInvitees.size(), 2);
}

TEST(QuestStoreInvitations, RefreshesAndPollsKeepTheirThrottles) {
  // The three rows bracket the limits: an unforced refresh is held back at 30 s and allowed at 75
  // s, a poll is held back at 75 s and allowed at 100 s. A forced refresh goes through even at 30
  // s.
  const struct {
    const char* name;
    qint64 fetchedAgo;
    bool forced;
    bool unforced;
    bool polled;
  } cases[] = {
      {"30 s ago", 30, true, false, false},
      {"75 s ago", 75, true, true, false},
      {"100 s ago", 100, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each way gets its own store, because a fetch would renew the fetch time and hold back the
    // next.
    for (const int way : {0, 1, 2}) {
      InvitingStore f;
      f.makeOverReview();
      // Ann has no answer stored, so the poll still has someone to wait for and the age alone
      // decides.
      const InviteRecord r =
          f.seed(QStringLiteral("olvo-1"), {QStringLiteral("ann@example.org")}, {}, c.fetchedAgo);
      f.relay.answers.insert(r.uid, RSVPRecord{r.uid, 0, {}});
      int announced = 0;
      // Connected after the load and the seeding, so only the call under test is counted.
      QObject::connect(f.store.get(), &QuestStore::invitationsChanged, [&] { ++announced; });
      const Quest quest = f.questTitled(QStringLiteral("Revue"));
      bool expected = false;
      if (way == 0) {
        QCoro::waitFor(f.store->refreshRSVP(quest, true));
        expected = c.forced;
      } else if (way == 1) {
        QCoro::waitFor(f.store->refreshRSVP(quest, false));
        expected = c.unforced;
        // An unforced refresh that is held back stays silent.
        EXPECT_EQ(announced, expected ? 1 : 0);
      } else {
        QCoro::waitFor(f.store->pollAllRSVP());
        expected = c.polled;
        EXPECT_EQ(announced, 1);  // the poll always announces
      }
      EXPECT_EQ(f.relay.fetches.size(), expected ? 1 : 0) << way;
    }
  }
}

TEST(QuestStoreInvitations, EntriesPutAnswersFirstAndKeepWaitingInvitees) {
  InvitingStore f;
  f.makeOverReview();
  // Ann is invited second but has answered, so she comes first; her address matches despite its
  // capitals. Bob gets an entry made for him, with his address as it was typed. At 200 s the age
  // does not hold back the poll.
  f.seed(QStringLiteral("olvo-1"), {QStringLiteral("Bob@example.org"), QStringLiteral("ANN@Example.org")},
         {answer("ann@example.org", RSVPStatus::accepted)}, 200);
  const QList<RSVPEntry> entries = f.store->appInviteEntries(f.questTitled(QStringLiteral("Revue")));
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0], answer("ann@example.org", RSVPStatus::accepted));
  EXPECT_EQ(entries[1], answer("Bob@example.org", RSVPStatus::needsAction));
  // Bob has not answered: the record is still polled.
  QCoro::waitFor(f.store->pollAllRSVP());
  EXPECT_EQ(f.relay.fetches, QStringList{QStringLiteral("olvo-1")});
}

TEST(QuestStoreInvitations, EveryoneHeardIsPolledNoMoreButStillRefreshed) {
  InvitingStore f;
  f.makeOverReview();
  // Bob's stored entry says needsAction, yet he counts as heard: polling stops once each invitee
  // has an entry, whatever its status. The 500 s rule out the throttle as the reason for no fetch.
  f.seed(
      QStringLiteral("olvo-1"), {QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")},
      {answer("ann@example.org", RSVPStatus::tentative), answer("BOB@example.org", RSVPStatus::needsAction)},
      500);
  QCoro::waitFor(f.store->pollAllRSVP());
  EXPECT_TRUE(f.relay.fetches.isEmpty());
  QCoro::waitFor(f.store->refreshRSVP(f.questTitled(QStringLiteral("Revue")), true));
  EXPECT_EQ(f.relay.fetches.size(), 1);
}

TEST(QuestStoreInvitations, FetchedAnswersAreStoredAndChangesAnnounced) {
  using Answer = RecordingNotifier::Answer;
  const struct {
    const char* name;
    QList<RSVPEntry> stored;
    std::optional<QList<RSVPEntry>> fetched;  // none: the relay is down
    QList<Answer> notices;
  } cases[] = {
      {"same status",
       {answer("ann@x.org", RSVPStatus::accepted)},
       {{answer("ann@x.org", RSVPStatus::accepted)}},
       {}},
      {"accepted then declined",
       {answer("ann@x.org", RSVPStatus::accepted)},
       {{answer("Ann@X.org", RSVPStatus::declined, QStringLiteral("Ann"))}},
       {{QStringLiteral("Ann"), RSVPStatus::declined, QStringLiteral("Revue"),
         QStringLiteral("olvo-1_ann@x.org_declined")}}},
      {"back to no answer",
       {answer("ann@x.org", RSVPStatus::accepted)},
       {{answer("ann@x.org", RSVPStatus::needsAction)}},
       {}},
      {"first answer",
       {},
       {{answer("bob@x.org", RSVPStatus::tentative)}},
       {{QStringLiteral("bob@x.org"), RSVPStatus::tentative, QStringLiteral("Revue"),
         QStringLiteral("olvo-1_bob@x.org_tentative")}}},
      {"relay down", {answer("ann@x.org", RSVPStatus::accepted)}, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InvitingStore f;
    f.make();
    const InviteRecord before =
        f.seed(QStringLiteral("olvo-1"), {QStringLiteral("ann@x.org"), QStringLiteral("bob@x.org")}, c.stored,
               500, QStringLiteral("Revue"));
    // With no answer inserted, the fake relay plays the one that is down.
    if (c.fetched) f.relay.answers.insert(before.uid, RSVPRecord{before.uid, 3, *c.fetched});
    QCoro::waitFor(f.store->fetchAndApply(before, QStringLiteral("Revue")));
    EXPECT_EQ(f.notifier.answers, c.notices);
    const InviteRecord after = f.registry->allRecords().first();
    if (c.fetched) {
      // The fetched list replaces the stored one as it came, spelling and names included.
      EXPECT_EQ(after.rsvp, *c.fetched);
      EXPECT_EQ(after.lastFetched, f.clock.now());
      EXPECT_EQ(after.sequence, 3);
    } else {
      // A failed fetch changes nothing, the time of the last fetch included.
      EXPECT_EQ(after, before);
    }
  }
}

TEST(QuestStoreInvitations, TheFirstPollComesTwoMinutesAfterCreation) {
  InvitingStore f;
  // Seeded before make(), so the store starts with a record to follow. No week is loaded: the poll
  // works from the registry, not from the quests shown.
  f.seed(QStringLiteral("olvo-1"), {QStringLiteral("ann@x.org")}, {}, std::nullopt, QStringLiteral("Revue"));
  f.make();
  // One second short of 120, then the last one, to pin the delay from both sides.
  f.scheduler.advance(std::chrono::seconds(119));
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.relay.fetches.isEmpty());
  f.scheduler.advance(std::chrono::seconds(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(f.relay.fetches.size(), 1);
}

TEST(QuestStoreInvitations, AnAnsweredInvitationReloadsUntilTheAnswerShows) {
  StoreEvent invited = storeEvent(QStringLiteral("work/conseil.ics"), QStringLiteral("Conseil"),
                                  "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  // Copied before the attendee is added, so this version has nobody with a pending answer.
  StoreEvent answered = invited;
  EventParticipant me;
  // The address make() registers as the user's own, which is what makes the quest need a response.
  me.url = QStringLiteral("mailto:moi@example.org");
  me.status = ParticipantStatus::pending;
  invited.attendees = {me};
  {
    SCOPED_TRACE("never answered");
    InvitingStore f;
    f.calendars->setEvents({invited});
    f.make();
    f.loadWeek();
    const Quest quest = f.questTitled(QStringLiteral("Conseil"));
    ASSERT_TRUE(quest.needsResponse);
    // The waits between reloads are 1, 2, 3, 5, 8 and 13 seconds, which add up to 1, 3, 6, 11, 19
    // and 32. The ceiling of 40 leaves room to see that no seventh reload follows.
    EXPECT_EQ(f.runSecondBySecond(f.store->refreshAfterCalendarResponse(quest), 40),
              (QList<int>{1, 3, 6, 11, 19, 32}));
  }
  {
    SCOPED_TRACE("answered at the first reload");
    InvitingStore f;
    f.calendars->setEvents({invited});
    f.make();
    f.loadWeek();
    const Quest quest = f.questTitled(QStringLiteral("Conseil"));
    // Changed after the quest was taken, so the store still shows it as pending until the first
    // reload.
    f.calendars->setEvents({answered});
    EXPECT_EQ(f.runSecondBySecond(f.store->refreshAfterCalendarResponse(quest), 40), QList<int>{1});
  }
  {
    SCOPED_TRACE("nothing loaded");
    InvitingStore f;
    f.calendars->setEvents({invited});
    f.make();
    // Made by hand, as no load has produced one; the identifier is all that is filled in.
    Quest quest;
    quest.id = QStringLiteral("quest_work/conseil.ics");
    const int before = f.calendars->resetCount();
    EXPECT_EQ(f.runSecondBySecond(f.store->refreshAfterCalendarResponse(quest), 40),
              (QList<int>{1, 3, 6, 11, 19, 32}));
    // The list above notes a second once however many resets it holds; the total shows that each
    // try resets the calendar just once when no window is loaded.
    EXPECT_EQ(f.calendars->resetCount() - before, 6);
    EXPECT_TRUE(f.store->quests().isEmpty());
  }
}

}  // namespace

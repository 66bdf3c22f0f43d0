/*
 * Exercises the writes that go to Google and Outlook: moves, Meet creation, deletions that a
 * service carries out, and the cues played for writes. One fake backend stands behind the three
 * service interfaces and records what it is asked, while the fixture's fakes keep the local
 * writes, refreshes and cues. A test sets up its fakes, calls make() to build the store, usually
 * loads a week, then runs a coroutine to its end with QCoro::waitFor and compares the records.
 * Many tests are tables of cases that build a new fixture for each row, so no record carries over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/invite_registry.h"
#include "data/testing/fake_invitation_relay.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/paths/temporary_app_folders.h"

namespace {

using Cue = PeonVoicePlaying::Cue;

// The backend's calendar writes as a test sets them: each call kept, a
// failure thrown when one is set.
class FakeCalendarBackend : public GoogleCalendarTimeUpdating,
                            public GoogleCalendarMeetCreating,
                            public MicrosoftCalendarTimeUpdating {
 public:
  // One recorded move. Outlook moves leave calendarId and zone empty, since that call receives
  // neither.
  struct Move {
    QString calendarId;
    QString eventId;
    QDateTime start;
    QDateTime end;
    QByteArray zone;
  };
  QList<Move> moves;
  QList<GoogleCalendarMeetEventRequest> meets;
  // Applies to the three calls alike and stays set until a test clears it.
  std::optional<QString> failure;
  // Filled by position: the identifier comes first, and the last two values are the page of the
  // event and its Meet link. Tests change the links to cover answers without them.
  GoogleCalendarMeetEvent answer{QStringLiteral("g-new"),
                                 QStringLiteral("primary"),
                                 QStringLiteral("Réunion"),
                                 {},
                                 {},
                                 QUrl(QStringLiteral("https://calendar.example/g-new")),
                                 QUrl(QStringLiteral("https://meet.example/abc"))};

  // The Google form of the call, told from the Outlook one by its calendar and zone.
  QCoro::Task<> updateEventTime(QString calendarId, QString eventId, QDateTime start, QDateTime end,
                                QTimeZone timeZone) override {
    // Recorded before the throw, so a refused move is counted as well. The exception reaches the
    // caller at its co_await.
    moves.append({calendarId, eventId, start, end, timeZone.id()});
    if (failure) throw std::runtime_error(failure->toStdString());
    co_return;
  }
  QCoro::Task<> updateEventTime(QString eventId, QDateTime start, QDateTime end) override {
    moves.append({QString(), eventId, start, end, QByteArray()});
    if (failure) throw std::runtime_error(failure->toStdString());
    co_return;
  }
  QCoro::Task<GoogleCalendarMeetEvent> createMeetEvent(GoogleCalendarMeetEventRequest request) override {
    meets.append(request);
    if (failure) throw std::runtime_error(failure->toStdString());
    // Returns a copy, so the prepared answer stays whole for another call.
    co_return GoogleCalendarMeetEvent(answer);
  }
};

// Without its event an item has only the provider's own identifier, "AAMkAG1". That is enough to
// move an Outlook event but gives no Google target, which needs both a calendar and an event.
IntegrationPipelineItem connectedItem(const char* id, const char* provider, bool withEvent = true) {
  IntegrationPipelineItem item;
  item.id = QString::fromLatin1(id);
  item.provider = QString::fromLatin1(provider);
  item.providerItemId = QStringLiteral("AAMkAG1");
  if (withEvent)
    item.calendarEvent = IntegrationCalendarEvent{QStringLiteral("primary"), QStringLiteral("evt/1")};
  return item;
}

struct ExternalFixture : QuestStoreFixture {
  FakeCalendarBackend backend;

  ExternalFixture() {
    // make() passes the services through this hook, so it has to be set before make(). A test that
    // assigns its own hook loses the fake backend unless it calls this one first.
    wire = [this](QuestStore::Services& s) {
      s.googleBackend = &backend;
      s.googleMeet = &backend;
      s.microsoftBackend = &backend;
    };
    // "g1" has its event and "o1" has none, so Outlook moves in these tests are addressed by the
    // item's identifier.
    integrations.itemList = {connectedItem("g1", "google-calendar"),
                             connectedItem("o1", "microsoft-calendar", false)};
    integrations.meetAllowed = true;
  }

  // The start carries its own offset, and a duration of 0 is allowed: tests use it to check the
  // one-minute minimum.
  EditedEvent edit(const char* start, qint64 minutes, bool allDay = false) const {
    EditedEvent e;
    e.title = QStringLiteral("Réunion");
    e.start = at(start);
    e.durationMin = minutes;
    e.allDay = allDay;
    return e;
  }
};

}  // namespace

// contentAsks counts the searches by content. It must stay at 0 when the resolver or an item
// linked by id has decided, even where such a search would have found a Google item, as in the
// "other provider by id" row.
TEST(QuestStoreExternal, TheGoogleEventOfAQuestComesFromTheResolverElseFromAGoogleItemWithItsEvent) {
  const GoogleCalendarEventTarget target{QStringLiteral("primary"), QStringLiteral("evt/1")};
  const struct {
    const char* name;
    const char* questID;
    std::optional<IntegrationPipelineItem> contentMatch;
    bool resolverAnswersNothing;
    std::optional<GoogleCalendarEventTarget> want;
    int contentAsks;
  } cases[] = {
      {"linked by id", "quest_integration:g1", std::nullopt, false, target, 0},
      {"resolver says none", "quest_integration:g1", std::nullopt, true, std::nullopt, 0},
      // An Outlook item linked by id ends the search.
      {"other provider by id", "quest_integration:o1", connectedItem("g2", "google-calendar"), false,
       std::nullopt, 0},
      {"by content", "quest_x", connectedItem("g2", "google-calendar"), false, target, 1},
      {"google item without its event", "quest_x", connectedItem("g3", "google-calendar", false), false,
       std::nullopt, 1},
      {"nothing", "quest_x", std::nullopt, false, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalFixture f;
    f.integrations.contentMatch = c.contentMatch;
    if (c.resolverAnswersNothing) {
      // Replaces the whole hook, fake backend included; this test only looks targets up and sends
      // nothing.
      f.wire = [](QuestStore::Services& s) {
        s.googleTargetResolver = [](const Quest&) { return std::nullopt; };
      };
    }
    QuestStore& store = f.make();
    EXPECT_EQ(store.googleTarget(questAt(QString::fromLatin1(c.questID), "2025-03-18T09:00:00Z")), c.want);
    EXPECT_EQ(f.integrations.contentAsks, c.contentAsks);
  }
}

// Google asks for one sync and one refresh, Outlook for the refresh alone, and a sync of its own
// replaces both. A refusal leads to neither, but the window is reloaded all the same.
TEST(QuestStoreExternal, MovesOfConnectedEventsGoThroughTheBackendThenRefreshAndReload) {
  const struct {
    const char* name;
    const char* questID;
    std::optional<QString> failure;
    bool postUpdateSync;
    const char* status;  // "" when the reload's own line stands
    int syncs;
    QList<bool> refreshes;
  } cases[] = {
      {"google", "quest_integration:g1", std::nullopt, false, "", 1, {true}},
      {"google with its own sync", "quest_integration:g1", std::nullopt, true, "", 0, {}},
      {"google refused",
       "quest_integration:g1",
       QStringLiteral("invalid key (401)"),
       false,
       "Échec du déplacement Google Calendar\u00A0: invalid key (401)",
       0,
       {}},
      {"outlook", "quest_integration:o1", std::nullopt, false, "", 0, {true}},
      {"outlook refused",
       "quest_integration:o1",
       QStringLiteral("délai dépassé"),
       false,
       "Échec du déplacement Outlook Calendar\u00A0: délai dépassé",
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalFixture f;
    f.backend.failure = c.failure;
    int postSyncs = 0;
    if (c.postUpdateSync) {
      // Copied out before the hook is replaced: calling f.wire from inside its own replacement
      // would never end.
      const auto base = f.wire;
      f.wire = [base, &postSyncs](QuestStore::Services& s) {
        base(s);
        s.googlePostUpdateSync = [&postSyncs]() -> QCoro::Task<> {
          ++postSyncs;
          co_return;
        };
      };
    }
    QuestStore& store = f.make();
    // Loads the window that the move later reloads.
    f.loadWeek();
    const Quest quest = questAt(QString::fromLatin1(c.questID), "2025-03-18T09:00:00Z");
    // The quest is placed in the list by hand, with no stored event behind it, so its absence at
    // the end proves that a reload took place.
    store.setQuests({quest});

    // A zero duration is sent as one minute.
    QCoro::waitFor(store.reschedule(quest, Instant::fromDateTime(at("2025-03-12T09:00:00Z")), 0));
    // Holds for the refused rows too, because the fake records a move before it fails, and it
    // guards the call to first().
    ASSERT_EQ(f.backend.moves.size(), 1);
    const FakeCalendarBackend::Move& move = f.backend.moves.first();
    EXPECT_EQ(move.start, at("2025-03-12T09:00:00Z"));
    EXPECT_EQ(move.end, at("2025-03-12T09:01:00Z"));
    // The id tells which service the row is about: "g1" must arrive with calendar, event and zone,
    // "o1" with the item's identifier.
    if (QByteArray(c.questID).endsWith("g1")) {
      EXPECT_EQ(move.calendarId + u'|' + move.eventId, QStringLiteral("primary|evt/1"));
      EXPECT_EQ(move.zone, QByteArray("Europe/Paris"));
    } else {
      EXPECT_EQ(move.eventId, QStringLiteral("AAMkAG1"));
    }
    if (*c.status) {
      EXPECT_EQ(store.statusLine(), QString::fromUtf8(c.status));
    }
    // The cue belongs to a move that the service accepted; a refused one stays silent.
    EXPECT_EQ(f.voice.cues, c.failure ? QList<Cue>{} : QList<Cue>{Cue::changed});
    EXPECT_EQ(f.integrations.googleSyncs, c.syncs);
    EXPECT_EQ(f.integrations.refreshes, c.refreshes);
    EXPECT_EQ(postSyncs, c.postUpdateSync ? 1 : 0);
    // The reload replaced the quest set by hand, whatever happened.
    EXPECT_FALSE(std::any_of(store.quests().cbegin(), store.quests().cend(),
                             [&](const Quest& q) { return q.id == quest.id; }));
    // The connected service owns the event, so the local calendars must not be written to.
    EXPECT_TRUE(f.calendars->writes().isEmpty());
  }
}

// A timed edit is sent as a move. An all-day one is refused before anything reaches the backend,
// so its row expects no move, and both services answer it with the same status line.
TEST(QuestStoreExternal, AnEditOfAConnectedEventSendsOnlyItsNewTimeAndNeverAWholeDay) {
  const struct {
    const char* name;
    const char* questID;
    bool allDay;
    std::optional<QString> failure;
    int moves;
    QuestStore::EditResult result;
    const char* status;
  } cases[] = {
      {"google timed", "quest_integration:g1", false, std::nullopt, 1, QuestStore::EditResult::saved, ""},
      {"google refused", "quest_integration:g1", false, QStringLiteral("quota"), 1,
       QuestStore::EditResult::failed, "Échec Google Calendar\u00A0: quota"},
      {"google all-day", "quest_integration:g1", true, std::nullopt, 0, QuestStore::EditResult::refused,
       "Cette quête de démo ne peut pas être éditée."},
      {"outlook refused", "quest_integration:o1", false, QStringLiteral("quota"), 1,
       QuestStore::EditResult::failed, "Échec Outlook Calendar\u00A0: quota"},
      {"outlook all-day", "quest_integration:o1", true, std::nullopt, 0, QuestStore::EditResult::refused,
       "Cette quête de démo ne peut pas être éditée."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalFixture f;
    f.backend.failure = c.failure;
    QuestStore& store = f.make();
    f.loadWeek();
    EditedEvent edited = f.edit("2025-03-18T14:00:00Z", 45, c.allDay);
    // Title and location differ as well, yet the edit counts as saved once the new time is
    // accepted. The backend call has no parameter for either of them.
    edited.title = QStringLiteral("Autre titre");
    edited.location = QStringLiteral("Ailleurs");
    const QuestStore::EditOutcome outcome = QCoro::waitFor(store.updateEvent(
        questAt(QString::fromLatin1(c.questID), "2025-03-18T09:00:00Z"), edited, EventSpan::thisEvent));
    EXPECT_EQ(outcome.result, c.result);
    ASSERT_EQ(f.backend.moves.size(), c.moves);
    // Keeps first() away from the empty list of the all-day rows. 14:00 and 45 minutes make 14:45.
    if (c.moves) {
      EXPECT_EQ(f.backend.moves.first().end, at("2025-03-18T14:45:00Z"));
    }
    if (*c.status) {
      EXPECT_EQ(store.statusLine(), QString::fromUtf8(c.status));
    }
    EXPECT_TRUE(f.calendars->writes().isEmpty());
  }
}

// The rows go down the choice of link: the Meet address, else the event's page, else none. The
// status line names the address only when there is a Meet link.
TEST(QuestStoreExternal, AMeetEventIsMadeInGoogleThenCopiedWithItsLink) {
  const QUrl page(QStringLiteral("https://calendar.example/g-new"));
  const QUrl meet(QStringLiteral("https://meet.example/abc"));
  const struct {
    const char* name;
    std::optional<QUrl> htmlLink;
    std::optional<QUrl> meetLink;
    std::optional<QString> url;
    const char* status;
  } cases[] = {
      {"meet link", page, meet, meet.toString(), "Google Meet créé\u00A0: https://meet.example/abc"},
      {"page only", page, std::nullopt, page.toString(), "Événement Google Calendar créé."},
      {"no link", std::nullopt, std::nullopt, std::nullopt, "Événement Google Calendar créé."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalFixture f;
    f.backend.answer.htmlLink = c.htmlLink;
    f.backend.answer.meetLink = c.meetLink;
    QuestStore& store = f.make();
    f.loadWeek();
    // A whole day is sent to Google as a timed span of its duration.
    EditedEvent edited = f.edit("2025-03-18T09:00:00Z", 0, true);
    // This flag sends createEvent through Google first.
    edited.wantsGoogleMeet = true;
    // This address must appear neither in the request's notes nor as the copy's link, which comes
    // from Google's answer alone, even when that answer has none.
    edited.meetingURL = QStringLiteral("https://visio.example/x");
    edited.eventURL = QStringLiteral("billetterie.example/42");
    edited.notes = QStringLiteral("  Ordre du jour  ");
    const std::optional<QString> created = QCoro::waitFor(store.createEvent(edited));

    ASSERT_EQ(f.backend.meets.size(), 1);
    const GoogleCalendarMeetEventRequest& request = f.backend.meets.first();
    // The start is written in UTC with milliseconds, and the zone travels in a field of its own.
    EXPECT_EQ(request.start, QStringLiteral("2025-03-18T09:00:00.000Z"));
    EXPECT_EQ(request.end, QStringLiteral("2025-03-18T09:01:00.000Z"));
    EXPECT_EQ(request.timeZone, QStringLiteral("Europe/Paris"));
    // Fields that the edit does not fill stay absent instead of being sent as empty text.
    EXPECT_FALSE(request.calendarId);
    EXPECT_FALSE(request.location);
    EXPECT_TRUE(request.attendees.isEmpty());
    EXPECT_EQ(request.notes, QStringLiteral("Ordre du jour\n\nLien\u00A0: https://billetterie.example/42"));

    ASSERT_EQ(f.calendars->writes().size(), 1);
    const StoreEvent copy = f.calendars->writes().first().event;
    EXPECT_TRUE(copy.allDay);
    EXPECT_EQ(copy.url, c.url);
    // The copy has the notes in the form sent to Google, so the content link is added once for
    // both.
    EXPECT_EQ(copy.notes, request.notes);
    ASSERT_TRUE(created);
    // The "quest_" prefix shows that the result names the local copy; the id of the Google event
    // alone would start with "integration:".
    EXPECT_TRUE(created->startsWith(QStringLiteral("quest_"))) << created->toStdString();
    EXPECT_EQ(store.statusLine(), QString::fromUtf8(c.status));
    // One refresh for the whole creation, made after the copy is saved.
    EXPECT_EQ(f.integrations.refreshes, QList<bool>{true});
    EXPECT_EQ(f.voice.cues, QList<Cue>{Cue::created});
  }
}

// The rows follow the order in which a creation can stop: before the request, at the backend, for
// want of a calendar, and at the local save. Only the missing calendar still gives a result and a
// refresh, since the Google event then exists and is the one to show. A failed save reports an
// error and gives no id.
TEST(QuestStoreExternal, AMeetCreationThatCannotFinishSaysWhyAndKeepsNothingLocal) {
  const struct {
    const char* name;
    bool allowed;
    bool noCalendar;
    std::optional<QString> backendFailure;
    bool saveFails;
    int requests;
    std::optional<QString> result;
    const char* status;
    QList<bool> refreshes;
  } cases[] = {
      {"awaiting validation",
       false,
       false,
       std::nullopt,
       false,
       0,
       std::nullopt,
       "Google Meet est en attente de validation OAuth Google.",
       {}},
      {"backend refuses",
       true,
       false,
       QStringLiteral("quota (429)"),
       false,
       1,
       std::nullopt,
       "Échec Google Meet\u00A0: quota (429)",
       {}},
      {"no local calendar",
       true,
       true,
       std::nullopt,
       false,
       1,
       QStringLiteral("integration:google-calendar:g-new"),
       "Google Meet créé, mais aucun calendrier local inscriptible n'est disponible.",
       {true}},
      {"local save fails",
       true,
       false,
       std::nullopt,
       true,
       1,
       std::nullopt,
       "Échec Google Meet\u00A0: disque plein",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalFixture f;
    f.integrations.meetAllowed = c.allowed;
    f.backend.failure = c.backendFailure;
    // The only calendar left is read-only, so none can take the copy.
    if (c.noCalendar)
      f.calendars->setCalendars({calendarNamed(QStringLiteral("ro"), QStringLiteral("Fériés"), false)});
    if (c.saveFails)
      f.calendars->failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
    QuestStore& store = f.make();
    EditedEvent edited = f.edit("2025-03-18T09:00:00Z", 30);
    edited.wantsGoogleMeet = true;
    edited.location = QStringLiteral("Salle 2");
    EXPECT_EQ(QCoro::waitFor(store.createEvent(edited)), c.result);
    EXPECT_EQ(f.backend.meets.size(), c.requests);
    // No request was made when Meet is not allowed, and first() needs one.
    if (c.requests) {
      EXPECT_EQ(f.backend.meets.first().location, QStringLiteral("Salle 2"));
    }
    EXPECT_EQ(store.statusLine(), QString::fromUtf8(c.status));
    EXPECT_EQ(f.integrations.refreshes, c.refreshes);
    // The cue follows a successful local save, so even the row where Google made the event stays
    // silent.
    EXPECT_TRUE(f.voice.cues.isEmpty());
  }
}

// Invitations are sent after Google has answered, which is what lets them contain the Meet
// address.
TEST(QuestStoreExternal, AMeetEventsInviteesGetTheMeetLink) {
  ExternalFixture f;
  f.backend.answer.meetLink = QUrl(QStringLiteral("https://meet.example/abc"));
  TemporaryAppFolders folders;
  InviteRegistry registry(folders, f.clock);
  FakeInvitationRelay relay;
  // base takes a copy of the old hook before the assignment replaces it, so the fake backend stays
  // connected beside the registry and the relay.
  f.wire = [&, base = f.wire](QuestStore::Services& s) {
    base(s);
    s.invitations = &registry;
    s.invitationRelay = &relay;
  };
  QuestStore& store = f.make();
  EditedEvent edited = f.edit("2025-03-18T09:00:00Z", 30);
  edited.wantsGoogleMeet = true;
  edited.notes = QStringLiteral("Ordre du jour");
  edited.invitees = {{QStringLiteral("ann@example.org"), std::nullopt}};
  // Ends the test when the creation fails, as no invitation would have been sent then.
  ASSERT_TRUE(QCoro::waitFor(store.createEvent(edited)));
  ASSERT_EQ(relay.sent.size(), 1);
  // iCalendar folds long lines with a line break and a space, which could fall inside the text
  // looked for, so the folds are removed first. Line breaks within a value are written as a
  // backslash and "n", hence the doubled backslashes.
  EXPECT_TRUE(QString(relay.sent.first().ics)
                  .remove(QStringLiteral("\r\n "))
                  .contains(QStringLiteral("Ordre du jour\\n\\nGoogle Meet\u00A0: https://meet.example/abc")));
  EXPECT_EQ(store.inviteToast(), QStringLiteral("Invitation envoyée à ann@example.org."));
  // The one invitee leaves one record, next to the one message sent.
  EXPECT_EQ(registry.allRecords().size(), 1);
}

// Without a link the notes are only trimmed, and blank ones become no value. With a link, a line
// is added after an empty line, or stands alone when there are no notes. The last row already
// holds the address in other capitals, so nothing is added.
TEST(QuestStoreExternal, TheContentLinkJoinsTheNotesOnce) {
  const QUrl link(QStringLiteral("https://example.org/Page"));
  const struct {
    std::optional<QString> notes;
    std::optional<QUrl> url;
    std::optional<QString> want;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {QStringLiteral(" \n "), std::nullopt, std::nullopt},
      {QStringLiteral(" mot "), std::nullopt, QStringLiteral("mot")},
      {std::nullopt, link, QStringLiteral("Lien\u00A0: https://example.org/Page")},
      {QStringLiteral("mot"), link, QStringLiteral("mot\n\nLien\u00A0: https://example.org/Page")},
      {QStringLiteral("voir HTTPS://EXAMPLE.ORG/page\n"), link,
       QStringLiteral("voir HTTPS://EXAMPLE.ORG/page")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuestStore::notesAppendingContentURL(c.notes, c.url), c.want)
        << c.notes.value_or("-").toStdString();
}

// Follows one deletion through a repeat, a cancellation with the wrong span, a reload and a
// refusal. The quest is taken before the first step because the list is empty afterwards.
TEST(QuestStoreExternal, ATombstoneHidesTheEventUntilTheDeletionIsCancelledWithItsSpan) {
  ExternalFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("work/e"), QStringLiteral("Revue"),
                                     "2025-03-18T08:00:00Z", "2025-03-18T09:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  const Quest quest = store.quests().first();

  store.beginExternalDeletion(quest, EventSpan::thisEvent);
  // Beginning the same deletion twice must leave a single tombstone, or one cancellation would not
  // bring the event back.
  store.beginExternalDeletion(quest, EventSpan::thisEvent);
  EXPECT_EQ(store.externalDeletionTombstones().size(), 1);
  EXPECT_TRUE(store.quests().isEmpty());
  // The span does not match the one the deletion began with, so the tombstone has to stay.
  store.cancelExternalDeletion(quest, EventSpan::futureEvents);
  EXPECT_EQ(store.externalDeletionTombstones().size(), 1);

  // A reload while the service works keeps it hidden; a refusal after it
  // still brings it back.
  f.loadWeek();
  EXPECT_TRUE(store.quests().isEmpty());
  // The reload has left the event out of the loaded ones, so this cancellation relies on the copy
  // kept when the deletion began.
  store.cancelExternalDeletion(quest, EventSpan::thisEvent);
  EXPECT_TRUE(store.externalDeletionTombstones().isEmpty());
  // Cancelling only withdraws the tombstone; it is this load that shows the event again.
  f.loadWeek();
  EXPECT_EQ(QuestStoreFixture::titles(store.quests()), QStringList{QStringLiteral("Revue")});
}

// Create, move, edit and delete are run once with a working store and once with a write that
// fails. Creation has two successful rows, one on each side of the busy limit.
TEST(QuestStoreExternal, EachSuccessfulWritePlaysItsCueAndAFailurePlaysNone) {
  // Three or four other timed quests on the day of the creation.
  const auto day = [](int count) {
    QList<StoreEvent> events;
    for (int i = 0; i < count; ++i) {
      const QString start = QStringLiteral("2025-03-18T0%1:00:00Z").arg(i + 1);
      const QString end = QStringLiteral("2025-03-18T0%1:30:00Z").arg(i + 1);
      events.append(storeEvent(QStringLiteral("work/%1").arg(i), QStringLiteral("Q%1").arg(i),
                               start.toLatin1().constData(), end.toLatin1().constData()));
    }
    return events;
  };
  const struct {
    const char* name;
    int eventsThatDay;
    bool fails;
    // Receives the fixture and the store of its row, so the table can be written before either
    // exists.
    std::function<void(ExternalFixture&, QuestStore&)> act;
    QList<Cue> cues;
  } cases[] = {
      {"create on a busy day",
       4,
       false,
       [](ExternalFixture& f, QuestStore& s) {
         // 15:00Z is on the same Paris day as the four loaded quests, and 4 is above the limit of
         // 3.
         QCoro::waitFor(s.createEvent(f.edit("2025-03-18T15:00:00Z", 30)));
       },
       {Cue::createdBusy}},
      {"create",
       3,
       false,
       [](ExternalFixture& f, QuestStore& s) {
         // Three quests that day do not exceed the limit, so the plain cue is expected.
         QCoro::waitFor(s.createEvent(f.edit("2025-03-18T15:00:00Z", 30)));
       },
       {Cue::created}},
      {"move",
       1,
       false,
       [](ExternalFixture&, QuestStore& s) {
         QCoro::waitFor(
             s.reschedule(s.quests().first(), Instant::fromDateTime(at("2025-03-18T12:00:00Z")), 30));
       },
       {Cue::changed}},
      {"edit",
       1,
       false,
       [](ExternalFixture& f, QuestStore& s) {
         QCoro::waitFor(
             s.updateEvent(s.quests().first(), f.edit("2025-03-18T12:00:00Z", 30), EventSpan::thisEvent));
       },
       {Cue::changed}},
      {"delete",
       1,
       false,
       [](ExternalFixture&, QuestStore& s) {
         QCoro::waitFor(s.deleteEvent(s.quests().first(), EventSpan::thisEvent));
       },
       {Cue::deleted}},
      {"failed create",
       1,
       true,
       [](ExternalFixture& f, QuestStore& s) {
         // The event is not saved, so the creation must end without a cue.
         QCoro::waitFor(s.createEvent(f.edit("2025-03-18T15:00:00Z", 30)));
       },
       {}},
      {"failed move",
       1,
       true,
       [](ExternalFixture&, QuestStore& s) {
         QCoro::waitFor(
             s.reschedule(s.quests().first(), Instant::fromDateTime(at("2025-03-18T12:00:00Z")), 30));
       },
       {}},
      {"failed edit",
       1,
       true,
       [](ExternalFixture& f, QuestStore& s) {
         QCoro::waitFor(
             s.updateEvent(s.quests().first(), f.edit("2025-03-18T12:00:00Z", 30), EventSpan::thisEvent));
       },
       {}},
      {"failed delete",
       1,
       true,
       [](ExternalFixture&, QuestStore& s) {
         QCoro::waitFor(s.deleteEvent(s.quests().first(), EventSpan::thisEvent));
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExternalFixture f;
    // Removes the connected items, so the quests here are plain local events and their writes go
    // to the local calendar.
    f.integrations.itemList.clear();
    f.calendars->setEvents(day(c.eventsThatDay));
    QuestStore& store = f.make();
    f.loadWeek();
    // The cue of a creation depends on this number, and the other actions call first() on the
    // list, so a wrong load must end the test.
    ASSERT_EQ(store.quests().size(), c.eventsThatDay);
    // Set after the load and right before the action, so the write that fails is the action's own.
    if (c.fails)
      f.calendars->failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("non")));
    c.act(f, store);
    // Compares the whole list, so a second cue for one action fails as well.
    EXPECT_EQ(f.voice.cues, c.cues);
  }
}

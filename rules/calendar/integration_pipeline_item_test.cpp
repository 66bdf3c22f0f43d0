/*
 * Checks how pipeline items are decoded and what is derived from them: day events, side quests,
 * quest titles, and matches with quests. Days are those of Paris, while expected instants are
 * mostly written in UTC, so a zone mistake shows as a shifted hour. The decoding test edits the
 * JSON, because the reader is what it tries; the others decode minimalItem() and then set fields
 * on the struct, which also allows values that the reader is not asked about. The last test turns
 * to the Google target read from a notification payload.
 */
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Holds the keys decode() requires and none of the optional ones, so removing any line's key
// breaks decoding. It is a scheduled Google item on the grid but has no start: a test that wants a
// day event must add one.
QJsonObject minimalItem() {
  return QJsonDocument::fromJson(R"({
    "id": "it1", "provider": "google-calendar", "providerItemId": "ev1", "kind": "calendar",
    "title": "Standup", "status": "scheduled", "priority": 2, "labels": [], "sourceLabel": "",
    "automationScore": 0, "placements": ["calendar.grid"],
    "rpg": {"realm": "forge", "sprite": "knight", "threat": "low", "xp": 10, "gold": 3},
    "actions": []
  })")
      .object();
}

// The empty path makes the paths of errors begin at the item's own keys, as in
// "calendarEvent.calendarId".
IntegrationPipelineItem decoded(const QJsonObject& object) {
  return IntegrationPipelineItem::decode(object, QString(), kParis);
}

// Reads text with an offset too: "2025-03-18T14:30:00+01:00" becomes 13:30 UTC.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

TEST(IntegrationPipelineItem, DecodesStrictlyAndNamesTheFailingKey) {
  QJsonObject withNulls = minimalItem();
  // An explicit null counts as an absent key for optional fields; "labels" below shows that a
  // required one refuses it.
  for (const char* key :
       {"notes", "url", "dueAt", "startsAt", "durationMin", "platformSupport", "calendarEvent"}) {
    withNulls.insert(QString::fromLatin1(key), QJsonValue::Null);
  }
  const IntegrationPipelineItem item = decoded(withNulls);
  EXPECT_FALSE(item.notes || item.url || item.dueAt || item.startsAt || item.durationMin ||
               item.calendarEvent);
  // The round trip compares every field, since the item's equality is the defaulted one: a key
  // written under another name than it is read by would show here if its value were set.
  EXPECT_EQ(IntegrationPipelineItem::decode(toJson(item), QString(), kParis), item);

  // Each row replaces one key of a good item. A number is not a date, an empty text is not a URL,
  // the text "2" is not an integer, and a key missing inside calendarEvent is named with its
  // parent.
  const struct {
    const char* key;
    QJsonValue value;
    const char* path;
    const char* message;  // nullptr: any
  } failures[] = {
      {"labels", QJsonValue::Null, "labels", nullptr},
      {"dueAt", QStringLiteral("demain"), "dueAt", "Invalid integration date: demain"},
      {"dueAt", 20250318, "dueAt", nullptr},
      {"url", QStringLiteral(""), "url", nullptr},
      {"priority", QStringLiteral("2"), "priority", nullptr},
      {"calendarEvent", QJsonObject{{QStringLiteral("eventId"), QStringLiteral("x")}},
       "calendarEvent.calendarId", nullptr},
  };
  for (const auto& f : failures) {
    QJsonObject broken = minimalItem();
    broken.insert(QString::fromLatin1(f.key), f.value);
    try {
      decoded(broken);
      // Reached only when nothing was thrown. The failure does not end the test, so the remaining
      // rows still run.
      ADD_FAILURE() << f.key << " decoded";
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QString::fromLatin1(f.path));
      if (f.message) {
        EXPECT_EQ(e.message, QString::fromLatin1(f.message));
      }
    }
  }
  // Midnight in Paris on 18 March is 23:00 UTC on the 17th, as the zone is one hour ahead on that
  // date.
  QJsonObject bareDay = minimalItem();
  bareDay.insert(QStringLiteral("dueAt"), QStringLiteral("2025-03-18"));
  EXPECT_EQ(decoded(bareDay).dueAt, utc("2025-03-17T23:00:00Z"));
}

TEST(IntegrationPipelineItem, CalendarDayEventTimes) {
  // In order: 45 minutes by default; 5 raised to 15; 90 kept; endsAt winning over a length of 90;
  // dueAt standing in for a missing startsAt; no date at all; and a length whose seconds overflow,
  // which gives no event although the start is good.
  const struct {
    const char* startsAt;
    const char* dueAt;
    const char* endsAt;
    std::optional<qint64> durationMin;
    const char* start;  // nullptr: no event
    const char* end;
  } cases[] = {
      {"2025-03-18T10:00:00+01:00", nullptr, nullptr, std::nullopt, "2025-03-18T09:00:00Z",
       "2025-03-18T09:45:00Z"},
      {"2025-03-18T10:00:00+01:00", nullptr, nullptr, 5, "2025-03-18T09:00:00Z", "2025-03-18T09:15:00Z"},
      {"2025-03-18T10:00:00+01:00", nullptr, nullptr, 90, "2025-03-18T09:00:00Z", "2025-03-18T10:30:00Z"},
      {"2025-03-18T10:00:00+01:00", nullptr, "2025-03-18T10:20:00+01:00", 90, "2025-03-18T09:00:00Z",
       "2025-03-18T09:20:00Z"},
      {nullptr, "2025-03-18T10:00:00+01:00", nullptr, std::nullopt, "2025-03-18T09:00:00Z",
       "2025-03-18T09:45:00Z"},
      {nullptr, nullptr, nullptr, std::nullopt, nullptr, nullptr},
      {"2025-03-18T10:00:00+01:00", nullptr, nullptr, std::numeric_limits<qint64>::max(), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    IntegrationPipelineItem item = decoded(minimalItem());
    if (c.startsAt) item.startsAt = utc(c.startsAt);
    if (c.dueAt) item.dueAt = utc(c.dueAt);
    if (c.endsAt) item.endsAt = utc(c.endsAt);
    item.durationMin = c.durationMin;
    const auto event = item.asCalendarDayEvent(kParis);
    // Must be an ASSERT: the lines below read the event, and a mismatch has to stop the test
    // before them.
    ASSERT_EQ(event.has_value(), c.start != nullptr) << (c.startsAt ? c.startsAt : "no start");
    if (!event) continue;
    EXPECT_EQ(event->startDate, Instant::fromDateTime(utc(c.start)));
    EXPECT_EQ(event->endDate, Instant::fromDateTime(utc(c.end)));
    // Without a calendarEvent there is no original start, so the anchor falls back on the item's
    // start.
    EXPECT_EQ(event->occurrenceAnchor, event->startDate);
  }
}

TEST(IntegrationPipelineItem, AllDayItemsCoverTheirLocalDay) {
  IntegrationPipelineItem item = decoded(minimalItem());
  item.labels = {QStringLiteral("Toute la journée")};
  // 14:30 in Paris, well inside the day, so that the move to midnight is visible.
  item.startsAt = utc("2025-03-18T14:30:00+01:00");
  const auto event = item.asCalendarDayEvent(kParis);
  ASSERT_TRUE(event);
  EXPECT_TRUE(event->allDay);
  EXPECT_EQ(event->startDate, Instant::fromDateTime(utc("2025-03-17T23:00:00Z")));
  EXPECT_EQ(event->endDate, Instant::fromDateTime(utc("2025-03-18T23:00:00Z")));
  // The anchor keeps the exact start, 13:30 UTC, while startDate went back to local midnight.
  EXPECT_EQ(event->occurrenceAnchor, Instant::fromDateTime(utc("2025-03-18T13:30:00Z")));
}

TEST(IntegrationPipelineItem, OnlyOpenOrScheduledGridCalendarItemsBecomeEvents) {
  // Each refused row breaks just one of the three conditions: status, placement, then kind.
  const struct {
    const char* kind;
    const char* status;
    const char* placement;
    bool event;
  } cases[] = {
      {"calendar", "open", "calendar.grid", true},
      {"calendar", "done", "calendar.grid", false},
      {"calendar", "scheduled", "calendar.sideQuests", false},
      {"task", "open", "calendar.grid", false},
  };
  for (const auto& c : cases) {
    IntegrationPipelineItem item = decoded(minimalItem());
    item.kind = QString::fromLatin1(c.kind);
    item.status = QString::fromLatin1(c.status);
    item.placements = {QString::fromLatin1(c.placement)};
    // Set in every row, so that a missing start cannot be the reason for having no event.
    item.startsAt = utc("2025-03-18T10:00:00Z");
    EXPECT_EQ(item.asCalendarDayEvent(kParis).has_value(), c.event) << c.kind << c.status << c.placement;
  }
}

TEST(IntegrationPipelineItem, IdentityResponseAndCalendarOfTheDayEvent) {
  IntegrationPipelineItem item = decoded(minimalItem());
  item.startsAt = utc("2025-03-18T10:00:00Z");
  item.sourceLabel = QStringLiteral("Léa.Martin@Example.com");
  // Six values in the order of the struct: calendar, event, iCalUID, response, recurring event,
  // original start. The original start, 11:00 at +01:00, is 10:00 UTC.
  item.calendarEvent = IntegrationCalendarEvent{
      QStringLiteral("primary"),     QStringLiteral("ev1"), QStringLiteral("uid@google.com"),
      QStringLiteral("needsAction"), std::nullopt,          QStringLiteral("2025-03-18T11:00:00+01:00")};
  auto event = item.asCalendarDayEvent(kParis);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->id, QStringLiteral("integration:it1"));
  EXPECT_EQ(event->externalIdentifier, QStringLiteral("uid@google.com"));
  EXPECT_EQ(event->occurrenceAnchor, Instant::fromDateTime(utc("2025-03-18T10:00:00Z")));
  EXPECT_TRUE(event->needsResponse);
  EXPECT_EQ(event->attendeeEmails, QStringList{QStringLiteral("a.martin@example.com")});
  EXPECT_EQ(event->calendarID, QStringLiteral("integration:google-calendar:Léa.Martin@Example.com"));
  EXPECT_EQ(event->calendarColorHex, QStringLiteral("#4285F4"));
  EXPECT_EQ(item.googleTarget(),
            (GoogleCalendarEventTarget{QStringLiteral("primary"), QStringLiteral("ev1")}));

  // The same item with an answer already given and an original start that is not a date: no
  // response is needed, and the anchor falls back on the item's start instead of failing.
  item.calendarEvent->myResponseStatus = QStringLiteral("accepted");
  item.calendarEvent->originalStartTime = QStringLiteral("free text");
  event = item.asCalendarDayEvent(kParis);
  EXPECT_FALSE(event->needsResponse);
  EXPECT_EQ(event->occurrenceAnchor, Instant::fromDateTime(utc("2025-03-18T10:00:00Z")));

  // A provider with no entry in the tables and no label: the id repeats the provider, the name is
  // capitalized, and the colour is the shared default. googleTarget() is empty although
  // calendarEvent is still set, because the provider no longer matches.
  item.provider = QStringLiteral("asana");
  item.sourceLabel.clear();
  EXPECT_EQ(item.integrationCalendarID(), QStringLiteral("integration:asana:asana"));
  EXPECT_EQ(item.providerName(), QStringLiteral("Asana"));
  EXPECT_EQ(IntegrationPipelineItem::providerColorHex(QStringLiteral("microsoft-calendar")),
            QStringLiteral("#0078D4"));
  EXPECT_EQ(IntegrationPipelineItem::providerColorHex(QStringLiteral("asana")), QStringLiteral("#597DCE"));
  EXPECT_FALSE(item.googleTarget());
}

TEST(IntegrationPipelineItem, ActionsArePickedByKindInOrder) {
  IntegrationPipelineItem item = decoded(minimalItem());
  // The delete action stands first, so picking by position would give the wrong one, and two
  // complete actions show that the first wins.
  item.actions = {
      {QStringLiteral("delete"), std::nullopt, std::nullopt, QStringLiteral("Supprimer")},
      {QStringLiteral("complete"), QStringLiteral("post"), QStringLiteral("/a"), QStringLiteral("Fait")},
      {QStringLiteral("complete"), std::nullopt, std::nullopt, QStringLiteral("Fait 2")}};
  EXPECT_EQ(item.completeAction()->label, QStringLiteral("Fait"));
  EXPECT_EQ(item.deletionAction()->label, QStringLiteral("Supprimer"));
}

TEST(IntegrationPipelineItem, AsASideQuestItIsDueAtItsStart) {
  IntegrationPipelineItem item = decoded(minimalItem());
  // A finished task would never become a day event; as a side quest neither its kind nor its
  // status matters.
  item.kind = QStringLiteral("task");
  item.status = QStringLiteral("done");
  item.startsAt = utc("2025-03-18T10:00:00Z");
  item.dueAt = utc("2025-03-20T10:00:00Z");
  EXPECT_EQ(
      item.asVaultSideQuest(),
      (VaultSideQuest{QStringLiteral("pipeline:it1"), QStringLiteral("Standup"), utc("2025-03-18T10:00:00Z"),
                      10, 3, QStringLiteral("Google-calendar"), std::nullopt}));
  // With startsAt gone the due date takes over, and a label that is set replaces the capitalized
  // provider.
  item.startsAt.reset();
  item.sourceLabel = QStringLiteral("Équipe");
  EXPECT_EQ(item.asVaultSideQuest().due, utc("2025-03-20T10:00:00Z"));
  EXPECT_EQ(item.asVaultSideQuest().sourceRel, QStringLiteral("Équipe"));
}

TEST(IntegrationPipelineItem, DisplayTitleForgesTheItemWhereItsDatesAndLengthSay) {
  const QDateTime now = utc("2025-03-18T15:20:00Z");
  IntegrationPipelineItem item = decoded(minimalItem());
  item.provider = QStringLiteral("linear");
  item.providerItemId = QStringLiteral("ENG-7");
  item.title = QStringLiteral("  Relire la maquette \n");
  // Expected titles come from the same factory as the real ones, so these checks pin the arguments
  // passed to it (id, start, minutes, mode) and not the wording it forges.
  auto made = [&](const QDateTime& start, qint64 minutes, RPGMode mode) {
    return QuestDisplayTitles::make(QStringLiteral("integration:linear:ENG-7"), item.title,
                                    Instant::fromDateTime(start), minutes, std::nullopt, mode, kParis);
  };
  // Neither the call nor the item has a start or a length: `now` and 45 minutes serve.
  EXPECT_EQ(item.questDisplayTitle(std::nullopt, std::nullopt, RPGMode::comic, now, kParis),
            made(now, 45, RPGMode::comic));
  EXPECT_EQ(item.questDisplayTitle(std::nullopt, std::nullopt, RPGMode::comic, now, kParis).realName,
            QStringLiteral("Relire la maquette"));
  // The item's own date and its 20 minutes now come before `now` and 45.
  item.dueAt = utc("2025-03-20T08:00:00Z");
  item.durationMin = 20;
  EXPECT_EQ(item.questDisplayTitle(std::nullopt, std::nullopt, RPGMode::donjon, now, kParis),
            made(utc("2025-03-20T08:00:00Z"), 20, RPGMode::donjon));
  // Arguments win over the item, which still holds its due date and 20 minutes.
  EXPECT_EQ(item.questDisplayTitle(now, 90, RPGMode::donjon, now, kParis), made(now, 90, RPGMode::donjon));

  // Absent, known, unknown, and known but for its capital: only the exact name is accepted.
  const struct {
    std::optional<QString> stored;
    RPGMode mode;
  } modes[] = {{std::nullopt, RPGMode::heroicPapa},
               {QStringLiteral("fairyTale"), RPGMode::fairyTale},
               {QStringLiteral("nope"), RPGMode::heroicPapa},
               {QStringLiteral("Comic"), RPGMode::heroicPapa}};
  for (const auto& m : modes) EXPECT_EQ(IntegrationPipelineItem::currentRPGMode(m.stored), m.mode);
}

TEST(IntegrationPipelineItem, MatchesAGoogleQuestWithinAMinute) {
  IntegrationPipelineItem item = decoded(minimalItem());
  item.title = QStringLiteral(" Standup ");
  item.startsAt = utc("2025-03-18T09:00:00Z");
  item.endsAt = utc("2025-03-18T09:15:00Z");
  // The item runs from 09:00 to 09:15. A quest at 09:00:30 for 15 minutes is 30 seconds off at
  // both ends and matches; one at 09:01:00 is exactly 60 off and does not. The quest at 08:59:01
  // for 16 minutes ends at 09:15:01, so it is 59 and 1 seconds off and matches despite its other
  // length.
  const struct {
    const char* title;
    const char* start;
    qint64 minutes;
    bool matches;
  } cases[] = {
      {"standup", "2025-03-18T09:00:30Z", 15, true},  {"standup", "2025-03-18T09:01:00Z", 15, false},
      {"standup", "2025-03-18T08:59:01Z", 16, true},  {"STANDUP\n", "2025-03-18T09:00:00Z", 15, true},
      {"standup", "2025-03-18T09:00:00Z", 14, false},  // the ends a minute apart
      {"standup", "2025-03-18T09:00:00Z", 16, false}, {"stand-up", "2025-03-18T09:00:00Z", 15, false},
  };
  for (const auto& c : cases) {
    Quest quest;
    quest.rawTitle = QString::fromUtf8(c.title);
    quest.startDate = Instant::fromDateTime(utc(c.start));
    quest.durationMin = c.minutes;
    EXPECT_EQ(item.matchesCalendarQuestContent(quest), c.matches)
        << c.title << " " << c.start << " " << c.minutes;
  }

  Quest quest;
  quest.rawTitle = QStringLiteral("standup");
  quest.startDate = Instant::fromDateTime(utc("2025-03-18T09:00:00Z"));
  quest.durationMin = 30;
  // With no end and no length of its own the item borrows the quest's 30 minutes, and both end at
  // 09:30.
  item.endsAt.reset();
  EXPECT_TRUE(item.matchesCalendarQuestContent(quest)) << "lasts the quest's length";
  // Now the item ends at 09:15 against the quest's 09:30, 900 seconds apart.
  item.durationMin = 15;
  EXPECT_FALSE(item.matchesCalendarQuestContent(quest)) << "lasts its own length";
  // Brings back the item that matched, so that the provider alone explains the next refusal; the
  // provider is then restored in the same way before the status changes.
  item.durationMin.reset();
  item.provider = QStringLiteral("microsoft-calendar");
  EXPECT_FALSE(item.matchesCalendarQuestContent(quest)) << "Google items only";
  item.provider = QStringLiteral("google-calendar");
  item.status = QStringLiteral("done");
  EXPECT_FALSE(item.matchesCalendarQuestContent(quest)) << "grid calendar items only";
}

TEST(GoogleCalendarEventTarget, ComesBackFromANotificationPayloadOnlyWithBothTexts) {
  using Info = std::optional<QVariantMap>;
  // Both keys must hold a text that is not empty: the cases below refuse an empty event id, a
  // number in its place, and a payload that is absent altogether.
  EXPECT_EQ(GoogleCalendarEventTarget::fromNotificationUserInfo(
                Info{{{QStringLiteral("googleCalendarId"), QStringLiteral("c")},
                      {QStringLiteral("googleEventId"), QStringLiteral("e")}}}),
            (GoogleCalendarEventTarget{QStringLiteral("c"), QStringLiteral("e")}));
  EXPECT_FALSE(GoogleCalendarEventTarget::fromNotificationUserInfo(
      Info{{{QStringLiteral("googleCalendarId"), QStringLiteral("c")},
            {QStringLiteral("googleEventId"), QString()}}}));
  EXPECT_FALSE(GoogleCalendarEventTarget::fromNotificationUserInfo(Info{
      {{QStringLiteral("googleCalendarId"), QStringLiteral("c")}, {QStringLiteral("googleEventId"), 7}}}));
  EXPECT_FALSE(GoogleCalendarEventTarget::fromNotificationUserInfo(std::nullopt));
}

}  // namespace

/*
 * Turns stored calendar events into the DayEvent values the quest store works with, and leads from
 * a Quest back to the event behind it. On the way in, makeDayEvent builds the time-independent
 * part with eventPart and then stamps it with dates in atOccurrence. On the way back, the quest id
 * loses its prefix and is paired with the start instant, since occurrences of one series share an
 * identifier. That pair keys rawEvents_, which putRawEvent fills and dayEvent reads, so both sides
 * must form it alike. Demo events and integration items take separate routes and are told apart by
 * id.
 */
#include <QUuid>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/own_addresses.h"
#include "data/quest_store.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_calendar_actor_email_resolver.h"

namespace {

const QString kQuestPrefix = QStringLiteral("quest_");
const QString kMailto = QStringLiteral("mailto:");

QString newUUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QStringList attendeeLabels(const QList<EventParticipant>& others) {
  QStringList labels;
  for (const EventParticipant& p : others) {
    const QString label = QuestStore::attendeeLabel(p);
    if (!label.isEmpty()) labels.append(label);
  }
  return labels;
}

// Takes the whole attendee list, own addresses and chair included, unlike the labels, which come
// from the filtered list. The organizer and the calendar title are added as further candidates,
// and the resolver does the normalizing.
QStringList attendeeEmails(const StoreEvent& event, const StoreCalendar& calendar) {
  QList<std::optional<QString>> raw;
  for (const EventParticipant& p : event.attendees) raw.append(p.url);
  if (event.organizer) raw.append(event.organizer->url);
  raw.append(calendar.title);
  return KingdomCalendarActorEmailResolver::normalizedEmails(raw);
}

// The first attendee that matches one of the user's own addresses decides, and later matches are
// not consulted. With no match there is nothing to answer, so the result is false.
bool needsResponse(const StoreEvent& event, const QSet<QString>& ownAddresses) {
  for (const EventParticipant& p : event.attendees) {
    if (OwnAddresses::isOwn(p, ownAddresses))
      return p.status == ParticipantStatus::pending || p.status == ParticipantStatus::tentative;
  }
  return false;
}

// Yields an address only for a mailto: URL whose remainder contains an @. Anything else gives
// nullopt, so organizerLabel then has no fallback for an unnamed organizer.
std::optional<QString> organizerEmail(const StoreEvent& event) {
  if (!event.organizer || !event.organizer->url.startsWith(kMailto)) return std::nullopt;
  const QString address = event.organizer->url.mid(kMailto.size());
  if (!address.contains(QLatin1Char('@'))) return std::nullopt;
  return address;
}

std::optional<QString> organizerLabel(const StoreEvent& event) {
  if (!event.organizer) return std::nullopt;
  if (!event.organizer->name.isEmpty()) return event.organizer->name;
  return organizerEmail(event);
}

// Times are hours and minutes on a 24-hour wall clock, so 6, 10, 6, 45 runs from 06:10 to 06:45.
// The id also forms the translation keys in mockEvents and is what isCalendarQuest compares
// against, so changing one affects both.
struct DemoEvent {
  const char* id;
  const char* title;
  const char* location;
  int startHour, startMinute, endHour, endMinute;
  qint64 attendees;
};

// A plain family day: what a new user sees until their calendars speak.
constexpr DemoEvent kDemoDay[] = {
    {"m1", "Réveil nocturne, bébé a pleuré", "Maison", 6, 10, 6, 45, 0},
    {"m2", "Dépose à l'école", "École maternelle du quartier", 8, 20, 8, 40, 0},
    {"m3", "Réunion produit avec l'équipe", "Bureau La Défense", 10, 0, 11, 0, 7},
    {"m4", "Séance de sport", "Salle de sport République", 12, 30, 13, 30, 0},
    {"m5", "Courses de la semaine", "Supermarché du coin", 17, 0, 17, 45, 1},
    {"m6", "Bain et rituel du coucher", "Maison", 20, 0, 20, 45, 0},
};

}  // namespace

// Accepts ids with or without the prefix: "quest_abc" and "abc" both give "abc".
QString QuestStore::eventIdentifier(const Quest& quest) {
  return quest.id.startsWith(kQuestPrefix) ? quest.id.mid(kQuestPrefix.size()) : quest.id;
}

QString QuestStore::occurrenceKey(const QString& eventID, Instant start) {
  return EventTable::keyOf(eventID, start);
}

// Writes the key into the caller's string, so one buffer can serve many lookups. Fractions of a
// second are dropped toward zero: quest "quest_abc" starting at 1700000000.9 gives
// "abc|1700000000".
void QuestStore::writeOccurrenceKey(const Quest& quest, QString& key) {
  const QStringView id(quest.id);
  key.resize(0);
  key += id.startsWith(kQuestPrefix) ? id.mid(kQuestPrefix.size()) : id;
  key += QLatin1Char('|');
  // A qint64 needs at most 20 characters, sign included, so to_chars cannot run out of room here.
  char digits[24];
  const auto written =
      std::to_chars(std::begin(digits), std::end(digits), qint64(std::trunc(quest.startDate.unixSeconds())));
  key += QLatin1String(digits, written.ptr - digits);
}

// Leaves out the chair as well as the user, so the resulting count covers neither.
QList<EventParticipant> QuestStore::otherAttendees(const StoreEvent& event,
                                                   const QSet<QString>& ownAddresses) {
  QList<EventParticipant> out;
  for (const EventParticipant& p : event.attendees)
    if (!OwnAddresses::isOwn(p, ownAddresses) && p.role != ParticipantRole::chair) out.append(p);
  return out;
}

QString QuestStore::attendeeLabel(const EventParticipant& participant) {
  if (!participant.name.isEmpty()) return participant.name;
  return attendeeAddress(participant);
}

QString QuestStore::attendeeAddress(const EventParticipant& participant) {
  return participant.url.startsWith(kMailto) ? participant.url.mid(kMailto.size()) : participant.url;
}

QSet<QString> QuestStore::ownAddresses() const { return OwnAddresses::withOrganizer(preferences_); }

// Both dates are checked before any conversion, because atOccurrence turns them into instants
// without checking them itself.
std::optional<DayEvent> QuestStore::makeDayEvent(const StoreEvent& event, const ConversionContext& context) {
  if (!event.start.isValid() || !event.end.isValid()) return std::nullopt;
  std::optional<DayEvent> out = eventPart(event, context);
  if (out) *out = atOccurrence(*out, event.start, event.end, event.occurrenceDate);
  return out;
}

// Fills in everything except the dates, so one result can be passed to atOccurrence for several
// occurrences. An event whose calendar is not in the context gives nullopt.
std::optional<DayEvent> QuestStore::eventPart(const StoreEvent& event, const ConversionContext& context) {
  const auto calendar = context.calendars.constFind(event.calendarId);
  if (calendar == context.calendars.cend()) return std::nullopt;
  const QList<EventParticipant> counted = otherAttendees(event, context.ownAddresses);

  DayEvent out;
  out.id = event.identifier;
  // A title of blanks is the user's own and stays as it is.
  out.title =
      event.title.isEmpty() ? Loc::string("questStore.untitledEvent", "Événement sans titre") : event.title;
  out.location = event.location;
  out.allDay = event.allDay;
  // Counts people, not labels: of three others, one with neither name nor address still counts,
  // giving attendees 3 but only two labels.
  out.attendees = counted.size();
  out.attendeeLabels = attendeeLabels(counted);
  out.attendeeEmails = attendeeEmails(event, *calendar);
  out.needsResponse = needsResponse(event, context.ownAddresses);
  out.organizerLabel = organizerLabel(event);
  out.organizerEmail = organizerEmail(event);
  out.notes = event.notes;
  out.url = event.url;
  out.calendarID = calendar->id;
  out.calendarColorHex = calendar->colorHex;
  if (!event.uid.isEmpty()) out.externalIdentifier = event.uid;
  out.alarms = event.alarms;
  return out;
}

DayEvent QuestStore::atOccurrence(const DayEvent& event, const QDateTime& start, const QDateTime& end,
                                  const std::optional<QDateTime>& occurrenceDate) {
  DayEvent out = event;
  // An event not saved yet has no identity to share: each occurrence is new.
  if (out.id.isEmpty()) out.id = newUUID();
  out.startDate = Instant::fromDateTime(start);
  out.endDate = Instant::fromDateTime(end);
  // The anchor keeps the occurrence's own date when one is supplied: a start of 10:00 with an
  // occurrenceDate of 09:00 gives startDate 10:00 and anchor 09:00.
  out.occurrenceAnchor = Instant::fromDateTime(occurrenceDate.value_or(start));
  return out;
}

QList<DayEvent> QuestStore::mockEvents(const QDateTime& now, const QTimeZone& zone) {
  const QDateTime today = CalendarTime::startOfDay(now, zone);
  QList<DayEvent> out;
  for (const DemoEvent& demo : kDemoDay) {
    const QString id = QString::fromLatin1(demo.id);
    DayEvent event;
    event.id = id;
    event.title =
        Loc::string(QStringLiteral("questStore.demo.%1.title").arg(id), QString::fromUtf8(demo.title));
    event.location =
        Loc::string(QStringLiteral("questStore.demo.%1.location").arg(id), QString::fromUtf8(demo.location));
    // Wall-clock times, so that the day reads the same on a day the clocks change.
    event.startDate =
        Instant::fromDateTime(CalendarTime::settingTime(today, demo.startHour, demo.startMinute, zone));
    event.endDate =
        Instant::fromDateTime(CalendarTime::settingTime(today, demo.endHour, demo.endMinute, zone));
    event.attendees = demo.attendees;
    out.append(event);
  }
  return out;
}

std::optional<QUrl> QuestStore::normalizedURL(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = Text::trimWhitespaceAndNewlines(*text);
  if (trimmed.isEmpty()) return std::nullopt;
  if (!Text::lowercased(trimmed).contains(QStringLiteral("://"))) trimmed.prepend(QStringLiteral("https://"));
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  return url;
}

// shownKey_ is cleared on every write, here and in the overload below, so it never outlasts a
// change to rawEvents_.
void QuestStore::putRawEvent(const DayEvent& event) {
  shownKey_.clear();
  rawEvents_.insert(occurrenceKey(event.id, event.startDate), event);
}

// The caller supplies the key, which must equal occurrenceKey for the event's identifier and
// start, or dayEvent will not find it.
void QuestStore::putRawEvent(const QString& key, DayEvent event) {
  shownKey_.clear();
  rawEvents_.insert(key, std::move(event));
}

QuestStore::DayEvents QuestStore::integrationCalendarEvents(const DateInterval& interval) const {
  const QTimeZone zone = clock_.timeZone();
  DayEvents out;
  for (const IntegrationPipelineItem& item : integrations_.calendarItems(interval, hiddenCalendarIDs_)) {
    if (auto event = item.asCalendarDayEvent(zone)) (event->allDay ? out.allDay : out.timed).append(*event);
  }
  return out;
}

// The start is part of the key, so a quest whose startDate has changed no longer finds the event
// stored under the old one.
std::optional<DayEvent> QuestStore::dayEvent(const Quest& quest) const {
  const auto it = rawEvents_.constFind(occurrenceKey(eventIdentifier(quest), quest.startDate));
  if (it == rawEvents_.cend()) return std::nullopt;
  return *it;
}

// A one-off event is returned as found, whatever the quest's start. For a recurring one, the
// calendar is searched over the local day containing that start.
std::optional<StoreEvent> QuestStore::occurrenceEvent(const Quest& quest) const {
  const QString identifier = eventIdentifier(quest);
  const auto series = calendarStore_.event(identifier);
  if (!series || !series->recurs) return series;
  const QTimeZone zone = clock_.timeZone();
  const QDateTime start = quest.startDate.toDateTime();
  const QDateTime dayStart = CalendarTime::startOfDay(start, zone);
  QDateTime dayEnd = CalendarTime::addingDays(dayStart, 1, zone);
  if (!dayEnd.isValid()) dayEnd = start;
  for (const StoreEvent& candidate :
       calendarStore_.events(dayStart, dayEnd, QStringList{series->calendarId})) {
    // Starts must differ by less than a minute: 59 seconds still matches, 60 does not. The
    // identifier check keeps out other events of the same calendar at that time.
    if (candidate.identifier == identifier &&
        std::abs(Instant::fromDateTime(candidate.start).secondsSince(quest.startDate)) < 60) {
      return candidate;
    }
  }
  // The series' first occurrence is another event than the one the user
  // acted on: falling back to it would change or delete that one instead.
  return std::nullopt;
}

// Integration items are looked up by the full quest id, demo events by the stripped one, so
// "quest_m3" is recognized as demo event "m3" and gives false.
bool QuestStore::isCalendarQuest(const Quest& quest) const {
  if (integrations_.item(quest.id)) return false;
  const QString identifier = eventIdentifier(quest);
  return std::none_of(std::begin(kDemoDay), std::end(kDemoDay),
                      [&](const DemoEvent& demo) { return identifier == QLatin1String(demo.id); });
}

// Prefers the id held in the item's calendar event and falls back to providerItemId when the item
// carries none.
std::optional<QString> QuestStore::microsoftEventID(const Quest& quest) const {
  const auto item = integrations_.item(quest.id);
  if (!item || item->provider != QLatin1String("microsoft-calendar")) return std::nullopt;
  if (item->calendarEvent) return item->calendarEvent->eventId;
  return item->providerItemId;
}

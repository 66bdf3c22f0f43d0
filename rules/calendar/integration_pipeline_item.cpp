/*
 * Decodes one backend item, writes it back as JSON, and derives from it the forms the calendar
 * shows: a day event, a side quest, a quest title, a Google target. dayEventSpan() decides whether
 * a day event exists and when it runs; asCalendarDayEvent() adds the rest only when a span came
 * back. No derived value is stored in the item, so a changed field shows in the next call. Kinds,
 * statuses, placements and labels are compared through same(), which accepts composed and
 * decomposed spellings alike.
 */
#include "rules/calendar/integration_pipeline_item.h"

#include <algorithm>
#include <cmath>

#include "rules/calendar/backend_date_reader.h"
#include "rules/calendar/google_date_format.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json_url.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"
#include "rules/core/text_case.h"
#include "rules/kingdom/kingdom_calendar_actor_email_resolver.h"

namespace {

std::optional<QDateTime> optionalDate(const Json::Reader& r, const QString& key, const QTimeZone& zone) {
  return BackendDateReader::integration(zone).optional(r, key);
}

// Checks the URL but returns the text as sent: the parsed form is dropped, so toJson() writes back
// what came in. An absent key is fine; an empty text is not a URL and fails.
std::optional<QString> optionalUrl(const Json::Reader& r, const QString& key) {
  const std::optional<QString> text = r.optString(key);
  if (!text) return text;
  try {
    Json::toUrl(QJsonValue(*text), QString());
  } catch (const DecodingError& e) {
    // The key's path is built only for a failure.
    throw DecodingError(r.pathOf(key), e.message);
  }
  return text;
}

// Paths are built only for a failure: every item of an answer has two lists.
QStringList strings(const Json::Reader& r, const QString& key) {
  const QJsonArray array = r.array(key);
  QStringList out;
  out.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QJsonValue v = array.at(i);
    // Json::toString is reached only for an element that is not a string, and is given that
    // element's own path for its error.
    out.append(v.isString() ? v.toString() : Json::toString(v, Json::indexPath(r.pathOf(key), i)));
  }
  return out;
}

// Exact text equality, canonical forms alike (`literal` is composed). Text
// with nothing from U+0300 up is already composed and is compared as it is:
// these tests run for every item of every window load.
bool same(const QString& a, QStringView literal) {
  // Normalizing is the last resort. A label with "e" followed by U+0301 differs from the literal's
  // single U+00E9 at first, holds a character from U+0300 up, and becomes equal once composed. An
  // "é" sent as U+00E9 lies below that limit and costs no normalization.
  if (a == literal) return true;
  const bool composed = std::all_of(a.cbegin(), a.cend(), [](QChar c) { return c.unicode() < 0x300; });
  return !composed && Text::nfc(a) == literal;
}

bool containsText(const QStringList& list, QStringView literal) {
  for (const QString& s : list) {
    if (same(s, literal)) return true;
  }
  return false;
}

QJsonValue text(const QString& s) { return QJsonValue(s); }
QJsonValue date(const QDateTime& d) { return QJsonValue(GoogleDateFormat::string(d)); }

}  // namespace

IntegrationPipelineItem IntegrationPipelineItem::decode(const QJsonValue& value, const QString& path,
                                                        const QTimeZone& zone) {
  // One bad field fails the whole item. Keys are read in the order below, so when several are bad
  // the first one read is the one reported.
  const Json::Reader r(value, path);
  IntegrationPipelineItem item;
  item.id = r.string(QStringLiteral("id"));
  item.provider = r.string(QStringLiteral("provider"));
  item.providerItemId = r.string(QStringLiteral("providerItemId"));
  item.kind = r.string(QStringLiteral("kind"));
  item.title = r.string(QStringLiteral("title"));
  item.notes = r.optString(QStringLiteral("notes"));
  item.url = optionalUrl(r, QStringLiteral("url"));
  item.status = r.string(QStringLiteral("status"));
  // Required, like automationScore: the zero defaults in the struct serve items built in code, not
  // answers that lack the key.
  item.priority = r.integer(QStringLiteral("priority"));
  item.dueAt = optionalDate(r, QStringLiteral("dueAt"), zone);
  item.startsAt = optionalDate(r, QStringLiteral("startsAt"), zone);
  item.endsAt = optionalDate(r, QStringLiteral("endsAt"), zone);
  item.durationMin = r.optInteger(QStringLiteral("durationMin"));
  item.projectName = r.optString(QStringLiteral("projectName"));
  item.sectionName = r.optString(QStringLiteral("sectionName"));
  item.teamName = r.optString(QStringLiteral("teamName"));
  item.assigneeName = r.optString(QStringLiteral("assigneeName"));
  item.labels = strings(r, QStringLiteral("labels"));
  item.updatedAt = optionalDate(r, QStringLiteral("updatedAt"), zone);
  item.sourceLabel = r.string(QStringLiteral("sourceLabel"));
  item.automationScore = r.integer(QStringLiteral("automationScore"));
  item.placements = strings(r, QStringLiteral("placements"));
  item.platformSupport = r.opt<IntegrationPlatformSupport>(QStringLiteral("platformSupport"));
  item.rpg = r.get<IntegrationPipelineRPG>(QStringLiteral("rpg"));
  item.actions = r.listOf<IntegrationPipelineAction>(QStringLiteral("actions"));
  item.calendarEvent = r.opt<IntegrationCalendarEvent>(QStringLiteral("calendarEvent"));
  return item;
}

QJsonValue toJson(const IntegrationPipelineItem& item) {
  auto list = [](const QStringList& values) {
    QJsonArray out;
    for (const QString& v : values) out.append(v);
    return out;
  };
  return Json::Writer()
      .set(QStringLiteral("id"), item.id)
      .set(QStringLiteral("provider"), item.provider)
      .set(QStringLiteral("providerItemId"), item.providerItemId)
      .set(QStringLiteral("kind"), item.kind)
      .set(QStringLiteral("title"), item.title)
      .setOptional(QStringLiteral("notes"), item.notes, text)
      .setOptional(QStringLiteral("url"), item.url, text)
      .set(QStringLiteral("status"), item.status)
      .set(QStringLiteral("priority"), item.priority)
      .setOptional(QStringLiteral("dueAt"), item.dueAt, date)
      .setOptional(QStringLiteral("startsAt"), item.startsAt, date)
      .setOptional(QStringLiteral("endsAt"), item.endsAt, date)
      .setOptional(QStringLiteral("durationMin"), item.durationMin, [](qint64 v) { return QJsonValue(v); })
      .setOptional(QStringLiteral("projectName"), item.projectName, text)
      .setOptional(QStringLiteral("sectionName"), item.sectionName, text)
      .setOptional(QStringLiteral("teamName"), item.teamName, text)
      .setOptional(QStringLiteral("assigneeName"), item.assigneeName, text)
      .set(QStringLiteral("labels"), list(item.labels))
      .setOptional(QStringLiteral("updatedAt"), item.updatedAt, date)
      .set(QStringLiteral("sourceLabel"), item.sourceLabel)
      .set(QStringLiteral("automationScore"), item.automationScore)
      .set(QStringLiteral("placements"), list(item.placements))
      .setOptional(QStringLiteral("platformSupport"), item.platformSupport,
                   [](const IntegrationPlatformSupport& s) { return toJson(s); })
      .set(QStringLiteral("rpg"), toJson(item.rpg))
      .setList(QStringLiteral("actions"), item.actions,
               [](const IntegrationPipelineAction& a) { return toJson(a); })
      .setOptional(QStringLiteral("calendarEvent"), item.calendarEvent,
                   [](const IntegrationCalendarEvent& e) { return toJson(e); })
      .object();
}

// decode() keeps any kind, status or placement it is sent; values the grid does not act on, such
// as the status "done", drop out here.
bool IntegrationPipelineItem::isGridCalendarItem() const {
  return same(kind, u"calendar") && (same(status, u"open") || same(status, u"scheduled")) &&
         containsText(placements, u"calendar.grid");
}

std::optional<QDateTime> IntegrationPipelineItem::start() const { return startsAt ? startsAt : dueAt; }

std::optional<DateInterval> IntegrationPipelineItem::dayEventSpan(const QTimeZone& zone) const {
  const auto begin = start();
  if (!isGridCalendarItem() || !begin) return std::nullopt;
  const bool allDay = isAllDay();

  // The end is endsAt, else the start plus a length, else for an all-day item the next local
  // midnight. Without durationMin the length is 45 minutes, 2700 seconds; a durationMin of 5 is
  // raised to 15, 900 seconds; 90 stays and gives 5400.
  QDateTime end;
  if (endsAt) {
    // Used as it stands, even for an all-day item, whose start alone is moved to midnight.
    end = *endsAt;
  } else if (!allDay) {
    // A length the backend could not mean (beyond any date) gives no event.
    const auto seconds = Numeric::checkedMul(durationMin ? std::max<qint64>(*durationMin, 15) : 45, 60);
    // Empty when minutes times 60 does not fit in 64 bits, as with the largest qint64.
    if (!seconds) return std::nullopt;
    end = begin->addSecs(*seconds);
    // A product that fits can still carry the start beyond the range of QDateTime, which leaves an
    // invalid date.
    if (!end.isValid()) return std::nullopt;
  } else {
    // The end is the start of the next local day, not 24 hours later: in Paris 30 March 2025 lasts
    // 23 hours. If there is no valid next day, the item's own start serves as the end.
    const QDate day = CalendarTime::localDate(*begin, zone);
    end = day.addDays(1).isValid() ? CalendarTime::startOfDay(day.addDays(1), zone) : *begin;
  }
  // An all-day item starting at 14:30 in Paris on 18 March 2025 begins here at that day's
  // midnight, 23:00 UTC on the 17th.
  return DateInterval{Instant::fromDateTime(allDay ? CalendarTime::startOfDay(*begin, zone) : *begin),
                      Instant::fromDateTime(end)};
}

bool IntegrationPipelineItem::isAllDay() const { return containsText(labels, u"Toute la journée"); }

std::optional<DayEvent> IntegrationPipelineItem::asCalendarDayEvent(const QTimeZone& zone) const {
  // A span exists only for a grid calendar item with a start, and the code below relies on that
  // start.
  const auto span = dayEventSpan(zone);
  if (!span) return std::nullopt;

  DayEvent event;
  event.id = QStringLiteral("integration:") + id;
  event.title = title;
  event.startDate = span->start;
  event.endDate = span->end;
  event.allDay = isAllDay();
  event.attendees = 0;
  // The source label is the one text handed to the email resolver; the attendee count stays 0
  // whatever comes back.
  event.attendeeEmails = KingdomCalendarActorEmailResolver::normalizedEmails({sourceLabel});
  // Both optionals are tested before the status is read; an item without either needs no response.
  event.needsResponse = calendarEvent && calendarEvent->myResponseStatus &&
                        (same(*calendarEvent->myResponseStatus, u"needsAction") ||
                         same(*calendarEvent->myResponseStatus, u"tentative"));
  event.notes = notes;
  event.url = url;
  event.calendarID = integrationCalendarID();
  event.calendarColorHex = providerColorHex(provider);
  if (calendarEvent) event.externalIdentifier = calendarEvent->iCalUID;
  // The anchor is the occurrence's start before any move, so a moved occurrence keeps its original
  // time here. Text that does not parse leaves it empty, and the item's start takes over.
  std::optional<QDateTime> anchor;
  if (calendarEvent && calendarEvent->originalStartTime) {
    anchor = GoogleDateFormat::parse(*calendarEvent->originalStartTime, zone);
  }
  // value_or evaluates its argument even when an anchor was parsed, so start() must hold a value
  // in both cases. For an all-day item the fallback is the exact start, not the midnight put in
  // startDate.
  event.occurrenceAnchor = Instant::fromDateTime(anchor.value_or(*start()));
  return event;
}

// Kind, status and placement are not looked at: a finished Google item still leads to its event.
std::optional<GoogleCalendarEventTarget> IntegrationPipelineItem::googleTarget() const {
  if (!same(provider, u"google-calendar") || !calendarEvent) return std::nullopt;
  return GoogleCalendarEventTarget{calendarEvent->calendarId, calendarEvent->eventId};
}

// The day event's calendarID and the id of its IntegrationCalendarSource both come from here, and
// the hidden-calendar set holds the same text. A change of format would no longer match the ids
// already in that set.
QString IntegrationPipelineItem::integrationCalendarID() const {
  return QStringLiteral("integration:") + provider + u':' + (sourceLabel.isEmpty() ? provider : sourceLabel);
}

QString IntegrationPipelineItem::providerName() const {
  // Built once, on the first call. The keys are compared exactly, hence the composed form in the
  // lookup; an unlisted provider is capitalized, "asana" giving "Asana".
  static const QHash<QString, QString> names = {
      {QStringLiteral("google-calendar"), QStringLiteral("Google Calendar")},
      {QStringLiteral("linear"), QStringLiteral("Linear")},
      {QStringLiteral("todoist"), QStringLiteral("Todoist")},
      {QStringLiteral("notion"), QStringLiteral("Notion")},
      {QStringLiteral("microsoft-todo"), QStringLiteral("Microsoft To Do")},
      {QStringLiteral("microsoft-calendar"), QStringLiteral("Outlook Calendar")},
  };
  const auto it = names.constFind(Text::nfc(provider));
  return it != names.constEnd() ? *it : Text::capitalized(provider);
}

QString IntegrationPipelineItem::providerColorHex(const QString& provider) {
  if (same(provider, u"google-calendar")) return QStringLiteral("#4285F4");
  if (same(provider, u"microsoft-calendar")) return QStringLiteral("#0078D4");
  return QStringLiteral("#597DCE");
}

std::optional<IntegrationPipelineAction> IntegrationPipelineItem::completeAction() const {
  for (const IntegrationPipelineAction& a : actions) {
    if (same(a.kind, u"complete")) return a;
  }
  return std::nullopt;
}

std::optional<IntegrationPipelineAction> IntegrationPipelineItem::deletionAction() const {
  for (const IntegrationPipelineAction& a : actions) {
    if (same(a.kind, u"delete")) return a;
  }
  return std::nullopt;
}

VaultSideQuest IntegrationPipelineItem::asVaultSideQuest() const {
  VaultSideQuest quest;
  quest.id = QStringLiteral("pipeline:") + id;
  quest.title = title;
  quest.due = start();
  quest.xp = rpg.xp;
  quest.gold = rpg.gold;
  // The fallback is the capitalized raw provider, "Google-calendar", and not the "Google Calendar"
  // of providerName().
  quest.sourceRel = sourceLabel.isEmpty() ? Text::capitalized(provider) : sourceLabel;
  return quest;
}

QuestDisplayTitle IntegrationPipelineItem::questDisplayTitle(const std::optional<QDateTime>& start,
                                                             const std::optional<qint64>& durationMin,
                                                             RPGMode mode, const QDateTime& now,
                                                             const QTimeZone& zone) const {
  // The parameters hide the members of the same name, so this-> is what reaches the item's own
  // values. Each choice goes from argument to item to default.
  const QDateTime begin = start.value_or(this->start().value_or(now));
  const qint64 minutes = durationMin.value_or(this->durationMin.value_or(45));
  // The two-argument arg() fills both places at once, so a "%2" inside the provider is not taken
  // for a place to fill. The length is passed as it is, without the 15-minute minimum of
  // dayEventSpan().
  return QuestDisplayTitles::make(QStringLiteral("integration:%1:%2").arg(provider, providerItemId), title,
                                  Instant::fromDateTime(begin), minutes, std::nullopt, mode, zone);
}

RPGMode IntegrationPipelineItem::currentRPGMode(const std::optional<QString>& storedMode) {
  // Names are matched exactly: "Comic" is no mode and gives heroicPapa.
  return fromString<RPGMode>(storedMode.value_or(QString())).value_or(RPGMode::heroicPapa);
}

bool IntegrationPipelineItem::matchesCalendarQuestContent(const Quest& quest) const {
  const auto begin = start();
  if (!isGridCalendarItem() || !same(provider, u"google-calendar") || !begin) return false;
  // " Standup " and "STANDUP\n" both become "standup"; the comparison after that also accepts
  // different compositions of accents.
  auto key = [](const QString& text) { return Text::lowercased(Text::trimWhitespaceAndNewlines(text)); };
  if (!Text::canonicallyEqual(key(title), key(quest.rawTitle))) return false;

  constexpr double kTolerance = 60;
  const Instant itemStart = Instant::fromDateTime(*begin);
  // A quest of zero or negative length counts as one minute, like the item below, so that an end
  // never precedes its start.
  const Instant questEnd =
      quest.startDate.addingSeconds(static_cast<double>(std::max<qint64>(quest.durationMin, 1)) * 60.0);
  // The minimum is one minute here, not the 15 of dayEventSpan(): an item of 5 minutes is compared
  // as 5 minutes long.
  const Instant itemEnd =
      endsAt ? Instant::fromDateTime(*endsAt)
             : itemStart.addingSeconds(
                   static_cast<double>(std::max<qint64>(durationMin.value_or(quest.durationMin), 1)) * 60.0);
  // Start and end are tested separately, so equal starts do not make up for different lengths:
  // against an item from 09:00 to 09:15, a quest at 09:00 for 16 minutes ends exactly 60 seconds
  // off and is refused.
  return std::abs(itemStart.secondsSince(quest.startDate)) < kTolerance &&
         std::abs(itemEnd.secondsSince(questEnd)) < kTolerance;
}

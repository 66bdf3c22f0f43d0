#include "kingdom/week/kingdom_week_calendar_map_model.h"

#include <QCollator>
#include <algorithm>

#include "app/ui/color_hex.h"
#include "app/ui/theme.h"
#include "kingdom/core/kingdom_occurrence_key.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "rules/core/text.h"

namespace {

bool byStart(const Quest& a, const Quest& b) { return a.startDate < b.startDate; }

bool looksPersonal(const Quest& quest, const std::optional<QString>& calendarTitle) {
  const QString text = Text::fold(Text::trimWhitespaceAndNewlines(quest.rawTitle + u' ' + quest.name + u' ' +
                                                                  calendarTitle.value_or(QString())));
  static const char16_t* const kWords[] = {u"famille", u"family", u"perso",  u"personal", u"maison",
                                           u"sport",   u"enfant", u"ecole", u"creche"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&](const char16_t* word) { return text.contains(QStringView(word)); });
}

ColorPair sourceColor(const std::optional<QString>& hex) {
  const std::optional<QColor> color = colorFromHexString(hex);
  if (!color) return Theme::primary;
  const quint32 rgb = quint32(color->rgb()) & 0xFFFFFFu;
  return ColorPair{rgb, rgb};
}

}  // namespace

QList<Quest> KingdomWeekCalendarDaySummary::quests(KingdomWeekCalendarScope scope) const {
  QList<Quest> pool;
  if (scope != KingdomWeekCalendarScope::professional) pool += personalQuests;
  if (scope != KingdomWeekCalendarScope::personal) pool += professionalQuests;
  return pool;
}

QDate KingdomWeekCalendarMapModel::weekStartDate(QDate date, Qt::DayOfWeek firstDayOfWeek) {
  const int back = (date.dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
  return date.addDays(-back);
}

QString KingdomWeekCalendarMapModel::dayID(const QDateTime& instant, const QTimeZone& zone) {
  const QDate date = instant.toTimeZone(zone).date();
  return QString::asprintf("%04d-%02d-%02d", date.isValid() ? date.year() : 0, date.isValid() ? date.month() : 0,
                           date.isValid() ? date.day() : 0);
}

QString KingdomWeekCalendarMapModel::hourText(qint64 minutes) {
  const double hours = double(minutes) / 60.0;
  if (hours < 1) return QString::number(minutes) + QStringLiteral(" min");
  return QString::asprintf("%.1f h", hours);
}

KingdomWeekCalendarMapModel::KingdomWeekCalendarMapModel(
    const QDateTime& anchor, const QList<Quest>& quests, const QSet<QString>& personalQuestIDs,
    const QList<KingdomCalendarSource>& calendars, const QList<CalendarSet>& calendarSets_,
    const std::optional<QString>& activeSetID_, const TitleOf& calendarTitle, const TitleOf& calendarID,
    KingdomCalendarGridSpan span, const QTimeZone& zone_, Qt::DayOfWeek firstDayOfWeek_)
    : calendarSets(calendarSets_), activeSetID(activeSetID_), zone(zone_), firstDayOfWeek(firstDayOfWeek_) {
  const QDate anchorDate = anchor.toTimeZone(zone).date();
  const QDate monthDate = anchorDate.isValid() ? QDate(anchorDate.year(), anchorDate.month(), 1) : QDate();
  QDate gridDate;
  qint64 dayCount = 7;
  if (span == KingdomCalendarGridSpan::week) {
    gridDate = anchorDate.isValid() ? weekStartDate(anchorDate, firstDayOfWeek) : QDate();
  } else if (monthDate.isValid()) {
    gridDate = weekStartDate(monthDate, firstDayOfWeek);
    const QDate lastDay = monthDate.addMonths(1).addDays(-1);
    const QDate gridEndDate = weekStartDate(lastDay, firstDayOfWeek).addDays(7);
    dayCount = std::max<qint64>(7, gridDate.daysTo(gridEndDate));
  } else {
    dayCount = 42;
  }
  monthStart = monthDate.isValid() ? monthDate.startOfDay(zone) : anchor;
  weekStart = gridDate.isValid() ? gridDate.startOfDay(zone) : anchor;
  const QDateTime gridEnd = gridDate.isValid() ? gridDate.addDays(dayCount).startOfDay(zone) : anchor;

  const Instant from = Instant::fromDateTime(weekStart);
  const Instant to = Instant::fromDateTime(gridEnd);
  QList<Quest> grid;
  for (const Quest& quest : quests) {
    if (quest.startDate >= from && quest.startDate < to) grid.append(quest);
  }
  std::stable_sort(grid.begin(), grid.end(), byStart);

  for (const Quest& quest : grid) {
    if (const std::optional<QString> title = calendarTitle ? calendarTitle(quest) : std::nullopt;
        title && !calendarTitlesByQuestID.contains(quest.id)) {
      calendarTitlesByQuestID.insert(quest.id, *title);
    }
    if (const std::optional<QString> id = calendarID ? calendarID(quest) : std::nullopt;
        id && !calendarIDsByQuestID.contains(quest.id)) {
      calendarIDsByQuestID.insert(quest.id, *id);
    }
  }

  QSet<QString> personalIDs;
  for (const Quest& quest : grid) {
    const auto title = calendarTitlesByQuestID.constFind(quest.id);
    const std::optional<QString> calendar =
        title == calendarTitlesByQuestID.constEnd() ? std::nullopt : std::optional<QString>(*title);
    if (personalQuestIDs.contains(quest.id) || looksPersonal(quest, calendar)) {
      personalQuests.append(quest);
      personalIDs.insert(quest.id);
    }
  }
  for (const Quest& quest : grid) {
    if (!personalIDs.contains(quest.id)) professionalQuests.append(quest);
  }

  QHash<QString, int> dayIndex;
  for (qint64 i = 0; i < dayCount; ++i) {
    KingdomWeekCalendarDaySummary day;
    const QDate date = gridDate.isValid() ? gridDate.addDays(i) : QDate();
    day.date = date.isValid() ? date.startOfDay(zone) : weekStart;
    day.id = dayID(day.date, zone);
    dayIndex.insert(day.id, int(days.size()));
    days.append(day);
  }
  for (const Quest& quest : personalQuests) {
    const auto at = dayIndex.constFind(dayID(quest.startDate.toDateTime(), zone));
    if (at != dayIndex.constEnd()) days[*at].personalQuests.append(quest);
  }
  for (const Quest& quest : professionalQuests) {
    const auto at = dayIndex.constFind(dayID(quest.startDate.toDateTime(), zone));
    if (at != dayIndex.constEnd()) days[*at].professionalQuests.append(quest);
  }

  QHash<QString, qint64> countByTitle;
  for (const QList<Quest>* list : {&personalQuests, &professionalQuests}) {
    for (const Quest& quest : *list) {
      const auto title = calendarTitlesByQuestID.constFind(quest.id);
      if (title != calendarTitlesByQuestID.constEnd()) ++countByTitle[*title];
    }
  }
  QHash<QString, QStringList> setNamesByCalendar;
  for (const CalendarSet& set : calendarSets) {
    for (const QString& id : set.calendarIDs) setNamesByCalendar[id].append(set.name);
  }
  for (const KingdomCalendarSource& calendar : calendars) {
    KingdomWeekCalendarSourceSummary source;
    source.id = calendar.id;
    source.title = calendar.title;
    source.color = sourceColor(calendar.colorHex);
    source.hidden = calendar.hidden;
    source.count = countByTitle.value(calendar.title);
    source.setNames = setNamesByCalendar.value(calendar.id);
    source.kind = KingdomWeekCalendarSourceKinds::classify(source.title, source.setNames);
    sources.append(source);
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(sources.begin(), sources.end(),
                   [&](const KingdomWeekCalendarSourceSummary& a, const KingdomWeekCalendarSourceSummary& b) {
                     if (a.hidden != b.hidden) return !a.hidden;
                     const int rankA = KingdomWeekCalendarSourceKinds::rank(a.kind);
                     const int rankB = KingdomWeekCalendarSourceKinds::rank(b.kind);
                     if (rankA != rankB) return rankA < rankB;
                     if (a.count != b.count) return a.count > b.count;
                     return collator.compare(a.title, b.title) < 0;
                   });
  for (const KingdomWeekCalendarSourceSummary& source : sources) {
    if (!sourcesByTitle.contains(source.title)) sourcesByTitle.insert(source.title, source);
  }
}

KingdomWeekCalendarMapModel KingdomWeekCalendarMapModel::fromSnapshot(const QDateTime& anchor,
                                                                      const KingdomRealmSnapshot& snapshot,
                                                                      KingdomCalendarGridSpan span,
                                                                      const QTimeZone& zone,
                                                                      Qt::DayOfWeek firstDayOfWeek) {
  QSet<QString> personalIDs;
  for (const KingdomRealmID realm : {KingdomRealmID::personal, KingdomRealmID::family}) {
    for (const Quest& quest : snapshot.questsByRealm.value(realm)) personalIDs.insert(quest.id);
  }
  const TitleOf title = [&snapshot](const Quest& quest) -> std::optional<QString> {
    const auto found = snapshot.calendarTitlesByQuestID.constFind(KingdomOccurrenceKey::of(quest));
    if (found == snapshot.calendarTitlesByQuestID.constEnd()) return std::nullopt;
    return *found;
  };
  const TitleOf id = [&snapshot](const Quest& quest) { return snapshot.calendarID(quest); };
  return KingdomWeekCalendarMapModel(anchor, snapshot.quests, personalIDs, snapshot.calendars, snapshot.calendarSets,
                                     snapshot.activeSetID, title, id, span, zone, firstDayOfWeek);
}

const KingdomWeekCalendarDaySummary* KingdomWeekCalendarMapModel::day(const std::optional<QString>& dayID_) const {
  if (!dayID_) return nullptr;
  for (const KingdomWeekCalendarDaySummary& day : days) {
    if (day.id == *dayID_) return &day;
  }
  return nullptr;
}

QList<Quest> KingdomWeekCalendarMapModel::quests(KingdomWeekCalendarScope scope,
                                                 const std::optional<QString>& dayID_) const {
  QList<Quest> pool;
  if (scope != KingdomWeekCalendarScope::professional) pool += personalQuests;
  if (scope != KingdomWeekCalendarScope::personal) pool += professionalQuests;
  if (dayID_) {
    pool.removeIf([&](const Quest& quest) { return dayID(quest.startDate.toDateTime(), zone) != *dayID_; });
  }
  std::stable_sort(pool.begin(), pool.end(), byStart);
  return pool;
}

qint64 KingdomWeekCalendarMapModel::personalMinutes() const {
  qint64 total = 0;
  for (const KingdomWeekCalendarDaySummary& day : days) {
    for (const Quest& quest : day.personalQuests) total += quest.durationMin;
  }
  return total;
}

qint64 KingdomWeekCalendarMapModel::professionalMinutes() const {
  qint64 total = 0;
  for (const KingdomWeekCalendarDaySummary& day : days) {
    for (const Quest& quest : day.professionalQuests) total += quest.durationMin;
  }
  return total;
}

QList<QList<KingdomWeekCalendarDaySummary>> KingdomWeekCalendarMapModel::weeks() const {
  QList<QList<KingdomWeekCalendarDaySummary>> runs;
  for (qsizetype i = 0; i < days.size(); i += 7) runs.append(days.mid(i, 7));
  return runs;
}

std::optional<KingdomWeekCalendarSourceSummary> KingdomWeekCalendarMapModel::calendarSource(
    const Quest& quest) const {
  const auto title = calendarTitlesByQuestID.constFind(quest.id);
  if (title == calendarTitlesByQuestID.constEnd()) return std::nullopt;
  const auto source = sourcesByTitle.constFind(*title);
  if (source == sourcesByTitle.constEnd()) return std::nullopt;
  return *source;
}

/*
 * Builds the calendar grid of a week or a month: which days it covers, which quests fall on each,
 * whether they are personal or professional, and how the source calendars are counted and ordered.
 * Construction has two steps in a fixed order: frame() sets the bounds, then file() sorts the
 * chosen quests into the model. The quests come either from a plain list that is filtered and
 * sorted, or from an indexed snapshot where a binary search finds them. The later methods read the
 * finished model.
 */
#include "kingdom/week/kingdom_week_calendar_map_model.h"

#include <QCollator>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/ui/color_hex.h"
#include "app/ui/theme.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/core/kingdom_text_hash.h"
#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace {

// Compares the start alone. Quests that start together count as equal, so the stable sorts below
// keep their given order.
bool byStart(const Quest& a, const Quest& b) { return a.startDate < b.startDate; }

// A snapshot the builder made keeps its quests in start order, with the
// calendar and the personal ids of each position.
bool indexed(const KingdomRealmSnapshot& snapshot) {
  // Both lists are read by quest position, so a length that differs from the quests' rules out the
  // fast path.
  return snapshot.personalIDsByQuestPosition.size() == snapshot.quests.size() &&
         snapshot.calendarIDsByQuestPosition.size() == snapshot.quests.size();
}

// Searches the title, name and calendar title together for any of the words. The match is on parts
// of words, so "perso" also catches "personnel". The words are written in lower case without
// accents because the text is folded first.
bool looksPersonal(const Quest& quest, const std::optional<QString>& calendarTitle) {
  const QString text = Text::fold(Text::trimWhitespaceAndNewlines(quest.rawTitle + u' ' + quest.name + u' ' +
                                                                  calendarTitle.value_or(QString())));
  static const char16_t* const kWords[] = {u"famille", u"family", u"perso", u"personal", u"maison",
                                           u"sport",   u"enfant", u"ecole", u"creche"};
  return std::any_of(std::begin(kWords), std::end(kWords),
                     [&](const char16_t* word) { return text.contains(QStringView(word)); });
}

ColorPair sourceColor(const std::optional<QString>& hex) {
  const std::optional<QColor> color = colorFromHexString(hex);
  if (!color) return Theme::primary;
  // Drops the alpha byte and uses the same colour for both halves of the pair, so a calendar keeps
  // its colour in either scheme. A missing or unreadable colour has already fallen back to the
  // theme's.
  const quint32 rgb = quint32(color->rgb()) & 0xFFFFFFu;
  return ColorPair{rgb, rgb};
}

}  // namespace

// Personal quests come first, then professional ones, so the list for both is not in start order.
// KingdomWeekCalendarMapModel::quests() sorts it afterwards.
QList<Quest> KingdomWeekCalendarDaySummary::quests(KingdomWeekCalendarScope scope) const {
  QList<Quest> pool;
  if (scope != KingdomWeekCalendarScope::professional) pool += personalQuests;
  if (scope != KingdomWeekCalendarScope::personal) pool += professionalQuests;
  return pool;
}

QDate KingdomWeekCalendarMapModel::weekStartDate(QDate date, Qt::DayOfWeek firstDayOfWeek) {
  // Adding 7 keeps the remainder from going negative. For Wednesday 12 March 2025, a week from
  // Monday steps back (3 - 1 + 7) % 7 = 2 days to the 10th; a week from Sunday steps back (3 - 7 +
  // 7) % 7 = 3 days to the 9th.
  const int back = (date.dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
  return date.addDays(-back);
}

QString KingdomWeekCalendarMapModel::dayID(const QDateTime& instant, const QTimeZone& zone) {
  // The date is taken in the zone, not in UTC: 23:30 UTC on 10 March 2025 is already the 11th in
  // Paris. An invalid instant gives "0000-00-00".
  const QDate date = instant.toTimeZone(zone).date();
  return QString::asprintf("%04d-%02d-%02d", date.isValid() ? date.year() : 0,
                           date.isValid() ? date.month() : 0, date.isValid() ? date.day() : 0);
}

QString KingdomWeekCalendarMapModel::hourText(qint64 minutes) {
  const double hours = double(minutes) / 60.0;
  // Whole minutes below the hour, one decimal from there on: 59 gives "59 min", 60 gives "1,0 h"
  // and 90 gives "1,5 h".
  if (hours < 1) return QString::number(minutes) + QStringLiteral(" min");
  return Numeric::shownDecimal(hours, 1) + QStringLiteral(" h");
}

// Sets up the sets, the zone and the first weekday and leaves the grid empty. frame() and file()
// need the zone and the weekday, so the other ways of building a model start from here.
KingdomWeekCalendarMapModel::KingdomWeekCalendarMapModel(QList<CalendarSet> calendarSets_,
                                                         std::optional<QString> activeSetID_, QTimeZone zone_,
                                                         Qt::DayOfWeek firstDayOfWeek_)
    : calendarSets(std::move(calendarSets_)),
      activeSetID(std::move(activeSetID_)),
      zone(std::move(zone_)),
      firstDayOfWeek(firstDayOfWeek_) {}

KingdomWeekCalendarMapModel::KingdomWeekCalendarMapModel(
    const QDateTime& anchor, const QList<Quest>& quests, const QSet<QString>& personalQuestIDs,
    const QList<KingdomCalendarSource>& calendars, const QList<CalendarSet>& calendarSets_,
    const std::optional<QString>& activeSetID_, const TitleOf& calendarTitle, const TitleOf& calendarID,
    KingdomCalendarGridSpan span, const QTimeZone& zone_, Qt::DayOfWeek firstDayOfWeek_)
    : KingdomWeekCalendarMapModel(calendarSets_, activeSetID_, zone_, firstDayOfWeek_) {
  // Must come first: frame() also sets weekStart, which the next line reads as the lower bound.
  const Frame grid = frame(anchor, span);
  const Instant from = Instant::fromDateTime(weekStart);
  const Instant to = Instant::fromDateTime(grid.end);
  // Sorted as pointers: a quest is a large value to move around.
  QList<const Quest*> inGrid;
  for (const Quest& quest : quests) {
    // The range is half open, so a quest starting exactly at the grid's end belongs to the next
    // one. Only the start counts: a quest that began earlier and runs into the grid is left out.
    if (quest.startDate >= from && quest.startDate < to) inGrid.append(&quest);
  }
  // Equal starts keep the caller's order, which decides whose title a group of quests sharing an
  // identifier takes in file().
  std::stable_sort(inGrid.begin(), inGrid.end(),
                   [](const Quest* a, const Quest* b) { return byStart(*a, *b); });
  // Turns a lookup by quest into one by position, the form file() expects. A missing lookup stays
  // an empty function, which file() tests before calling. The captured references last long enough
  // because file() uses them before this constructor returns.
  const auto fact = [&inGrid](const TitleOf& of) -> FactOf {
    if (!of) return {};
    return [&inGrid, &of](qsizetype n) { return of(*inGrid.at(n)); };
  };
  file(
      grid, inGrid, [&](qsizetype n) { return personalQuestIDs.contains(inGrid.at(n)->id); },
      fact(calendarTitle), fact(calendarID), calendars);
}

// Finds the days to show, stores monthStart and weekStart in the model and returns the rest. A
// month is widened to whole weeks: with Monday first, March 2025 runs from 24 February up to 7
// April, which is 42 days, while February 2025 takes 35.
KingdomWeekCalendarMapModel::Frame KingdomWeekCalendarMapModel::frame(const QDateTime& anchor,
                                                                      KingdomCalendarGridSpan span) {
  const QDate anchorDate = anchor.toTimeZone(zone).date();
  const QDate monthDate = anchorDate.isValid() ? QDate(anchorDate.year(), anchorDate.month(), 1) : QDate();
  Frame grid;
  if (span == KingdomCalendarGridSpan::week) {
    grid.firstDate = anchorDate.isValid() ? weekStartDate(anchorDate, firstDayOfWeek) : QDate();
  } else if (monthDate.isValid()) {
    grid.firstDate = weekStartDate(monthDate, firstDayOfWeek);
    const QDate lastDay = monthDate.addMonths(1).addDays(-1);
    const QDate gridEndDate = weekStartDate(lastDay, firstDayOfWeek).addDays(7);
    grid.dayCount = std::max<qint64>(7, grid.firstDate.daysTo(gridEndDate));
  } else {
    // Without a valid anchor there is no first date. The grid keeps a fixed length, and its bounds
    // all fall back to the anchor itself.
    grid.dayCount = 42;
  }
  monthStart = monthDate.isValid() ? monthDate.startOfDay(zone) : anchor;
  weekStart = grid.firstDate.isValid() ? grid.firstDate.startOfDay(zone) : anchor;
  // Counts in calendar days and then asks the zone for midnight, so a clock change inside the grid
  // does not shift its end by an hour.
  grid.end = grid.firstDate.isValid() ? grid.firstDate.addDays(grid.dayCount).startOfDay(zone) : anchor;
  return grid;
}

// Fills the empty model from quests already in start order and cut to the frame. It first gathers
// what quests with the same identifier share, then splits personal from professional, then assigns
// the days, and last counts and orders the sources. Each step uses the results of the one before.
// The functions passed in take a position in `grid`.
void KingdomWeekCalendarMapModel::file(const Frame& frame, const QList<const Quest*>& grid,
                                       const std::function<bool(qsizetype)>& listedPersonal,
                                       const FactOf& calendarTitle, const FactOf& calendarID,
                                       const QList<KingdomCalendarSource>& calendars) {
  // The quests that share an identifier are worked out as one: the first
  // with a calendar title (or identifier) gives it to all of them, and one of
  // them personal makes none of them professional. The group table hashes
  // the identifiers once each, with a plain hash.
  struct Group {
    const QString* id = nullptr;
    std::optional<QString> title;
    std::optional<QString> calendar;
    bool listedPersonal = false;
    bool personal = false;
  };
  std::vector<Group> groups;
  groups.reserve(size_t(grid.size()));
  std::vector<size_t> groupOf(size_t(grid.size()));
  // The keys are views into the quests' own identifiers, so the quests behind `grid` must stay in
  // place during this call. The values are positions in `groups`.
  std::unordered_map<QStringView, size_t, KingdomTextHash> groupByID;
  groupByID.reserve(size_t(grid.size()));
  for (qsizetype i = 0; i < grid.size(); ++i) {
    const Quest& quest = *grid[i];
    // The proposed value is the position the new group takes when it is pushed below. For an
    // identifier already present nothing is inserted, and the earlier position comes back.
    const auto [found, added] = groupByID.try_emplace(QStringView(quest.id), groups.size());
    if (added) groups.push_back({&quest.id, std::nullopt, std::nullopt, listedPersonal(i), false});
    groupOf[size_t(i)] = found->second;
    Group& group = groups[found->second];
    // Asks until one quest of the group answers, then keeps that answer for the rest.
    if (!group.title && calendarTitle) group.title = calendarTitle(i);
    if (!group.calendar && calendarID) group.calendar = calendarID(i);
  }
  calendarTitlesByQuestID.reserve(qsizetype(groups.size()));
  calendarIDsByQuestID.reserve(qsizetype(groups.size()));
  for (const Group& group : groups) {
    // A group without a title gets no entry, which is how calendarSource() later tells that it has
    // none.
    if (group.title) calendarTitlesByQuestID.insert(*group.id, *group.title);
    if (group.calendar) calendarIDsByQuestID.insert(*group.id, *group.calendar);
  }

  std::vector<bool> personal(size_t(grid.size()), false);
  personalQuests.reserve(grid.size());
  for (qsizetype i = 0; i < grid.size(); ++i) {
    Group& group = groups[groupOf[size_t(i)]];
    // The listing counts for the whole group, but the words are searched quest by quest, so one
    // group can hold quests with different results. The group's title is complete by now, even if
    // a later quest supplied it.
    if (group.listedPersonal || looksPersonal(*grid[i], group.title)) {
      personalQuests.append(*grid[i]);
      group.personal = true;
      personal[size_t(i)] = true;
    }
  }
  // A professional quest shares no identifier with a personal one.
  std::unordered_map<QStringView, qint64, KingdomTextHash> countByTitle;
  professionalQuests.reserve(grid.size() - personalQuests.size());
  for (qsizetype i = 0; i < grid.size(); ++i) {
    const Group& group = groups[groupOf[size_t(i)]];
    // Needs a second pass, because the quest that marks the group may come later. If "Revue" and
    // then "Sport" share an identifier, "Sport" is personal and "Revue" appears in neither list
    // nor in the counts.
    if (!personal[size_t(i)] && group.personal) continue;
    if (!personal[size_t(i)]) professionalQuests.append(*grid[i]);
    // The keys are views into the titles held by `groups`, which no longer changes from here on.
    if (group.title) ++countByTitle[QStringView(*group.title)];
  }

  // Each quest goes to the last day that starts at or before it: the days'
  // starts are in order, so no quest needs its date worked out in the zone.
  QList<Instant> dayStarts;
  // A day starts 24 hours after the one before unless the zone's offset
  // changes between them; only then is the zone asked for the day's start.
  QDateTime start = weekStart.toUTC();
  // Kept beside `start` and renewed with it, so each comparison is with the offset of the day just
  // filed.
  int offset = zone.offsetFromUtc(start);
  for (qint64 i = 0; i < frame.dayCount; ++i) {
    KingdomWeekCalendarDaySummary day;
    const QDate date = frame.firstDate.isValid() ? frame.firstDate.addDays(i) : QDate();
    if (i > 0 && date.isValid()) {
      const QDateTime next = start.addSecs(86400);
      // On 30 March 2025 Paris moves from +1 to +2 hours. That day starts at 23:00 UTC on the
      // 29th; 24 hours later it is already 01:00 local time on the 31st. The offsets differ, so
      // the zone is asked and gives 22:00 UTC on the 30th.
      if (zone.offsetFromUtc(next) == offset) {
        start = next;
      } else {
        start = date.startOfDay(zone).toUTC();
        offset = zone.offsetFromUtc(start);
      }
    }
    day.date = date.isValid() ? start : weekStart;
    // Written from the calendar date in the same form as dayID(), so an identifier made from an
    // instant of that day finds this summary.
    day.id = date.isValid() ? QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day())
                            : dayID(day.date, zone);
    dayStarts.append(Instant::fromDateTime(day.date));
    days.append(day);
  }
  // Takes the day before the first one that starts later: a quest exactly at Tuesday's start lands
  // on Tuesday. It gives -1 before the first day but sets no limit after the last, since `grid`
  // was already cut at the frame's end.
  const auto dayOf = [&dayStarts](const Quest& quest) -> qsizetype {
    const auto after = std::upper_bound(dayStarts.cbegin(), dayStarts.cend(), quest.startDate);
    return after == dayStarts.cbegin() ? -1 : (after - dayStarts.cbegin()) - 1;
  };
  // The lists are in start order and are appended in that order, so each day's lists are in start
  // order as well.
  for (const Quest& quest : personalQuests) {
    if (const qsizetype at = dayOf(quest); at >= 0) days[at].personalQuests.append(quest);
  }
  for (const Quest& quest : professionalQuests) {
    if (const qsizetype at = dayOf(quest); at >= 0) days[at].professionalQuests.append(quest);
  }

  // A calendar may belong to several sets; its names are kept in the order of the sets.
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
    // Quests were counted by calendar title, not by identifier, so the lookup uses the title too.
    // A calendar without quests in the grid gets 0 and still appears.
    const auto count = countByTitle.find(QStringView(calendar.title));
    source.count = count == countByTitle.end() ? 0 : count->second;
    source.setNames = setNamesByCalendar.value(calendar.id);
    // Comes after setNames is filled, since the kind is worked out from the title and the names of
    // the sets.
    source.kind = KingdomWeekCalendarSourceKinds::classify(source.title, source.setNames);
    sources.append(source);
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Visible sources come before hidden ones, then the lower rank of kind, then the higher count,
  // then the title without regard to case. Full ties keep the order of `calendars`.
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
    // Has to follow the sort: among sources with the same title the first is kept, so a visible
    // one wins over a hidden one.
    if (!sourcesByTitle.contains(source.title)) sourcesByTitle.insert(source.title, source);
  }
}

// Builds the grid from a snapshot by one of two routes, then adds what only a snapshot knows:
// whether the quests are a demonstration, whether days are still to be read, and which quests last
// all day.
KingdomWeekCalendarMapModel KingdomWeekCalendarMapModel::fromSnapshot(const QDateTime& anchor,
                                                                      const KingdomRealmSnapshot& snapshot,
                                                                      KingdomCalendarGridSpan span,
                                                                      const QTimeZone& zone,
                                                                      Qt::DayOfWeek firstDayOfWeek) {
  const TitleOf title = [&snapshot](const Quest& quest) -> std::optional<QString> {
    const QString* found = snapshot.calendarTitlesByQuestID.find(quest);
    if (!found) return std::nullopt;
    return *found;
  };
  const KingdomQuestSelection& quests = snapshot.quests;
  // In a snapshot the builder made, the grid's quests are one run of its
  // own, found by halving: a window of tens of thousands of quests is not
  // walked for the week's few hundred.
  std::optional<KingdomWeekCalendarMapModel> built;
  if (indexed(snapshot)) {
    built.emplace(
        KingdomWeekCalendarMapModel(snapshot.calendarSets, snapshot.activeSetID, zone, firstDayOfWeek));
    // Sets weekStart, which runIn() reads as its lower bound, so the two calls cannot be swapped.
    const Frame grid = built->frame(anchor, span);
    const std::pair<qsizetype, qsizetype> run = built->runIn(quests, grid);
    const qsizetype from = run.first;
    const qsizetype to = run.second;
    // Position n in this list is position from + n in the snapshot: in a run that starts at 120, n
    // = 3 reads the personal flag and the calendar of quest 123.
    QList<const Quest*> inGrid;
    inGrid.reserve(to - from);
    for (qsizetype n = from; n < to; ++n) inGrid.append(&quests.at(n));
    built->file(
        grid, inGrid, [&](qsizetype n) { return snapshot.personalIDsByQuestPosition.at(from + n); },
        [&](qsizetype n) { return title(*inGrid.at(n)); },
        [&](qsizetype n) { return snapshot.calendarIDsByQuestPosition.at(from + n); }, snapshot.calendars);
  } else {
    // Without an index the personal ids are gathered from the realms. Both the personal and the
    // family realm count as personal here.
    QSet<QString> personalIDs;
    personalIDs.reserve(snapshot.questsByRealm.value(KingdomRealmID::personal).size() +
                        snapshot.questsByRealm.value(KingdomRealmID::family).size());
    for (const KingdomRealmID realm : {KingdomRealmID::personal, KingdomRealmID::family}) {
      for (const Quest& quest : snapshot.questsByRealm.value(realm)) personalIDs.insert(quest.id);
    }
    const TitleOf id = [&snapshot](const Quest& quest) -> std::optional<QString> {
      const DayEvent* found = snapshot.dayEvent(quest);
      return found ? found->calendarID.toOptional() : std::nullopt;
    };
    built.emplace(anchor, quests.toList(), personalIDs, snapshot.calendars, snapshot.calendarSets,
                  snapshot.activeSetID, title, id, span, zone, firstDayOfWeek);
  }
  KingdomWeekCalendarMapModel model = std::move(*built);
  model.demoQuests = snapshot.demoLine.has_value();
  // Without a known window the model keeps its initial loading state. The grid's end is the start
  // of the day after its last, reached by a calendar day so that a day of 23 or 25 hours is
  // covered whole.
  if (snapshot.questWindow && !model.days.isEmpty()) {
    const DateInterval grid{Instant::fromDateTime(model.days.first().date),
                            Instant::fromDateTime(CalendarTime::addingDays(model.days.last().date, 1, zone))};
    // A window covering just part of the grid still counts as loading, and the banner then shows
    // "…" in place of partial figures.
    model.loading = !snapshot.questWindow->contains(grid);
  }
  // Only the grid's quests are looked up: a crowded window holds many more.
  for (const KingdomWeekCalendarDaySummary& day : model.days) {
    for (const QList<Quest>* quests : {&day.personalQuests, &day.professionalQuests}) {
      for (const Quest& quest : *quests) {
        const DayEvent* found = snapshot.dayEvent(quest);
        // Stored by quest identifier. A quest without a day event is left out and so reads as not
        // lasting all day.
        if (found && found->allDay) model.allDayQuestIDs.insert(quest.id);
      }
    }
  }
  return model;
}

// Counts the quests a grid would take in, without copying or filing them. When the snapshot is not
// indexed it answers with the size of the whole snapshot, an upper bound and not the exact number.
qsizetype KingdomWeekCalendarMapModel::questsInGrid(const QDateTime& anchor,
                                                    const KingdomRealmSnapshot& snapshot,
                                                    KingdomCalendarGridSpan span, const QTimeZone& zone,
                                                    Qt::DayOfWeek firstDayOfWeek) {
  if (!indexed(snapshot)) return snapshot.quests.size();
  KingdomWeekCalendarMapModel model({}, std::nullopt, zone, firstDayOfWeek);
  // The frame is worked out as an argument, so weekStart is set before runIn() begins.
  const auto [from, to] = model.runIn(snapshot.quests, model.frame(anchor, span));
  return to - from;
}

// Two binary searches give the half-open run of positions from the grid's start up to its end. The
// quests must be in start order. An empty run comes back as two equal positions.
std::pair<qsizetype, qsizetype> KingdomWeekCalendarMapModel::runIn(const KingdomQuestSelection& quests,
                                                                   const Frame& frame) const {
  const auto startsBefore = [](const Quest& quest, Instant at) { return quest.startDate < at; };
  const auto first =
      std::lower_bound(quests.cbegin(), quests.cend(), Instant::fromDateTime(weekStart), startsBefore);
  // Searches from the first hit onwards, so the end can never come before the start.
  const auto end = std::lower_bound(first, quests.cend(), Instant::fromDateTime(frame.end), startsBefore);
  return {first - quests.cbegin(), end - quests.cbegin()};
}

// The pointer leads into `days` and holds as long as that list is neither changed nor destroyed.
// An absent or unknown identifier gives null.
const KingdomWeekCalendarDaySummary* KingdomWeekCalendarMapModel::day(
    const std::optional<QString>& dayID_) const {
  if (!dayID_) return nullptr;
  for (const KingdomWeekCalendarDaySummary& day : days) {
    if (day.id == *dayID_) return &day;
  }
  return nullptr;
}

QList<Quest> KingdomWeekCalendarMapModel::quests(KingdomWeekCalendarScope scope,
                                                 const std::optional<QString>& dayID_) const {
  // Every grid quest is filed under its day: a day's quests are its summary's.
  QList<Quest> pool;
  // An absent identifier means the whole grid, whereas an unknown one leaves the list empty.
  if (dayID_) {
    const KingdomWeekCalendarDaySummary* summary = day(dayID_);
    if (summary) pool = summary->quests(scope);
  } else {
    if (scope != KingdomWeekCalendarScope::professional) pool += personalQuests;
    if (scope != KingdomWeekCalendarScope::personal) pool += professionalQuests;
  }
  // The pool is two ordered lists one after the other, so it needs sorting. With equal starts the
  // personal quest stays ahead of the professional one.
  std::stable_sort(pool.begin(), pool.end(), byStart);
  return pool;
}

// Adds the list sizes for the whole grid without building the list that quests() returns.
qsizetype KingdomWeekCalendarMapModel::questCount(KingdomWeekCalendarScope scope) const {
  return (scope != KingdomWeekCalendarScope::professional ? personalQuests.size() : 0) +
         (scope != KingdomWeekCalendarScope::personal ? professionalQuests.size() : 0);
}

std::optional<Quest> KingdomWeekCalendarMapModel::quest(KingdomWeekCalendarScope scope,
                                                        const std::optional<QString>& dayID,
                                                        const std::optional<QString>& questID) const {
  if (!questID) return std::nullopt;
  // The search goes through the filtered list, so a quest outside the scope or the day is not
  // found even if the grid holds it. When an identifier repeats, the earliest start wins. The
  // result is a copy, as the list ends with the loop.
  for (const Quest& quest : quests(scope, dayID)) {
    if (quest.id == *questID) return quest;
  }
  return std::nullopt;
}

// Sums over the days and takes no scope, so the figure is the same whichever scope is shown.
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

// Cuts the days into rows of seven from the first day on, so a month of 42 days gives six rows.
// Should the count not divide by seven, the last row is shorter.
QList<QList<KingdomWeekCalendarDaySummary>> KingdomWeekCalendarMapModel::weeks() const {
  QList<QList<KingdomWeekCalendarDaySummary>> runs;
  for (qsizetype i = 0; i < days.size(); i += 7) runs.append(days.mid(i, 7));
  return runs;
}

// Goes from the quest's identifier to a calendar title and from the title to a source. The result
// is absent when the quest has no title or when no listed calendar bears it.
std::optional<KingdomWeekCalendarSourceSummary> KingdomWeekCalendarMapModel::calendarSource(
    const Quest& quest) const {
  const auto title = calendarTitlesByQuestID.constFind(quest.id);
  if (title == calendarTitlesByQuestID.constEnd()) return std::nullopt;
  const auto source = sourcesByTitle.constFind(*title);
  if (source == sourcesByTitle.constEnd()) return std::nullopt;
  return *source;
}

/*
 * Checks the calendar model with fixed Paris dates and French titles: the grid's bounds, how
 * quests are split and filed, the order of the sources and the text of durations. The first tests
 * describe a grid in a GridInput, whose build() goes through the public constructor with lookup
 * functions. The later ones fill a KingdomRealmSnapshot and go through fromSnapshot, where titles
 * and calendars come from the snapshot's own maps. The last test turns two models made from one
 * window into text with described() and expects the same text from both, whether or not the
 * snapshot kept its data by position.
 */
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "rules/core/loc.h"

#include <gtest/gtest.h>

#include "data/quest_store.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

const QTimeZone& kGridParis = WeekFixtures::paris();
QDateTime gridParisAt(int y, int m, int d, int h = 0, int min = 0) { return WeekFixtures::parisAt(y, m, d, h, min); }
Quest gridQuest(const QString& id, const QString& title, const QDateTime& start) {
  return WeekFixtures::quest(id, title, start);
}

// The inputs of one grid, with the week span and a Monday start unless a test changes them.
// Calendars are given per quest identifier, so occurrences that need different calendars have to
// go through a snapshot instead.
struct GridInput {
  QDateTime anchor;
  QList<Quest> quests;
  QSet<QString> personalIDs;
  QList<KingdomCalendarSource> calendars;
  QHash<QString, QString> calendarOf;  // quest id to calendar id
  KingdomCalendarGridSpan span = KingdomCalendarGridSpan::week;
  Qt::DayOfWeek firstDay = Qt::Monday;

  KingdomWeekCalendarMapModel build() const {
    // A title is found in two steps, quest to calendar identifier, then identifier to the calendar
    // listed under it. A quest whose calendar is not in the list has no title, though the function
    // below still gives its identifier. Both functions read this input through `this`, so it must
    // outlive the constructor call; the model has no field that keeps them.
    const auto title = [this](const Quest& quest) -> std::optional<QString> {
      const QString id = calendarOf.value(quest.id);
      for (const KingdomCalendarSource& calendar : calendars) {
        if (calendar.id == id) return calendar.title;
      }
      return std::nullopt;
    };
    const auto id = [this](const Quest& quest) -> std::optional<QString> {
      return calendarOf.contains(quest.id) ? std::optional<QString>(calendarOf.value(quest.id)) : std::nullopt;
    };
    // No calendar sets and no active set here: the snapshot test below covers those.
    return KingdomWeekCalendarMapModel(anchor, quests, personalIDs, calendars, {}, std::nullopt, title, id, span,
                                       kGridParis, firstDay);
  }
};

// Week rows always give seven days; month rows give as many whole weeks as the month touches.
// February 2027 runs from a Monday to a Sunday, so Monday weeks cover it in 28 days, while Sunday
// weeks need 31 January to 6 March, 35 days. June 2025 starts on a Sunday and ends on a Monday, so
// Monday weeks stretch from 26 May to 6 July, 42 days.
TEST(KingdomWeekCalendarMapModel, GridsCoverTheWeekOrTheWholeWeeksOfTheMonth) {
  const struct {
    QDateTime anchor;
    KingdomCalendarGridSpan span;
    Qt::DayOfWeek firstDay;
    qsizetype days;
    QDate start;
  } cases[] = {
      {gridParisAt(2025, 3, 12, 15), KingdomCalendarGridSpan::week, Qt::Monday, 7, QDate(2025, 3, 10)},
      // A Sunday: the Monday before, or itself.
      {gridParisAt(2025, 3, 9, 10), KingdomCalendarGridSpan::week, Qt::Monday, 7, QDate(2025, 3, 3)},
      {gridParisAt(2025, 3, 9, 10), KingdomCalendarGridSpan::week, Qt::Sunday, 7, QDate(2025, 3, 9)},
      {gridParisAt(2027, 2, 14), KingdomCalendarGridSpan::month, Qt::Monday, 28, QDate(2027, 2, 1)},
      {gridParisAt(2027, 2, 14), KingdomCalendarGridSpan::month, Qt::Sunday, 35, QDate(2027, 1, 31)},
      {gridParisAt(2025, 6, 20), KingdomCalendarGridSpan::month, Qt::Monday, 42, QDate(2025, 5, 26)},
  };
  for (const auto& c : cases) {
    GridInput input;
    input.anchor = c.anchor;
    input.span = c.span;
    input.firstDay = c.firstDay;
    const KingdomWeekCalendarMapModel model = input.build();
    // The anchor is printed on failure because the rows share these lines and nothing else would
    // tell them apart.
    EXPECT_EQ(model.days.size(), c.days) << c.anchor.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(model.weekStart, c.start.startOfDay(kGridParis)) << c.anchor.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(model.days.first().id, c.start.toString(Qt::ISODate));
    // The month's start follows the anchor, not the grid: for 20 June 2025 it is 1 June although
    // the grid begins on 26 May, and for the week of 10 March it is 1 March, before the grid's
    // first day.
    EXPECT_EQ(model.monthStart, QDate(c.anchor.date().year(), c.anchor.date().month(), 1).startOfDay(kGridParis));
  }
}

TEST(KingdomWeekCalendarMapModel, QuestsAreFiledInTheHalfOpenGridByDayAndKind) {
  GridInput input;
  input.anchor = gridParisAt(2025, 3, 12, 9);
  input.calendars = {{"cal-work", "Travail", "#336699", false}};
  // Given out of start order on purpose, so that the expected lists below also prove the sorting.
  input.quests = {
      gridQuest("q_end", "Point client", gridParisAt(2025, 3, 17)),     // the grid's end: no day
      gridQuest("q_late", "Revue client", gridParisAt(2025, 3, 11, 10)),
      gridQuest("q_first", "Revue client", gridParisAt(2025, 3, 10)),  // the grid's start: first day
      gridQuest("q_listed", "Comité client", gridParisAt(2025, 3, 11, 8)),
      gridQuest("q_sport", "SÉANCE de Sport", gridParisAt(2025, 3, 11, 18)),
  };
  // q_listed is personal by its identifier alone; q_sport is not listed and has to become personal
  // through its title, even though its calendar is the work one.
  input.personalIDs = {"q_listed"};
  input.calendarOf = {{"q_sport", "cal-work"}, {"q_late", "cal-work"}};
  const KingdomWeekCalendarMapModel model = input.build();

  const auto ids = [](const QList<Quest>& quests) {
    QStringList out;
    for (const Quest& quest : quests) out.append(quest.id);
    return out;
  };
  // q_end is in neither list: it starts at 00:00 on 17 March, the very instant the grid of 10 to
  // 16 March ends.
  EXPECT_EQ(ids(model.personalQuests), (QStringList{"q_listed", "q_sport"}));
  EXPECT_EQ(ids(model.professionalQuests), (QStringList{"q_first", "q_late"}));
  EXPECT_EQ(ids(model.days[0].professionalQuests), QStringList{"q_first"});
  EXPECT_EQ(ids(model.days[1].personalQuests), (QStringList{"q_listed", "q_sport"}));
  // One day's quests of both kinds come back merged by start: 08:00, 10:00, 18:00. Joining the
  // personal list to the professional one would wrongly put q_sport before q_late.
  EXPECT_EQ(ids(model.quests(KingdomWeekCalendarScope::all, QStringLiteral("2025-03-11"))),
            (QStringList{"q_listed", "q_late", "q_sport"}));
  EXPECT_EQ(ids(model.quests(KingdomWeekCalendarScope::professional, std::nullopt)),
            (QStringList{"q_first", "q_late"}));
  EXPECT_TRUE(model.quests(KingdomWeekCalendarScope::all, QStringLiteral("2030-01-01")).isEmpty());
  // The count is worked out apart from the list, so the two are compared for each scope to keep
  // them from drifting apart.
  for (const KingdomWeekCalendarScope scope : KingdomWeekCalendarScopes::allCases())
    EXPECT_EQ(model.questCount(scope), model.quests(scope, std::nullopt).size());
  // An unknown day and no day at all both give a null pointer, so callers must test the result
  // before using it.
  EXPECT_EQ(model.day(QStringLiteral("2030-01-01")), nullptr);
  EXPECT_EQ(model.day(std::nullopt), nullptr);
  ASSERT_NE(model.day(QStringLiteral("2025-03-11")), nullptr);
  EXPECT_EQ(model.calendarIDsByQuestID.value("q_sport"), "cal-work");
  EXPECT_EQ(model.personalMinutes(), 60);
  EXPECT_EQ(model.professionalMinutes(), 60);
  // A source counts quests of both kinds: q_sport is personal and q_late professional, and both
  // belong to this calendar.
  EXPECT_EQ(model.sources.first().count, 2);
  EXPECT_EQ(model.sources.first().color, (ColorPair{0x336699, 0x336699}));
}

TEST(KingdomWeekCalendarMapModel, SourcesShareCountsByTitleAndSortByVisibilityKindAndCount) {
  GridInput input;
  input.anchor = gridParisAt(2025, 3, 12, 9);
  // Given in an order unlike the expected one, with the hidden calendar first, so the sort has to
  // move it to the end.
  input.calendars = {
      {"cal-hidden-work", "Bureau", std::nullopt, true},
      {"cal-birthdays", "Anniversaires", "not a colour", false},
      {"cal-a", "Projets", std::nullopt, false},
      {"cal-b", "Projets", std::nullopt, false},
      {"cal-client", "Clients", std::nullopt, false},
  };
  input.quests = {gridQuest("q1", "Atelier", gridParisAt(2025, 3, 12, 10)),
                  gridQuest("q2", "Atelier", gridParisAt(2025, 3, 12, 11)),
                  gridQuest("q3", "Atelier", gridParisAt(2025, 3, 12, 12))};
  // q1 and q2 sit in different calendars that are both titled "Projets". Counting by title gives
  // each of them 2, and "Clients" gets 1 from q3.
  input.calendarOf = {{"q1", "cal-a"}, {"q2", "cal-b"}, {"q3", "cal-client"}};
  const KingdomWeekCalendarMapModel model = input.build();

  QStringList order;
  for (const KingdomWeekCalendarSourceSummary& source : model.sources) order.append(source.id);
  // "Projets" holds "pro": professional like "Clients", ahead of it by count;
  // the hidden work calendar comes after the visible shared one.
  EXPECT_EQ(order, (QStringList{"cal-a", "cal-b", "cal-client", "cal-birthdays", "cal-hidden-work"}));
  EXPECT_EQ(model.sources[0].count, 2);
  EXPECT_EQ(model.sources[1].count, 2);
  // q2 belongs to cal-b, yet the lookup goes by title and the first source with that title
  // answers, hence cal-a. Code that needs the exact calendar should read calendarIDsByQuestID.
  EXPECT_EQ(model.calendarSource(input.quests[1])->id, "cal-a");
  // q9 was never in the grid, so it has no recorded title to look a source up by.
  EXPECT_FALSE(model.calendarSource(gridQuest("q9", "x", gridParisAt(2025, 3, 12))).has_value());
}

TEST(KingdomWeekCalendarMapModel, HourTextAndWeeks) {
  // Below 60 the minutes are written as they are, negative values included. From 60 on they are
  // divided: 75 is 1.25 h and 135 is 2.25 h, ties that go down to the even digit, while 165 is
  // 2.75 h and goes up to 2,8. 81 is no tie: 1.35 has no exact binary form and the nearest double
  // lies just above it, so it gives 1,4.
  const struct {
    qint64 minutes;
    const char* text;
  } cases[] = {{59, "59 min"}, {60, "1,0 h"}, {90, "1,5 h"}, {0, "0 min"}, {-30, "-30 min"},
                // Exact ties round to even, as C's "%.1f" does.
                {75, "1,2 h"}, {135, "2,2 h"}, {165, "2,8 h"}, {81, "1,4 h"}};
  for (const auto& c : cases) EXPECT_EQ(KingdomWeekCalendarMapModel::hourText(c.minutes), c.text) << c.minutes;
  // English writes the decimal with a point.
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [] { return KingdomWeekCalendarMapModel::hourText(90); }),
            QStringLiteral("1.5 h"));

  // The same 35-day grid as in the first test, which divides into five full weeks with no shorter
  // run at the end.
  GridInput input;
  input.anchor = gridParisAt(2027, 2, 1);
  input.span = KingdomCalendarGridSpan::month;
  input.firstDay = Qt::Sunday;
  const auto weeks = input.build().weeks();
  ASSERT_EQ(weeks.size(), 5);
  for (const auto& week : weeks) EXPECT_EQ(week.size(), 7);
}

TEST(KingdomWeekCalendarMapModel, SnapshotRealmsAndCalendarsFeedTheGrid) {
  KingdomRealmSnapshot snapshot;
  const Quest family = gridQuest("q_family", "Réunion parents", gridParisAt(2025, 3, 12, 18));
  const Quest work = gridQuest("q_work", "Revue", gridParisAt(2025, 3, 12, 10));
  // The family quest appears both here and under its realm: this list feeds the grid, and the
  // realm decides that the quest is personal.
  snapshot.quests = {work, family};
  snapshot.questsByRealm.insert(KingdomRealmID::family, {family});
  snapshot.calendars = {{"cal-w", "Travail", std::nullopt, false}};
  // The snapshot's map is keyed by the quest occurrence, the model's by the plain identifier,
  // which is why the check below looks up "q_work".
  snapshot.calendarTitlesByQuestID.insert(work, "Travail");
  snapshot.calendarSets = {{"set-1", "Bureau", "💼", {"cal-w"}}};
  snapshot.activeSetID = "set-1";
  const KingdomWeekCalendarMapModel model = KingdomWeekCalendarMapModel::fromSnapshot(
      gridParisAt(2025, 3, 12), snapshot, KingdomCalendarGridSpan::week, kGridParis, Qt::Monday);
  ASSERT_EQ(model.personalQuests.size(), 1);
  EXPECT_EQ(model.personalQuests.first().id, "q_family");
  EXPECT_EQ(model.calendarTitlesByQuestID.value("q_work"), "Travail");
  EXPECT_EQ(model.sources.first().setNames, QStringList{"Bureau"});
  EXPECT_EQ(model.activeSetID, std::optional<QString>("set-1"));
}

// The occurrences of a repeating event share an identifier: the first one
// that has a calendar names it for all, and one personal occurrence keeps
// the others out of the professional quests.
TEST(KingdomWeekCalendarMapModel, OccurrencesOfOneIdentifierShareTheirCalendarAndKind) {
  KingdomRealmSnapshot snapshot;
  const Quest first = gridQuest("rep", "Point équipe", gridParisAt(2025, 3, 10, 9));
  const Quest second = gridQuest("rep", "Point équipe", gridParisAt(2025, 3, 11, 9));
  const Quest third = gridQuest("rep", "Point équipe", gridParisAt(2025, 3, 12, 9));
  const Quest plain = gridQuest("gym", "Séance", gridParisAt(2025, 3, 10, 18));
  // The two "gym" quests differ by title: "Sport" is personal by itself, "Séance" is not. No realm
  // is filled in, so the title is what decides here.
  const Quest sport = gridQuest("gym", "Sport", gridParisAt(2025, 3, 12, 18));
  snapshot.quests = {first, plain, second, third, sport};
  snapshot.calendars = {{"cal-work", "Travail", std::nullopt, false}, {"cal-home", "Famille", std::nullopt, false}};
  snapshot.calendarTitlesByQuestID.insert(second, "Travail");
  snapshot.calendarTitlesByQuestID.insert(third, "Famille");
  // The calendar's identifier comes from the day event and its title from the title map. Only the
  // second occurrence has an event, yet all three must end up with "cal-work".
  DayEvent work;
  work.calendarID = "cal-work";
  snapshot.dayEventsByQuestID.insert(second, work);
  const KingdomWeekCalendarMapModel model = KingdomWeekCalendarMapModel::fromSnapshot(
      gridParisAt(2025, 3, 12), snapshot, KingdomCalendarGridSpan::week, kGridParis, Qt::Monday);

  QStringList personal, professional;
  // The title is added because both "gym" quests share an identifier. The Monday "Séance" is in
  // neither list: its own title does not make it personal, and its identifier bars it from the
  // professional quests.
  for (const Quest& quest : model.personalQuests) personal.append(quest.id + u'@' + quest.rawTitle);
  for (const Quest& quest : model.professionalQuests) professional.append(quest.id);
  EXPECT_EQ(personal, QStringList{"gym@Sport"});
  EXPECT_EQ(professional, (QStringList{"rep", "rep", "rep"}));
  EXPECT_EQ(model.calendarTitlesByQuestID.value("rep"), "Travail");
  EXPECT_EQ(model.calendarIDsByQuestID.value("rep"), "cal-work");
  EXPECT_FALSE(model.calendarTitlesByQuestID.contains("gym"));
  ASSERT_EQ(model.sources.size(), 2);
  // All three occurrences count under "Travail", the title of the second one; the "Famille" given
  // to the third is ignored, so that source stays at 0.
  EXPECT_EQ(model.sourcesByTitle.value("Travail").count, 3);
  EXPECT_EQ(model.sourcesByTitle.value("Famille").count, 0);
}

// What a grid shows, in one text: its days with their quests of each kind,
// the calendars and all-day marks of its quests and its sources' counts.
QString described(const KingdomWeekCalendarMapModel& model) {
  QStringList lines{model.weekStart.toString(Qt::ISODate), model.monthStart.toString(Qt::ISODate)};
  // The start is written next to the identifier because occurrences of a series share the
  // identifier and would otherwise look alike.
  const auto quests = [](const QList<Quest>& list) {
    QStringList out;
    for (const Quest& quest : list)
      out.append(quest.id + u'@' + quest.startDate.toDateTime().toString(Qt::ISODate));
    return out.join(u',');
  };
  for (const KingdomWeekCalendarDaySummary& day : model.days)
    lines.append(day.id + u' ' + quests(day.personalQuests) + QStringLiteral(" | ") +
                 quests(day.professionalQuests));
  lines.append(quests(model.personalQuests) + QStringLiteral(" | ") + quests(model.professionalQuests));
  // Hash order is not fixed, even between equal maps, so the pairs are sorted before they are
  // joined; without that, two equal models could give different texts. The all-day set below is
  // sorted for the same reason.
  for (const QHash<QString, QString>* map : {&model.calendarTitlesByQuestID, &model.calendarIDsByQuestID}) {
    QStringList pairs;
    for (auto it = map->cbegin(); it != map->cend(); ++it) pairs.append(it.key() + u'=' + it.value());
    pairs.sort();
    lines.append(pairs.join(u','));
  }
  // Left in the model's own order, so that a difference in how the sources are sorted shows up
  // too.
  for (const KingdomWeekCalendarSourceSummary& source : model.sources)
    lines.append(source.title + u' ' + QString::number(source.count));
  QStringList allDay(model.allDayQuestIDs.cbegin(), model.allDayQuestIDs.cend());
  allDay.sort();
  lines.append(allDay.join(u','));
  return lines.join(u'\n');
}

}  // namespace

// A snapshot the builder made finds the grid's quests among its own, in
// start order, and reads the personal ids and calendars it keeps by
// position: the grid is the one the whole window's quests give, the edges
// of the grid, a series made personal by an occurrence of another week and
// the all-day quests first on a tie included.
TEST(KingdomWeekCalendarMapModel, ABuiltSnapshotGivesTheGridOfItsWholeWindow) {
  KingdomSnapshotSources sources;
  sources.now = gridParisAt(2025, 3, 12, 10);
  sources.zone = kGridParis;
  sources.eventCalendars = {{"cal-work", "Travail", std::nullopt, true, false, true},
                            {"cal-home", "Agenda", std::nullopt, true, false, true}};
  // Adds a quest together with its day event. The quest goes in first because the event takes its
  // identifier and start from it; the key built from both keeps the three occurrences of
  // "quest_rep" apart.
  const auto add = [&](QList<Quest>& list, const QString& id, const QString& title, const QDateTime& start,
                       const QString& calendar, bool allDay = false) {
    list.append(gridQuest(id, title, start));
    DayEvent event;
    event.id = QuestStore::eventIdentifier(list.last());
    event.title = title;
    event.startDate = list.last().startDate;
    event.allDay = allDay;
    event.calendarID = calendar;
    sources.dayEvents.insert(QuestStore::occurrenceKey(event.id, event.startDate), event);
  };
  // A series personal by its occurrence of the week before (a family outing).
  add(sources.quests, "quest_rep", "Sortie en famille", gridParisAt(2025, 3, 5, 9), "cal-work");
  add(sources.quests, "quest_rep", "Point d'équipe", gridParisAt(2025, 3, 12, 9), "cal-work");
  add(sources.quests, "quest_rep", "Point d'équipe", gridParisAt(2025, 3, 13, 9), "cal-work");
  // One minute before the week's grid opens, while the next quest starts on its first instant.
  add(sources.quests, "quest_before", "Revue client", gridParisAt(2025, 3, 9, 23, 59), "cal-work");
  add(sources.quests, "quest_first", "Revue client", gridParisAt(2025, 3, 10), "cal-work");
  // Starts at midnight despite its identifier, and so ties with the all-day quest added next.
  add(sources.quests, "quest_noon", "Déjeuner client", gridParisAt(2025, 3, 12), "cal-home");
  add(sources.allDayQuests, "quest_day", "Salon client", gridParisAt(2025, 3, 12), "cal-work", true);
  add(sources.quests, "quest_sport", "Sport", gridParisAt(2025, 3, 16, 23, 30), "cal-home");
  add(sources.quests, "quest_after", "Revue client", gridParisAt(2025, 3, 17), "cal-work");
  // Outside the week but inside the month's grid, which runs from 24 February to 6 April 2025.
  // That grid takes in all ten quests, whereas the week keeps six.
  add(sources.quests, "quest_later", "Revue client", gridParisAt(2025, 4, 2, 14), "cal-work");
  const KingdomRealmSnapshot snapshot = KingdomRealmSnapshot::build(sources);
  // Stops the test if the builder kept nothing by position: both snapshots would then take the
  // same path and the comparison below would prove nothing.
  ASSERT_EQ(snapshot.personalIDsByQuestPosition.size(), snapshot.quests.size());
  // The same snapshot without what the builder kept by position: the
  // window's quests are gathered whole.
  KingdomRealmSnapshot whole = snapshot;
  whole.personalIDsByQuestPosition.clear();

  for (const KingdomCalendarGridSpan span : {KingdomCalendarGridSpan::week, KingdomCalendarGridSpan::month}) {
    const KingdomWeekCalendarMapModel model = KingdomWeekCalendarMapModel::fromSnapshot(
        gridParisAt(2025, 3, 12), snapshot, span, kGridParis, Qt::Monday);
    EXPECT_EQ(described(model).toStdString(),
              described(KingdomWeekCalendarMapModel::fromSnapshot(gridParisAt(2025, 3, 12), whole, span,
                                                                  kGridParis, Qt::Monday))
                  .toStdString())
        << KingdomCalendarGridSpans::name(span).toStdString();
    if (span != KingdomCalendarGridSpan::week) continue;
    QStringList personal, professional;
    for (const Quest& quest : model.personalQuests) personal.append(quest.id);
    for (const Quest& quest : model.professionalQuests) professional.append(quest.id);
    // Both "quest_rep" occurrences of this week are personal although their own titles are not:
    // the family outing of 5 March, outside the grid, marks the whole identifier.
    EXPECT_EQ(personal, (QStringList{"quest_rep", "quest_rep", "quest_sport"}));
    // quest_day and quest_noon both start at 00:00 on 12 March, and the all-day one must come
    // first.
    EXPECT_EQ(professional, (QStringList{"quest_first", "quest_day", "quest_noon"}));
    EXPECT_TRUE(model.allDayQuestIDs.contains("quest_day"));
    EXPECT_EQ(model.calendarIDsByQuestID.value("quest_noon"), "cal-home");
  }
}

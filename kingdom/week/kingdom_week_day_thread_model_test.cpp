#include "kingdom/week/kingdom_week_day_thread_model.h"

#include <gtest/gtest.h>

#include "kingdom/week/testing/week_fixtures.h"

namespace {

using Status = KingdomWeekQuestStatus;
using KingdomWeekDayThreadModel::StatusCount;

TEST(KingdomWeekDayThread, TheStatusRowCountsTheScopesQuestsAtTheMinute) {
  const auto at = [](int h, int min = 0) { return WeekFixtures::parisAt(2025, 12, 1, h, min); };
  KingdomWeekCalendarDaySummary day;
  day.personalQuests = {WeekFixtures::quest("p1", "Café", at(9), 30), WeekFixtures::quest("p0", "Rappel", at(10), 0)};
  day.professionalQuests = {WeekFixtures::quest("w1", "Revue", at(10), 60)};
  const auto all = KingdomWeekCalendarScope::all;
  const auto personal = KingdomWeekCalendarScope::personal;
  const struct {
    const char* name;
    KingdomWeekCalendarScope scope;
    QDateTime now;
    QList<StatusCount> row;
  } cases[] = {
      {"before all", all, at(8), {{Status::upcoming, 3}}},
      {"at a start minute", all, at(9), {{Status::inProgress, 1}, {Status::upcoming, 2}}},
      {"at its end; a 0-minute quest never runs", all, at(10),
       {{Status::vanquished, 2}, {Status::inProgress, 1}}},
      {"all over: one pill", all, at(11), {{Status::vanquished, 3}}},
      {"personal drops the professional", personal, at(10, 30), {{Status::vanquished, 2}}},
      {"professional only", KingdomWeekCalendarScope::professional, at(8), {{Status::upcoming, 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(KingdomWeekDayThreadModel::statusRow(day, c.scope, c.now), c.row) << c.name;

  // A seminar of the whole day runs until midnight, however short its length
  // in minutes.
  const QSet<QString> allDay{QStringLiteral("w1")};
  const struct {
    QDateTime now;
    QList<StatusCount> row;
  } wholeDay[] = {
      {at(0), {{Status::inProgress, 1}}},
      {at(11), {{Status::inProgress, 1}}},
      {at(23, 59), {{Status::inProgress, 1}}},
      {WeekFixtures::parisAt(2025, 12, 2), {{Status::vanquished, 1}}},
      {WeekFixtures::parisAt(2025, 11, 30, 23, 59), {{Status::upcoming, 1}}},
  };
  day.date = at(0);
  const auto professional = KingdomWeekCalendarScope::professional;
  for (const auto& c : wholeDay)
    EXPECT_EQ(KingdomWeekDayThreadModel::statusRow(day, professional, c.now, allDay), c.row)
        << c.now.toString().toStdString();

  day.professionalQuests.clear();
  EXPECT_TRUE(KingdomWeekDayThreadModel::statusRow(day, KingdomWeekCalendarScope::professional, at(8)).isEmpty());
}

TEST(KingdomWeekDayThread, TitleAndCalendarOfAQuestComeFromTheGrid) {
  const auto title = [](const Quest& quest) -> std::optional<QString> {
    return quest.id == "q" ? std::optional<QString>("Travail") : std::nullopt;
  };
  const auto id = [](const Quest& quest) -> std::optional<QString> {
    return quest.id == "q" ? std::optional<QString>("recorded") : std::nullopt;
  };
  KingdomCalendarSource work;
  work.id = "source";
  work.title = "Travail";
  const Quest quest = WeekFixtures::quest("q", "Revue", WeekFixtures::parisAt(2025, 12, 1, 10));
  KingdomWeekCalendarMapModel model(WeekFixtures::parisAt(2025, 12, 1, 8), {quest}, {}, {work}, {}, std::nullopt,
                                    title, id, KingdomCalendarGridSpan::week, WeekFixtures::paris(), Qt::Monday);

  EXPECT_EQ(KingdomWeekDayThreadModel::panelTitle(model, QString("2025-12-01"), "fr_FR"),
            "Lundi 1 · le fil du jour");
  EXPECT_EQ(KingdomWeekDayThreadModel::panelTitle(model, std::nullopt, "fr_FR"), "");
  EXPECT_EQ(KingdomWeekDayThreadModel::panelTitle(model, QString("2026-01-01"), "fr_FR"), "");

  EXPECT_EQ(KingdomWeekDayThreadModel::calendarIDForQuest(model, quest), "recorded");
  model.calendarIDsByQuestID.remove("q");
  EXPECT_EQ(KingdomWeekDayThreadModel::calendarIDForQuest(model, quest), "source");
  model.calendarTitlesByQuestID.remove("q");
  EXPECT_EQ(KingdomWeekDayThreadModel::calendarIDForQuest(model, quest), std::nullopt);
}

}  // namespace

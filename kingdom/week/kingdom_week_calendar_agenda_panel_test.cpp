// QTest first: its own toString overloads must be seen before the enum
// coding's template, which argument lookup would otherwise also find.
#include <QTest>

#include "kingdom/week/kingdom_week_calendar_agenda_panel.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <gtest/gtest.h>

#include "app/ui/hot_spot.h"
#include "app/ui/theme.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/week/kingdom_week_calendar_day_stats_view.h"
#include "kingdom/week/kingdom_week_calendar_quest_chip.h"
#include "kingdom/week/kingdom_week_calendar_quest_inspector.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

using WeekFixtures::parisAt;

QList<Quest> twelveQuests() {
  QList<Quest> quests;
  for (int i = 0; i < 12; ++i)
    quests.append(WeekFixtures::quest(QString("q%1").arg(i), QString("Quête %1").arg(i), parisAt(2025, 3, 10, 8 + i)));
  return quests;
}

KingdomWeekCalendarDaySummary dayOf(const QList<Quest>& quests) {
  KingdomWeekCalendarDaySummary day;
  day.id = "2025-03-10";
  day.date = parisAt(2025, 3, 10);
  day.personalQuests = quests;
  return day;
}

KingdomWeekCalendarSourceSummary source(const QString& id) {
  KingdomWeekCalendarSourceSummary summary;
  summary.id = id;
  summary.title = "Maison";
  summary.color = Theme::success;
  return summary;
}

struct AgendaBed {
  StoreTestBed bed;
  KingdomTerritoryOverrideStore moves{bed.folders, bed.clock};
  KingdomWeekCalendarAgendaPanel panel{&moves};
  QList<QString> selected;
  QList<QString> opened;
  int clears = 0;

  KingdomWeekCalendarAgendaPanel::Inputs inputs(QList<Quest> quests, bool withDay) {
    KingdomWeekCalendarAgendaPanel::Inputs in;
    in.title = "Lundi 10";
    in.quests = quests;
    if (withDay) in.selectedDay = dayOf(quests);
    in.onSelectQuest = [this](const Quest& quest) { selected.append(quest.id); };
    in.onOpenInCalendar = [this](const Quest& quest) { opened.append(quest.id); };
    in.onClearDay = [this] { ++clears; };
    return in;
  }
  void set(KingdomWeekCalendarAgendaPanel::Inputs in) {
    panel.setInputs(std::move(in), WeekFixtures::paris(), "fr_FR");
    panel.resize(372, 700);
  }
  QStringList shownIDs() const {
    QStringList ids;
    for (auto* chip : panel.chips()) ids.append(chip->quest().id);
    for (auto* row : panel.rows()) ids.append(row->quest().id);
    return ids;
  }
  QStringList selectedIDs() const {
    QStringList ids;
    for (auto* chip : panel.chips())
      if (chip->isSelected()) ids.append(chip->quest().id);
    for (auto* row : panel.rows())
      if (row->isSelected()) ids.append(row->quest().id);
    return ids;
  }
};

TEST(KingdomWeekCalendarAgendaPanel, BodyFollowsTheQuestsTheDayAndTheInspectorAsked) {
  const QList<Quest> twelve = twelveQuests();
  Quest elsewhere = WeekFixtures::quest("far", "Ailleurs", parisAt(2025, 3, 12, 9));
  const struct {
    const char* name;
    QList<Quest> quests;
    bool withDay;
    std::optional<Quest> selectedQuest;
    bool inspector;
    bool empty, weekButton, stats, inspectorShown;
    qsizetype chips, rows;
  } cases[] = {
      {"no quests with a day: the text alone", {}, true, twelve[0], true, true, true, false, false, 0, 0},
      {"twelve without a day: eight chips", twelve, false, std::nullopt, false, false, false, false, false, 8, 0},
      {"twelve with a day: stats and every row", twelve, true, std::nullopt, false, false, true, true, false, 0, 12},
      {"an inspected quest outside the list", twelve, false, elsewhere, true, false, false, false, true, 8, 0},
      {"no inspector asked", twelve, true, twelve[2], false, false, true, true, false, 0, 12},
  };
  for (const auto& c : cases) {
    AgendaBed bed;
    auto in = bed.inputs(c.quests, c.withDay);
    in.selectedQuest = c.selectedQuest;
    in.showsInlineInspector = c.inspector;
    bed.set(std::move(in));
    EXPECT_EQ(!bed.panel.emptyLabel()->isHidden(), c.empty) << c.name;
    EXPECT_EQ(!bed.panel.weekButton()->isHidden(), c.weekButton) << c.name;
    EXPECT_EQ(!bed.panel.stats()->isHidden(), c.stats) << c.name;
    EXPECT_EQ(!bed.panel.rowList()->isHidden(), c.rows > 0) << c.name;
    EXPECT_EQ(!bed.panel.inspector()->isHidden(), c.inspectorShown) << c.name;
    EXPECT_EQ(bed.panel.chips().size(), c.chips) << c.name;
    EXPECT_EQ(bed.panel.rows().size(), c.rows) << c.name;
    if (c.inspectorShown) {
      EXPECT_EQ(bed.panel.inspector()->quest().id, c.selectedQuest->id) << c.name;
      EXPECT_TRUE(bed.selectedIDs().isEmpty()) << c.name;
    }
  }
  AgendaBed bed;
  bed.set(bed.inputs(twelve, false));
  EXPECT_EQ(bed.shownIDs(), (QStringList{"q0", "q1", "q2", "q3", "q4", "q5", "q6", "q7"}));
  bed.set(bed.inputs(twelve, true));
  EXPECT_EQ(bed.panel.stats()->pills().first().value, "12");
  EXPECT_EQ(bed.panel.emptyLabel()->text(), "Aucun bloc dans cette sélection.");
}

TEST(KingdomWeekCalendarAgendaPanel, MarksOnlyTheQuestOfTheSelectedIdentifierAndHandsClicksOver) {
  AgendaBed bed;
  QList<Quest> quests = twelveQuests().mid(0, 2);
  quests[1].name = quests[0].name;
  quests[1].startDate = quests[0].startDate;  // equal contents, other identifier
  auto in = bed.inputs(quests, true);
  in.selectedQuest = quests[1];
  bed.set(std::move(in));
  EXPECT_EQ(bed.selectedIDs(), QStringList{"q1"});

  bed.panel.show();
  QTest::mouseClick(bed.panel.rows()[0], Qt::LeftButton);
  QTest::mouseClick(bed.panel.rows()[0], Qt::RightButton);
  EXPECT_EQ(bed.selected, QList<QString>{"q0"});  // one call per click, none for the menu's click
  QTest::mouseClick(bed.panel.weekButton(), Qt::LeftButton);
  EXPECT_EQ(bed.clears, 1);
}

TEST(KingdomWeekCalendarAgendaPanel, InspectorOpensTheSelectedQuestInTheCalendar) {
  AgendaBed bed;
  const QList<Quest> quests = twelveQuests();
  auto in = bed.inputs(quests, true);
  in.selectedQuest = quests[3];
  in.showsInlineInspector = true;
  bed.set(std::move(in));
  bed.panel.show();
  QTest::mouseClick(bed.panel.inspector()->calendarButton(), Qt::LeftButton);
  EXPECT_EQ(bed.opened, QList<QString>{"q3"});
  EXPECT_TRUE(bed.selected.isEmpty());
}

TEST(KingdomWeekCalendarAgendaPanel, MoveMenuTakesTheRecordedCalendarElseTheSources) {
  AgendaBed bed;
  const QList<Quest> quests = twelveQuests().mid(0, 2);
  auto in = bed.inputs(quests, true);
  in.calendarIDForQuest = [](const Quest& quest) -> std::optional<QString> {
    return quest.id == "q0" ? std::optional<QString>("recorded") : std::nullopt;
  };
  in.sourceForQuest = [](const Quest&) { return std::optional(source("from-source")); };
  bed.set(std::move(in));
  EXPECT_EQ(bed.panel.moveCalendarID(quests[0]), "recorded");
  EXPECT_EQ(bed.panel.moveCalendarID(quests[1]), "from-source");

  // "Toujours ce calendrier" of the second quest moves the source's calendar.
  QMenu menu;
  ASSERT_TRUE(bed.panel.populateMoveMenu(menu, quests[1]));
  QMenu* move = menu.actions().first()->menu();
  ASSERT_NE(move, nullptr);
  QMenu* target = move->actions().first()->menu();
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->actions().size(), 2);
  target->actions()[1]->trigger();
  const auto moved = bed.moves.overrides().resolve("another-quest", QString("from-source"));
  ASSERT_TRUE(moved.has_value());

  KingdomWeekCalendarAgendaPanel withoutStore(nullptr);
  QMenu none;
  EXPECT_FALSE(withoutStore.populateMoveMenu(none, quests[0]));
}

TEST(KingdomWeekCalendarAgendaPanel, ScopeGivesTheHeaderSymbolAndTheBorder) {
  const struct {
    KingdomWeekCalendarScope scope;
    const char* symbol;
    ColorPair tint;
  } cases[] = {
      {KingdomWeekCalendarScope::all, "calendar", Theme::amber},
      {KingdomWeekCalendarScope::professional, "briefcase.fill", Theme::primaryBright},
  };
  for (const auto& c : cases) {
    AgendaBed bed;
    auto in = bed.inputs({}, false);
    in.scope = c.scope;
    bed.set(std::move(in));
    EXPECT_EQ(bed.panel.headerSymbol(), c.symbol);
    QColor expected = Theme::color(c.tint, &bed.panel);
    expected.setAlphaF(0.52);
    EXPECT_EQ(bed.panel.borderColor(), expected);
  }
}

TEST(KingdomWeekCalendarQuestInspector, FactsReadTheTimeOfDayTheDurationTheXpAndTheSource) {
  Quest quest = WeekFixtures::quest("q", "Veille", parisAt(2025, 3, 10, 21, 30), 45);
  quest.timeOfDay = TimeOfDay::nuit;
  quest.baseXp = 120;
  using Facts = KingdomWeekCalendarQuestInspector::Facts;
  EXPECT_EQ(KingdomWeekCalendarQuestInspector::facts(quest, std::nullopt, WeekFixtures::paris(), "fr_FR"),
            (Facts{"moon.stars.fill", "21:30", {"45 min", "120 XP"}}));
  quest.timeOfDay = TimeOfDay::aube;
  EXPECT_EQ(KingdomWeekCalendarQuestInspector::facts(quest, source("s"), WeekFixtures::paris(), "fr_FR"),
            (Facts{"sunrise.fill", "21:30", {"45 min", "120 XP", "Maison"}}));

  KingdomWeekCalendarQuestInspector inspector;
  quest.rarity = Rarity::legendary;
  inspector.setQuest(quest, std::nullopt, WeekFixtures::paris(), "fr_FR");
  QColor border = Theme::color(Theme::rarityColor(Rarity::legendary), &inspector);
  border.setAlphaF(0.48);
  EXPECT_EQ(inspector.borderColor(), border);
}

TEST(KingdomWeekCalendarLoadMeterView, PaintsPersonalGreenThenProfessionalBlueAcrossItsWidth) {
  const struct {
    qint64 personal, professional;
    int lastGreen;  // the last column painted green, -1 for none
  } cases[] = {{30, 90, 24}, {0, 0, -1}, {60, 0, 99}};
  for (const auto& c : cases) {
    KingdomWeekCalendarLoadMeterView meter;
    meter.resize(100, 8);
    meter.setMinutes(c.personal, c.professional);
    QImage image(meter.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    meter.render(&image);
    const QColor green = Theme::color(KingdomWeekCalendarScopes::kPersonalGreen, &meter);
    const QColor blue = Theme::color(Theme::primaryBright, &meter);
    for (int x : {5, 20, 24, 25, 30, 60, 94}) {
      const QColor expected = x <= c.lastGreen ? green : blue;
      EXPECT_EQ(image.pixelColor(x, 4).rgb(), expected.rgb()) << c.personal << "/" << c.professional << " at " << x;
    }
  }
}

}  // namespace

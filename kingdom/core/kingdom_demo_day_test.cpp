// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include "kingdom/core/kingdom_rebuild_inputs.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/shell/kingdom_sidebar_model.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/week/kingdom_month_calendar_day_cell.h"
#include "kingdom/week/kingdom_month_calendar_selection.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_day_thread_model.h"
#include "kingdom/week/kingdom_week_live_model.h"
#include "kingdom/week/kingdom_week_next_bubble.h"
#include "rules/core/loc.h"

namespace {

// The application over an empty calendar folder, or over one holding a
// sprint review of the day, and the kingdom's snapshot of its window as the
// coordinator builds it from the application's stores.
struct KingdomDemoDayTest : ::testing::Test, KingdomAppTestBed {
  void addReview() {
    calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
    StoreEvent review;
    review.identifier = QStringLiteral("travail/revue");
    review.calendarId = QStringLiteral("travail");
    review.title = QStringLiteral("Revue de sprint deadline");
    review.start = clock.now().addSecs(3600);
    review.end = review.start.addSecs(3600);
    review.occurrenceDate = review.start;
    calendars.setEvents({review});
  }

  KingdomRealmSnapshot snapshot() { return loadedSnapshot(); }

  QString todayID() const { return KingdomWeekCalendarMapModel::dayID(clock.now(), clock.timeZone()); }
  KingdomWeekCalendarMapModel weekModel(const KingdomRealmSnapshot& snap) const {
    return KingdomWeekCalendarMapModel::fromSnapshot(clock.now(), snap, KingdomCalendarGridSpan::week,
                                                     clock.timeZone(), Qt::Monday);
  }
};

}  // namespace

// The invented day fills the window, but nothing the kingdom weighs, judges
// or rewards is made of it: no load on the rest score, no deadline, no
// invitation among the world quests' inputs, no campaign event.
TEST_F(KingdomDemoDayTest, DemoQuestsWeighOnNothing) {
  const KingdomRealmSnapshot snap = snapshot();
  ASSERT_NE(app->questStore().source(), QuestSource::agenda);
  ASSERT_EQ(snap.quests.size(), 6);
  EXPECT_EQ(snap.demoLine, app->questStore().statusLine());
  EXPECT_TRUE(snap.demoLine.value_or(QString()).contains(QStringLiteral("quêtes démo")));

  const Capacity::Load load = KingdomRebuildInputs::capacityLoad(snap, clock.now(), clock.timeZone());
  EXPECT_EQ(load, Capacity::Load(0, 0, 0, 0, 0));
  EXPECT_TRUE(snap.deadlineResolverQuests.isEmpty());
  EXPECT_TRUE(snap.questsByRealm.value(KingdomRealmID::deadlines).isEmpty());
  EXPECT_EQ(snap.spot(KingdomRealmID::deadlines).count, 0);
  EXPECT_TRUE(snap.worldQuestCandidates.pendingInviteIDs.isEmpty());
  EXPECT_EQ(snap.worldQuestCandidates.overdueDeadlineCount, 0);
  EXPECT_EQ(snap.worldQuestPresent.overdueDeadlineCount, 0);
  EXPECT_TRUE(KingdomRebuildInputs::campaignCalendarEvents(snap).isEmpty());
}

// The user's own event of the day weighs where the demo day does not, and
// nothing of it is called a demo.
TEST_F(KingdomDemoDayTest, TheUsersOwnDayWeighsAndIsNotLabelled) {
  addReview();
  const KingdomRealmSnapshot snap = snapshot();
  ASSERT_EQ(app->questStore().source(), QuestSource::agenda);
  EXPECT_FALSE(snap.demoLine);
  EXPECT_EQ(KingdomRebuildInputs::capacityLoad(snap, clock.now(), clock.timeZone()).eventCount, 1);
  EXPECT_FALSE(snap.deadlineResolverQuests.isEmpty());
  EXPECT_GT(snap.spot(KingdomRealmID::deadlines).count, 0);
  EXPECT_EQ(KingdomRebuildInputs::campaignCalendarEvents(snap).size(), 1);
  EXPECT_TRUE(snap.demoRealms().isEmpty());

  const KingdomLiveSummaryDock dock(KingdomLiveMapModel::summaryOf(snap, clock.now(), clock.timeZone()));
  EXPECT_EQ(dock.pillViews()[0]->model().valueText(), QStringLiteral("1"));
  // The map's "in N minutes" line of the user's own quest is the usual one.
  const QDateTime tenBefore = snap.quests.last().startDate.toDateTime().addSecs(-600);
  const auto soon =
      KingdomLiveMapModel::calendarAnnouncementFor(snap.quests, tenBefore, snap.demoLine.has_value());
  ASSERT_TRUE(soon.has_value());
  EXPECT_TRUE(soon->message.endsWith(QStringLiteral("\ndans 10 min"))) << soon->message.toStdString();

  const KingdomWeekCalendarMapModel week = weekModel(snap);
  EXPECT_EQ(KingdomWeekDayThreadModel::panelTitle(week, todayID(), QStringLiteral("fr_FR")),
            QStringLiteral("Lundi 17 · le fil du jour"));
}

// Wherever the demo quests are counted or listed, the word "démo" goes with
// them: the dock's pill of today's events, the sidebar's realms that hold
// them and the day's thread.
TEST_F(KingdomDemoDayTest, DockSidebarAndDayThreadSayTheQuestsAreDemo) {
  const KingdomRealmSnapshot snap = snapshot();
  const KingdomLiveSummaryDock dock(KingdomLiveMapModel::summaryOf(snap, clock.now(), clock.timeZone()));
  const KingdomLiveSummaryPill* events = dock.pillViews()[0];
  EXPECT_EQ(events->model().valueText(), QStringLiteral("6 démo"));
  EXPECT_EQ(events->toolTip(), QStringLiteral("Événements aujourd'hui\u00A0: 6 démo"));
  EXPECT_EQ(dock.pillViews()[1]->model().valueText(), QStringLiteral("0"));

  for (const KingdomSidebarModel::Row& row :
       KingdomSidebarModel::rows(snap.spots, KingdomRealmID::family, snap.demoRealms())) {
    // Only the calendar counts the day's events.
    const bool holdsDemo = row.realm == KingdomRealmID::personal;
    EXPECT_EQ(row.demo, holdsDemo) << row.title.toStdString();
    EXPECT_EQ(KingdomSidebarModel::countLabel(row).endsWith(QStringLiteral(" démo")), holdsDemo);
    EXPECT_EQ(KingdomSidebarModel::compactHelp(row).endsWith(QStringLiteral("· démo")), holdsDemo);
  }
  EXPECT_EQ(snap.demoRealms(), QList<KingdomRealmID>{KingdomRealmID::personal});

  // The map's "in N minutes" line of the next demo quest says so too.
  ASSERT_FALSE(snap.quests.isEmpty());
  const QDateTime tenBefore = snap.quests.last().startDate.toDateTime().addSecs(-600);
  const auto soon =
      KingdomLiveMapModel::calendarAnnouncementFor(snap.quests, tenBefore, snap.demoLine.has_value());
  ASSERT_TRUE(soon.has_value());
  EXPECT_TRUE(soon->message.endsWith(QStringLiteral("dans 10 min · démo"))) << soon->message.toStdString();
  EXPECT_EQ(snap.spot(KingdomRealmID::personal).count, 6) << "as many as the dock's events";

  const KingdomWeekCalendarMapModel week = weekModel(snap);
  EXPECT_EQ(KingdomWeekDayThreadModel::panelTitle(week, todayID(), QStringLiteral("fr_FR")),
            QStringLiteral("Lundi 17 · aperçu (6 quêtes démo)"));
  // Another day of the week holds no demo quest: its thread is the usual one.
  const QString tomorrow = KingdomWeekCalendarMapModel::dayID(clock.now().addDays(1), clock.timeZone());
  EXPECT_EQ(KingdomWeekDayThreadModel::panelTitle(week, tomorrow, QStringLiteral("fr_FR")),
            QStringLiteral("Mardi 18 · le fil du jour"));

  KingdomMonthCalendarSelection month;
  month.selectDay(todayID());
  EXPECT_EQ(month.panelTitle(weekModel(snap), QStringLiteral("fr_FR")),
            QStringLiteral("Lundi 17 mars · aperçu (6 quêtes démo)"));
}

// The sidebar's "Vie perso" card, the living week's bubble over the player
// and the month's stones of the demo day say "démo" too, in the user's
// language; over the user's own day none of them does.
TEST_F(KingdomDemoDayTest, SidebarWeekBubbleAndMonthStonesSayTheQuestsAreDemo) {
  const struct {
    const char* name;
    bool own;
    std::optional<QString> language;
    QString word;  // empty: no word of a demo anywhere
  } cases[] = {
      {"demo day, French", false, std::nullopt, QStringLiteral("démo")},
      {"demo day, English", false, QStringLiteral("en"), QStringLiteral("demo")},
      {"own day", true, std::nullopt, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.own) addReview();
    Loc::LanguageScope language(c.language);
    const KingdomRealmSnapshot snap = snapshot();
    const bool demo = !c.word.isEmpty();
    const auto saysDemo = [&c, demo](const QString& text, const QString& before) {
      return demo ? text.endsWith(before + c.word)
                  : !text.contains(QStringLiteral("démo")) && !text.contains(QStringLiteral("demo"));
    };

    const QString total = KingdomSidebarModel::personalTotalLabel(snap.personalTotal, snap.demoRealms());
    EXPECT_TRUE(total.startsWith(QString::number(snap.personalTotal))) << total.toStdString();
    EXPECT_TRUE(saysDemo(total, QStringLiteral(" "))) << total.toStdString();

    const KingdomWeekLiveModel live(weekModel(snap), KingdomWeekCalendarScope::all, nullptr, {}, std::nullopt,
                                    clock.now());
    const QString bubble = KingdomWeekNextBubble::subline(live.nextQuest(clock.now()), clock.now(),
                                                          clock.timeZone(), QStringLiteral("fr_FR"));
    EXPECT_FALSE(bubble.isEmpty());
    EXPECT_TRUE(saysDemo(bubble, QStringLiteral(" · "))) << bubble.toStdString();

    KingdomMonthCalendarView month(
        KingdomWeekCalendarMapModel::fromSnapshot(clock.now(), snap, KingdomCalendarGridSpan::month,
                                                  clock.timeZone(), Qt::Monday),
        {}, {clock, scheduler});
    month.resize(1180, 760);
    const auto stone = [&month](const QString& id) -> const KingdomMonthCalendarDayCell* {
      for (const KingdomMonthCalendarDayCell* cell : month.cells())
        if (cell->day().summary.id == id) return cell;
      return nullptr;
    };
    const KingdomMonthCalendarDayCell* today = stone(todayID());
    ASSERT_TRUE(today);
    EXPECT_TRUE(
        saysDemo(today->headerNote(), today->overflowText().isEmpty() ? QString() : QStringLiteral(" · ")))
        << today->headerNote().toStdString();
    EXPECT_TRUE(saysDemo(today->toolTip(), QStringLiteral(" · "))) << today->toolTip().toStdString();
    // A day without quests says nothing of a demo.
    const KingdomMonthCalendarDayCell* empty =
        stone(KingdomWeekCalendarMapModel::dayID(clock.now().addDays(3), clock.timeZone()));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->headerNote().isEmpty());
  }
}

#include "kingdom/reminders/kingdom_reminders_map_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "app/ui/themed_text.h"
#include "kingdom/reminders/reminder_empty_panel.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "kingdom/reminders/reminder_zone_marker.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"

namespace {

const QTimeZone kParis("Europe/Paris");

SideQuest reminder(const QString& id, std::optional<int> dueInDays) {
  SideQuest quest;
  quest.id = id;
  quest.title = id;
  if (dueInDays) quest.due = QDateTime(QDate(2025, 6, 10).addDays(*dueInDays), QTime(9, 0), kParis);
  return quest;
}

struct Bed {
  ManualClock clock{QDateTime(QDate(2025, 6, 10), QTime(12, 0), kParis), kParis};
  ManualScheduler scheduler{clock};
  AnimationTick tick{[this] { return clock.now().toMSecsSinceEpoch(); }};
  RecordingUrlOpener opener;
  QStringList completed;
  int refreshes = 0;

  std::unique_ptr<KingdomRemindersMapView> view(QList<SideQuest> reminders, bool authorized = true) {
    auto map = std::make_unique<KingdomRemindersMapView>(
        KingdomRemindersMapInputs{std::move(reminders), authorized, {}, QString("tovik_test"), {}},
        KingdomRemindersMapActions{[this] { ++refreshes; }, [this](const SideQuest& q) { completed.append(q.id); }},
        KingdomRemindersMapServices{clock, scheduler, tick, opener, [] { return RPGMode::heroicPapa; }, {},
                                    [] { return true; }});
    map->resize(1000, 800);
    return map;
  }
};

TEST(KingdomRemindersMapView, NoReminderShowsTheEmptyPanelAtTheCentre) {
  Bed bed;
  auto map = bed.view({}, false);
  map->show();
  for (ReminderMapKind kind : ReminderMapKinds::all()) {
    EXPECT_TRUE(map->marker(kind)->group().reminders.isEmpty());
    EXPECT_EQ(map->marker(kind)->accessibleName().endsWith(", 0 rappels"), true);
  }
  ASSERT_NE(map->emptyPanel(), nullptr);
  EXPECT_EQ(map->scopePanel(), nullptr);
  EXPECT_EQ(map->emptyPanel()->width(), 340);
  EXPECT_EQ(map->emptyPanel()->geometry().center().x(), 499);
  EXPECT_NEAR(map->emptyPanel()->geometry().center().y(), 416, 1);
  EXPECT_EQ(map->tovikCentre(), QPointF(640, 392));
  map->emptyPanel()->button()->click();
  EXPECT_EQ(bed.refreshes, 1);

  // A narrow map narrows the card: its text takes more lines, never cut.
  map->resize(500, 700);
  QApplication::processEvents();
  EXPECT_EQ(map->emptyPanel()->width(), 170);
  int texts = 0;
  for (ThemedText* text : map->emptyPanel()->findChildren<ThemedText*>()) {
    if (!text->text().startsWith("Les rappels")) continue;
    ++texts;
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_GT(text->heightForWidth(text->width()), 2 * QFontMetrics(text->textFont()).height());
  }
  EXPECT_EQ(texts, 1);
}

TEST(KingdomRemindersMapView, ZonesOpenTheirCardAndCompletionGoesBackAtOnce) {
  Bed bed;
  auto map = bed.view({reminder("a", 0), reminder("s", 3)});
  map->show();
  ASSERT_NE(map->scopePanel(), nullptr);
  EXPECT_EQ(map->scopePanel()->group().kind, ReminderMapKind::today);
  EXPECT_EQ(map->scopePanel()->width(), 300);
  EXPECT_EQ(map->scopePanel()->geometry().center().x(), 819);

  map->marker(ReminderMapKind::scheduled)->click();
  EXPECT_EQ(map->model().selectedKind(), ReminderMapKind::scheduled);
  EXPECT_TRUE(map->marker(ReminderMapKind::scheduled)->isSelected());
  EXPECT_EQ(map->scopePanel()->group().kind, ReminderMapKind::scheduled);
  EXPECT_EQ(map->scopePanel()->geometry().center().x(), 179);

  QApplication::processEvents();
  ASSERT_EQ(map->scopePanel()->rows().size(), 1);
  map->scopePanel()->rows()[0]->completeButton()->click();
  EXPECT_EQ(bed.completed, QStringList({"s"}));
  EXPECT_EQ(map->tovik().inputs().completedReminderID, QString("s"));
  bed.scheduler.advance(std::chrono::milliseconds(900));
  EXPECT_FALSE(map->tovik().inputs().completedReminderID);

  // The store's answer without it: the first zone with reminders opens.
  map->setInputs({{reminder("a", 0)}, true, {}, QString("tovik_test"), {}});
  EXPECT_EQ(map->scopePanel()->group().kind, ReminderMapKind::today);
  map->setInputs({{}, true, {}, QString("tovik_test"), {}});
  EXPECT_NE(map->emptyPanel(), nullptr);
}

}  // namespace

// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/root_view.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "app/main_window.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"

namespace {

// The frames a window takes, one per resize.
struct FrameLog : QObject {
  // A resize event arrives once the window has its new geometry, so windowFrame() gives the size
  // just taken, decorations included.
  explicit FrameLog(QWidget* window) : window(window) { window->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) sizes << windowFrame(window).size();
    // False lets the event go on to the window, which still has to lay out its content.
    return false;
  }
  QWidget* window;
  QList<QSize> sizes;
};

// The order of the members matters: the scheduler is built from the clock, the store from the
// members above it and the menu-bar model from the store. They are destroyed in the reverse order.
struct RootViewTest : ::testing::Test {
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  FakeEventStore calendars;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  QuestStore store{{calendars, prefs, cloud, clock, scheduler, integrations, notifier}};
  MenuBarModel menuBar{store};
  RootView::HomeFactory home = [](QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("home"));
    return w;
  };
  // A first run of one button.
  RootView::OnboardingFactory onboarding = [](std::function<void()> onFinish, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("onboarding"));
    auto* finish = new QPushButton(w);
    finish->setObjectName(QStringLiteral("onboarding-finish"));
    // With w as the context object the connection ends when the onboarding widget is destroyed, so
    // onFinish cannot be called after that.
    QObject::connect(finish, &QPushButton::clicked, w, std::move(onFinish));
    return w;
  };
};

TEST_F(RootViewTest, FinishingOnboardingGrowsTheWindowThenShowsTheHome) {
  auto* root = new RootView(prefs, menuBar, false, home, nullptr, onboarding);
  MainWindow window(prefs, root);
  window.show();
  ASSERT_EQ(root->current()->objectName(), QStringLiteral("onboarding"));
  const std::optional<QRect> area = availableArea(&window);
  ASSERT_TRUE(area.has_value());
  // A small screen cuts the expected size in each direction apart: with 1280 × 720 available, 600
  // × 780 becomes 600 × 720.
  EXPECT_EQ(windowFrame(&window).size(), QSize(600, 780).boundedTo(area->size()));

  // Installed only after the first show, so the log holds the sizes of the growth and not those of
  // the opening.
  FrameLog frames(&window);
  QSignalSpy homeShown(root, &RootView::homeShown);
  // click() runs the connected callback before it returns, so the two checks below see the state
  // right after the finish, before the event loop has run.
  root->findChild<QPushButton*>(QStringLiteral("onboarding-finish"))->click();
  EXPECT_EQ(prefs.boolValue(QStringLiteral("olvoOnboardedV1")), true);  // written at once
  EXPECT_FALSE(menuBar.isStarted());                                    // only after the growth
  // wait() runs the event loop and counts only a signal emitted after it was called, so the home
  // has to come in later than the click, and within three seconds.
  ASSERT_TRUE(homeShown.wait(3000));
  EXPECT_EQ(root->current()->objectName(), QStringLiteral("home"));
  // Grown to the full size (bounded by the screen) before the home came in.
  EXPECT_TRUE(frames.sizes.contains(QSize(1320, 840).boundedTo(area->size())));
  EXPECT_TRUE(menuBar.isStarted());
}

TEST_F(RootViewTest, SkippingGoesStraightHome) {
  auto* root = new RootView(prefs, menuBar, true, home, nullptr, onboarding);
  MainWindow window(prefs, root);
  window.show();
  EXPECT_EQ(root->current()->objectName(), QStringLiteral("home"));
  // The home is on screen, but the onboarding was not marked done, so the menu-bar model must stay
  // stopped.
  EXPECT_FALSE(menuBar.isStarted());
  EXPECT_FALSE(prefs.value(QStringLiteral("olvoOnboardedV1")).has_value());

  // Without a first-run flow the home shows at once and nothing is written.
  auto* bare = new RootView(prefs, menuBar, false, home);
  MainWindow plain(prefs, bare);
  plain.show();
  // Neither the skip nor the flag is set here, so the view model alone would ask for the
  // onboarding; the missing factory is what brings the home.
  EXPECT_EQ(bare->current()->objectName(), QStringLiteral("home"));
  EXPECT_FALSE(prefs.value(QStringLiteral("olvoOnboardedV1")).has_value());
}

}  // namespace

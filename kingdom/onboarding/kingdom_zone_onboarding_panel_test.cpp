// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>

#include "app/ui/animation_tick.h"
#include "app/ui/themed_text.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using Realm = KingdomRealmID;
using Context = KingdomZoneOnboardingContext;
using Source = KingdomZoneOnboardingSource;

// Stands in for the real actions by noting each call by name in `calls`. The callbacks hold a
// pointer to the recorder, so it must still exist when one of them runs.
struct Recorder {
  QStringList calls;
  KingdomZoneOnboardingActions actions() {
    KingdomZoneOnboardingActions a;
    const auto record = [this](const char* name) { return [this, name] { calls.append(name); }; };
    a.authorizeAppleCalendar = record("calendar");
    a.connectNestrova = record("vault");
    a.connectTodoist = record("todoist");
    a.connectLinear = record("linear");
    a.connectAsana = record("asana");
    a.connectMicrosoft = record("microsoft");
    a.authorizeReminders = record("reminders");
    // The tab is part of the entry, so a test can tell "settings:guild" from
    // "settings:integrations".
    a.openSettingsTab = [this](SettingsTab tab) { calls.append("settings:" + toString(tab)); };
    return a;
  }
};

// findChildren() searches the whole subtree, so labels nested in rows and buttons are included.
QStringList texts(const QWidget* root) {
  QStringList all;
  for (const ThemedText* label : root->findChildren<ThemedText*>()) all.append(label->text());
  return all;
}

// click() emits the signal directly, so the panel needn't be shown. A failed ASSERT leaves only
// this helper, and the calling test carries on.
void clickButton(QWidget* panel, const QString& id) {
  auto* button = panel->findChild<QAbstractButton*>(id);
  ASSERT_NE(button, nullptr) << id.toStdString();
  button->click();
}

TEST(KingdomZoneOnboardingPanel, ListsTheSourcesWithTheirDismissAndSettingsButtons) {
  struct Case {
    Context context;
    int rows;
    QString dismiss;
    QString settings;
  };
  const Case cases[] = {
      {Context::welcome(), 6, "Plus tard", "settings:integrations"},
      {Context::realm(Realm::family), 5, "Explorer quand même", "settings:integrations"},
      {Context::realm(Realm::factions), 1, "Explorer quand même", "settings:guild"},
      {Context::realm(Realm::tickets), 1, "Explorer quand même", "settings:integrations"},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    int dismissed = 0;
    // The empty connections leave every source unconnected.
    KingdomZoneOnboardingOverlay overlay(c.context, {}, recorder.actions(), [&] { ++dismissed; });
    KingdomZoneOnboardingPanel* panel = overlay.panel();
    const std::string name = c.context.dismissalKey().toStdString();
    int rows = 0;
    // Probing every source of the enum, not just the expected ones, means that an unwanted row
    // raises the count as well.
    for (Source source : allCases<Source>()) {
      if (panel->findChild<QWidget*>(toString(source))) ++rows;
    }
    EXPECT_EQ(rows, c.rows) << name;
    EXPECT_TRUE(texts(panel).contains(c.dismiss)) << name;

    clickButton(panel, "zone-onboarding-dismiss");
    EXPECT_EQ(dismissed, 1) << name;
    clickButton(panel, "zone-onboarding-settings");
    // Comparing the whole list also proves that the dismiss click before it called no action.
    EXPECT_EQ(recorder.calls, QStringList{c.settings}) << name;

    // Clicking the dim neither dismisses nor calls anything.
    overlay.resize(900, 700);
    // The click is sent to the overlay itself, so it exercises the overlay's own handlers and not
    // the card's buttons.
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dismissed, 1) << name;
    EXPECT_EQ(recorder.calls.size(), 1) << name;
  }
}

TEST(KingdomZoneOnboardingPanel, ConnectedRowsShowTheMarkAndOthersTheirButton) {
  // A single flag is set, and it must mark both microsoftTodo and outlookCalendar as connected
  // while the other sources keep their buttons.
  KingdomZoneConnections microsoft;
  microsoft.microsoftConnected = true;
  struct Case {
    Context context;
    Source source;
    bool connected;
    QString action;
    QString call;
  };
  const Case cases[] = {
      {Context::realm(Realm::family), Source::microsoftTodo, true, {}, {}},
      {Context::realm(Realm::personal), Source::outlookCalendar, true, {}, {}},
      {Context::realm(Realm::personal), Source::googleCalendar, false, "Configurer", "settings:integrations"},
      {Context::realm(Realm::family), Source::notion, false, "Configurer", "settings:integrations"},
      {Context::realm(Realm::family), Source::todoist, false, "Connecter", "todoist"},
      {Context::realm(Realm::family), Source::nestrova, false, "Connecter", "vault"},
      {Context::realm(Realm::personal), Source::appleCalendar, false, "Configurer", "calendar"},
      {Context::welcome(), Source::appleReminders, false, "Configurer", "reminders"},
      {Context::welcome(), Source::guild, false, "Rejoindre", "settings:guild"},
      {Context::welcome(), Source::linear, false, "Connecter", "linear"},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    // The panel is used without its overlay and with an empty dismiss callback.
    KingdomZoneOnboardingPanel panel(c.context, microsoft, recorder.actions(), {});
    auto* row = panel.findChild<QWidget*>(toString(c.source));
    ASSERT_NE(row, nullptr) << toString(c.source).toStdString();
    const std::string name = toString(c.source).toStdString();
    // The search starts at the row, so a button placed in another source's row would not be found.
    auto* button = row->findChild<QAbstractButton*>("zone-onboarding-connect-" + toString(c.source));
    EXPECT_EQ(row->findChild<QWidget*>("zone-onboarding-connected") != nullptr, c.connected) << name;
    EXPECT_EQ(texts(row).contains("Connectée"), c.connected) << name;
    if (c.connected) {
      EXPECT_EQ(button, nullptr) << name;
      continue;
    }
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(texts(button).contains(c.action)) << name;
    button->click();
    // The call differs by source even under the same title: "Configurer" opens the integrations
    // tab for notion, but asks for calendar access for appleCalendar.
    EXPECT_EQ(recorder.calls, QStringList{c.call}) << name;
  }
}

TEST(KingdomZoneOnboardingOverlay, FadesInAndOutOnTheTickLettingClicksThroughAsItGoes) {
  const struct {
    bool motion;
    bool withTick;
  } cases[] = {{true, true}, {false, true}, {true, false}};
  for (const auto& c : cases) {
    // A fade needs both motion and a tick; in the other two cases each change must be complete at
    // once.
    const bool fades = c.motion && c.withTick;
    SCOPED_TRACE(testing::Message() << "motion " << c.motion << ", tick " << c.withTick);
    DesktopMotion::overrideForTesting(c.motion);
    // Time is moved by hand: step(90) takes the clock from 1000 to 1090 and lets the tick run
    // once, so no real waiting is involved.
    qint64 now = 1000;
    AnimationTick tick([&] { return now; });
    const auto step = [&](qint64 ms) {
      now += ms;
      tick.advance();
    };
    // Declared after the tick and so destroyed before it: the overlay, a child of the host, keeps
    // a pointer to the tick.
    QWidget host;
    host.resize(900, 700);
    // The QPointer turns null when the overlay deletes itself, which is how the end of leave() is
    // observed.
    QPointer<KingdomZoneOnboardingOverlay> overlay =
        new KingdomZoneOnboardingOverlay(Context::welcome(), {}, Recorder().actions(), {}, &host);
    overlay->setGeometry(host.rect());
    host.show();

    overlay->appear(c.withTick ? &tick : nullptr);
    EXPECT_EQ(overlay->opacity(), fades ? 0 : 1);
    step(90);
    // 90 of 180 ms is half the time, and InOutQuad gives 2 × 0.5² = 0.5 there.
    EXPECT_NEAR(overlay->opacity(), fades ? 0.5 : 1, 1e-9);
    step(90);
    EXPECT_EQ(overlay->opacity(), 1);
    EXPECT_EQ(overlay->graphicsEffect(), nullptr);  // drawn as usual at rest
    // The point lies outside the centred card, so the overlay itself is the child found.
    EXPECT_EQ(host.childAt(5, 5), overlay.data());

    overlay->leave();
    // deleteLater() waits for an event loop, which the test doesn't run, so the deferred deletion
    // is delivered by hand. Without a fade the overlay must be gone already; with one it must
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(overlay.isNull(), !fades);
    if (!fades) continue;
    EXPECT_EQ(host.childAt(5, 5), nullptr);  // the map below takes the clicks
    step(90);
    EXPECT_NEAR(overlay->opacity(), 0.5, 1e-9);
    step(90);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
    // The tick must not keep running once the overlay that used it is gone.
    EXPECT_FALSE(tick.isRunning());
  }
  // The override outlives this test unless it is cleared, and would then affect others in the same
  // process.
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace

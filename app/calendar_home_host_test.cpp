// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/calendar_home_host.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>

#include "app/command_palette.h"
#include "app/menu_bus.h"
#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// A widget without an opacity effect counts as fully opaque, so the checks for 1 hold whether or
// not the effect is still installed.
qreal opacityOf(const QWidget* widget) {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
  return effect ? effect->opacity() : 1;
}

// The palette the home opens fades in with its backdrop over 0.12 s, on the
// home's tick, and fades out once Escape has closed it.
TEST(CalendarHomeHost, ThePaletteFadesInAndOutOnTheHomesTick) {
  // Forces animations on, so the fades run whatever the desktop's own motion setting is.
  DesktopMotion::overrideForTesting(true);
  QuestStoreFixture f;
  QuestStore& store = f.make();
  MenuBus bus;
  InMemoryCharacterSource character(InMemoryCharacterSource::newcomer());
  qint64 now = 0;
  // The tick reads its time from now, so the fade moves only when the test changes now and calls
  // advance().
  AnimationTick tick([&now] { return now; });
  QWidget window;
  window.resize(1000, 700);
  auto* home = new CalendarHomeHost(bus, f.preferences, store, character, {}, &window);
  home->setAnimationTick(&tick);
  home->resize(window.size());
  auto* overlay = new OverlayHost(&window);
  window.show();

  home->openPalette();
  auto* palette = window.findChild<CommandPalette*>();
  ASSERT_NE(palette, nullptr);
  QWidget* layer = palette->parentWidget();
  EXPECT_EQ(opacityOf(layer), 0);
  now = CommandPalette::kFadeMs / 2;
  tick.advance();
  // Halfway through, at 60 of 120 ms, a quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the
  // way.
  EXPECT_NEAR(opacityOf(layer), 0.75, 1e-9);
  now = CommandPalette::kFadeMs;
  tick.advance();
  EXPECT_EQ(opacityOf(layer), 1);
  EXPECT_FALSE(tick.isRunning());

  QTest::keyClick(palette->searchField(), Qt::Key_Escape);
  EXPECT_FALSE(home->paletteShown());
  EXPECT_FALSE(overlay->isCovering());
  // The palette already counts as closed here, so the fade out is followed on a label found by its
  // object name.
  auto* going = window.findChild<QLabel*>(QStringLiteral("overlay-fading-out"));
  ASSERT_NE(going, nullptr);
  now += CommandPalette::kFadeMs / 2;
  tick.advance();
  // The same ease run downwards: at its halfway point 1 - 0.75 = 0.25 is left.
  EXPECT_NEAR(opacityOf(going), 0.25, 1e-9);
  now += CommandPalette::kFadeMs / 2;
  tick.advance();
  EXPECT_FALSE(tick.isRunning());
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace

// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include "app/calendar_home_host.h"
#include "app/command_palette.h"
#include "app/menu_bus.h"
#include "app/ui/overlay_host.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/screen/title_bar_buttons.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/screen/week_toolbar.h"
#include "data/character_source.h"
#include "data/testing/quest_store_fixture.h"

namespace {

// The calendar home as the app puts it together: the week screen in its
// host, in a main window with two menus and the overlays over it. Keys go
// where the keyboard sends them: to an open menu, else to the widget with
// the focus, else to the window.
struct HomeWindow {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  MenuBus bus;
  InMemoryCharacterSource character{std::nullopt};
  QMainWindow window;
  CalendarHomeHost* home = new CalendarHomeHost(bus, f.preferences, store, character, {}, &window);
  WeekCalendarPage* page = new WeekCalendarPage(store, f.preferences, home);
  QMenu* questMenu = window.menuBar()->addMenu(QStringLiteral("Quête"));
  QMenu* epicMenu = window.menuBar()->addMenu(QStringLiteral("Épopée"));
  int settingsOpened = 0;

  HomeWindow() {
    questMenu->addAction(QStringLiteral("Forger une quête"));
    epicMenu->addAction(QStringLiteral("Aujourd'hui"));
    window.setCentralWidget(home);
    QObject::connect(page, &WeekCalendarPage::paletteRequested, home, &CalendarHomeHost::openPalette);
    home->setPage(
        CalendarPage{page, [this](CalViewMode mode) { page->setMode(mode); }, true,
                     [this](const MenuCommand& command) { return page->handleMenuCommand(command); }, true});
    home->setOpenSettings([this] { ++settingsOpened; });
    new OverlayHost(&window);
    window.resize(1180, 760);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    f.idle();
  }
  QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    return &window;
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(keyTarget(), key, modifiers);
    settle();
  }
  // What was closed is gone.
  static void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  NLQuickField* quickAdd() const { return page->toolbar()->quickAddField(); }
  CommandPalette* palette() const { return window.findChild<CommandPalette*>(); }
  // The overlay layer behind the palette's card, where a click closes it.
  QWidget* backdrop() const { return palette() ? palette()->parentWidget() : nullptr; }
};

}  // namespace

// Whichever way the palette opens over a sentence typed in the quick add,
// and whichever way it closes without a command, the next letter is the
// screen's shortcut: the sentence stays as it was.
TEST(CalendarHomeKeys, AfterThePaletteALetterIsTheScreensNotMoreTextInTheQuickAdd) {
  HomeWindow w;
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  } cases[] = {
      {"Ctrl+K, Escape", [&w] { w.press(Qt::Key_K, Qt::ControlModifier); },
       [&w] { w.press(Qt::Key_Escape); }},
      {"the palette button, Escape",
       [&w] { w.page->titleBar()->button(TitleBarStrip::Action::openPalette)->click(); },
       [&w] { w.press(Qt::Key_Escape); }},
      {"Ctrl+K, a click beside the card", [&w] { w.press(Qt::Key_K, Qt::ControlModifier); },
       [&w] {
         QTest::mouseClick(w.backdrop(), Qt::LeftButton, {}, QPoint(20, 700));
         w.settle();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.page->setMode(CalViewMode::week);
    w.quickAdd()->clear();
    QTest::mouseClick(w.quickAdd(), Qt::LeftButton);
    QTest::keyClicks(w.quickAdd(), QStringLiteral("Sport a Lyon"));
    ASSERT_EQ(QApplication::focusWidget(), w.quickAdd());
    c.open();
    ASSERT_TRUE(w.home->paletteShown());
    c.close();
    ASSERT_FALSE(w.home->paletteShown());
    w.press(Qt::Key_J);
    EXPECT_EQ(w.page->state().viewMode(), CalViewMode::day);
    EXPECT_EQ(w.quickAdd()->text(), QStringLiteral("Sport a Lyon"));
  }
}

// With a menu open, the arrows move between the menus: the week stays.
TEST(CalendarHomeKeys, WithAMenuOpenTheArrowsAreTheMenus) {
  HomeWindow w;
  const QDateTime anchor = w.page->state().anchor();
  w.window.menuBar()->setActiveAction(w.questMenu->menuAction());
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), w.questMenu);
  w.press(Qt::Key_Right);
  EXPECT_EQ(QApplication::activePopupWidget(), w.epicMenu);
  w.press(Qt::Key_Left);
  EXPECT_EQ(QApplication::activePopupWidget(), w.questMenu);
  // Ctrl+K is the menu's too while it is open.
  w.press(Qt::Key_K, Qt::ControlModifier);
  EXPECT_FALSE(w.home->paletteShown());
  EXPECT_EQ(w.page->state().anchor(), anchor);
  w.press(Qt::Key_Escape);
  w.press(Qt::Key_Escape);
  ASSERT_FALSE(QApplication::activePopupWidget());
  // Closed, the arrows turn the week again.
  w.press(Qt::Key_Right);
  EXPECT_EQ(w.page->state().anchor(), anchor.addDays(7));
}

// The palette reaches the settings by their name, as the app menu does.
TEST(CalendarHomeKeys, ThePaletteOpensTheSettings) {
  HomeWindow w;
  w.press(Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(w.palette());
  QTest::keyClicks(w.palette()->searchField(), QStringLiteral("reglages"));
  w.press(Qt::Key_Return);
  EXPECT_EQ(w.settingsOpened, 1);
  EXPECT_FALSE(w.home->paletteShown());
}

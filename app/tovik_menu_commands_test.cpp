/*
 * Tests the menus against a real menu bus: clicks must reach it as commands, and its state must
 * come back as enabled states and marks. The fixture installs the menus on a bar and records the
 * commands sent, so a case triggers an action and reads the record, or sets bus state and reads
 * the action. Two cases also put a bridge and a widget standing for a screen on the bus. The last
 * test needs no fixture and checks the item table against the English texts.
 */
#include "app/tovik_menu_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "app/menu_bus_bridge.h"
#include "rules/core/loc.h"

namespace {

using K = MenuCommand::Kind;

// Member order matters. The menus refer to the bus and their callback counts in forgeToggles, so
// both are declared first; the bar is destroyed before the menus, whose guarded pointers then turn
// null.
struct MenusTest : ::testing::Test {
  MenuBus bus;
  int forgeToggles = 0;
  TovikMenuCommands menus{bus, [this] { ++forgeToggles; }};
  QMenuBar bar;
  QList<MenuCommand> sent;
  MenusTest() {
    menus.install(&bar);
    QObject::connect(&bus, &MenuBus::commands, [this](const MenuCommand& c) { sent << c; });
  }
  // Two forms: one for UTF-8 literals, one for titles built at run time, such as
  // forgePanelTitle().
  QAction* a(const char* title) { return menus.action(QString::fromUtf8(title)); }
  QAction* a(const QString& title) { return menus.action(title); }
};

TEST_F(MenusTest, ThreeMenusWithLinuxKeys) {
  QStringList titles;
  for (QAction* m : bar.actions()) titles << m->text();
  // The visible texts are compared with French literals, so this holds only while localized()
  // yields the French.
  EXPECT_EQ(titles,
            (QStringList{QStringLiteral("Quête"), QStringLiteral("Compagnons"), QStringLiteral("Épopée")}));
  const struct {
    const char* title;
    const char* keys;
  } cases[] = {
      {"Forger une quête", "Ctrl+N"},
      {"Forger depuis l'ajout rapide", "Ctrl+Return"},
      {"Éditer la quête", "Ctrl+E"},
      {"Bannir la quête", "Ctrl+Backspace"},
      {"Annuler le déplacement", "Ctrl+Z"},
      {"Lever une faction…", "Ctrl+Shift+N"},
      {"Convoquer un allié…", ""},  // Ctrl+K is the palette's
      {"Carte de partage…", "Ctrl+Shift+P"},
      {"Jour", "Ctrl+1"},
      {"Agenda", "Ctrl+4"},
      {"Aujourd'hui", "Ctrl+T"},
      {"Chapitre précédent", "Ctrl+Left"},
      {"Chapitre suivant", "Ctrl+Right"},
      {"Rafraîchir les calendriers", "Ctrl+R"},
      {"Fouiller les chroniques", "Ctrl+F"},
      {"Barre latérale", "Ctrl+Alt+S"},
      {"Panneau du héros", "Ctrl+Alt+I"},
      {"Présage du jour", ""},
  };
  for (const auto& c : cases) {
    // Asserted rather than expected, because the next line dereferences the action.
    ASSERT_NE(a(c.title), nullptr) << c.title;
    EXPECT_EQ(a(c.title)->shortcut(), QKeySequence(QString::fromLatin1(c.keys))) << c.title;
  }
}

// No bridge has written to the bus yet, so these are its own defaults: week mode, no selection,
// nothing to undo, sidebar and inspector visible.
TEST_F(MenusTest, StartStateBeforeAnyScreenReports) {
  EXPECT_FALSE(a("Éditer la quête")->isEnabled());
  EXPECT_FALSE(a("Bannir la quête")->isEnabled());
  EXPECT_FALSE(a("Demain, même heure")->isEnabled());
  EXPECT_FALSE(a("Annuler le déplacement")->isEnabled());
  EXPECT_TRUE(a("Semaine")->isChecked());
  EXPECT_FALSE(a("Jour")->isChecked());
  EXPECT_TRUE(a("Barre latérale")->isChecked());
  EXPECT_TRUE(a("Panneau du héros")->isChecked());
}

TEST_F(MenusTest, ItemsSendTheirCommandOnly) {
  // The two "Replanifier" items are enabled only with a selection, so it is set before they are
  // triggered.
  bus.setHasSelection(true);
  a("Demain, même heure")->trigger();
  a("Dans une semaine")->trigger();
  a("Jour")->trigger();
  a("Semaine")->trigger();  // also when it is already the mode
  a("Forger une quête")->trigger();
  EXPECT_EQ(sent,
            (QList<MenuCommand>{MenuCommand::reschedule(1), MenuCommand::reschedule(7),
                                MenuCommand::setMode(CalViewMode::day),
                                MenuCommand::setMode(CalViewMode::week), MenuCommand::plain(K::forgeQuest)}));
  // The mode mark follows the bus, not the click.
  EXPECT_TRUE(a("Semaine")->isChecked());
  // Nothing on this bare bus carries out setMode(day), so the mode stays week, and the refresh
  // after the click takes away the mark Qt had put on "Jour".
  EXPECT_FALSE(a("Jour")->isChecked());
  // The quick forge bypasses the bus.
  a(TovikMenuCommands::forgePanelTitle())->trigger();
  a(TovikMenuCommands::forgePanelTitle())->trigger();
  EXPECT_EQ(forgeToggles, 2);
  // Still the five commands compared above: neither forge click added one.
  EXPECT_EQ(sent.size(), 5);
}

TEST_F(MenusTest, TheQuickForgeNamesTheConfiguredKey) {
  QAction* forge = a(TovikMenuCommands::forgePanelTitle());
  ASSERT_TRUE(forge);
  menus.setForgeHotKey(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
  EXPECT_EQ(forge->text(), QStringLiteral("Forge rapide (Ctrl+Alt+K)…"));
  // Still the same item, and it still toggles the panel.
  EXPECT_EQ(a(TovikMenuCommands::forgePanelTitle()), forge);
  forge->trigger();
  EXPECT_EQ(forgeToggles, 1);
  // Held by another program: the item says so and where to pick another.
  menus.setForgeHotKey(QKeySequence(Qt::ALT | Qt::Key_Space), true);
  // The text after the dash comes from ForgeHotKeySync::refusedText(). The no-break space before
  // its colon is part of the comparison; an ordinary space would fail.
  EXPECT_EQ(forge->text(),
            QStringLiteral("Forge rapide (Alt+Space)… — Indisponible\u00A0: déjà pris par une autre application"));
  EXPECT_EQ(forge->toolTip(), QStringLiteral("Choisis une autre touche dans Réglages › Général."));
  // A key that is accepted again must also lose the suffix, which works because the whole text is
  // rebuilt on each call.
  menus.setForgeHotKey(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
  EXPECT_EQ(forge->text(), QStringLiteral("Forge rapide (Ctrl+Alt+K)…"));
}

TEST_F(MenusTest, TogglesShowWhatTheScreenReports) {
  a("Barre latérale")->trigger();
  EXPECT_EQ(sent, QList<MenuCommand>{MenuCommand::plain(K::toggleSidebar)});
  // The click unchecked the item inside Qt, but the bus still reports the sidebar visible, so the
  // refresh restored the mark. Only the bus write below removes it.
  EXPECT_TRUE(a("Barre latérale")->isChecked());
  bus.setSidebarVisible(false);
  EXPECT_FALSE(a("Barre latérale")->isChecked());
}

TEST_F(MenusTest, BridgeReportsAndReceives) {
  QWidget screen;
  QList<MenuCommand> received;
  int writes = 0;
  // Counts the bus's change signals, which shows how many values the bridge writes and when.
  QObject::connect(&bus, &MenuBus::stateChanged, [&] { ++writes; });
  auto* bridge = new MenuBusBridge(bus, &screen, [&](const MenuCommand& c) { received << c; });
  bridge->update({CalViewMode::week, false, false, true, true});
  EXPECT_EQ(writes, 0);  // nothing before the screen shows
  // The state handed over while hidden was not lost: showing the screen delivers it.
  screen.show();
  EXPECT_EQ(writes, 6);  // all of them on appearance, even when equal
  bridge->update({CalViewMode::month, true, false, true, true});
  // 6 + 2: the mode went from week to month and the selection from false to true, while the three
  // equal values caused no signal.
  EXPECT_EQ(writes, 8);
  bridge->update({CalViewMode::month, true, false, true, true});
  EXPECT_EQ(writes, 8);
  EXPECT_TRUE(a("Éditer la quête")->isEnabled());
  EXPECT_TRUE(a("Mois")->isChecked());
  EXPECT_FALSE(a("Annuler le déplacement")->isEnabled());  // undo follows canUndo alone
  a("Aujourd'hui")->trigger();
  // The whole way round: the click goes to the bus, and the bridge passes the command to the
  // handler of the screen on show.
  EXPECT_EQ(received, QList<MenuCommand>{MenuCommand::plain(K::today)});
}

// A screen on which a command means nothing says so, and the item shows
// disabled whatever its own rule; a screen that can carry it out again
// enables it again.
TEST_F(MenusTest, CommandsTheScreenCannotCarryOutShowDisabled) {
  // With a selection present, a disabled row below can come only from the unavailable list, not
  // from the item's own rule.
  bus.setHasSelection(true);
  // Commands match with their argument: reschedule(1) and the day mode are off, while
  // reschedule(7) and the week mode stay on.
  bus.setUnavailable({MenuCommand::plain(K::today), MenuCommand::setMode(CalViewMode::day),
                      MenuCommand::reschedule(1), MenuCommand::plain(K::searchChronicles)});
  const struct {
    const char* title;
    bool enabled;
  } cases[] = {{"Aujourd'hui", false},        {"Jour", false},
               {"Semaine", true},             {"Demain, même heure", false},
               {"Dans une semaine", true},    {"Fouiller les chroniques", false},
               {"Éditer la quête", true},     {"Chapitre suivant", true}};
  for (const auto& c : cases) EXPECT_EQ(a(c.title)->isEnabled(), c.enabled) << c.title;
  QWidget screen;
  auto* bridge = new MenuBusBridge(bus, &screen, {});
  MenuBusState calendar;
  // The bridge writes its state on appearance, so the selection must be in it for the items that
  // need one to stay enabled.
  calendar.hasSelection = true;
  bridge->update(calendar);
  screen.show();
  // This screen names no unavailable command, and showing it replaced the list set by hand above.
  EXPECT_TRUE(bus.unavailable().isEmpty());
  for (const auto& c : cases) EXPECT_TRUE(a(c.title)->isEnabled()) << c.title;
}

}  // namespace

// The menus keep their French texts and look them up as they are installed:
// each must have an English entry in resources/i18n/en.json.
TEST(TovikMenuCommandsEnglish, EveryMenuTextHasAnEnglishEntry) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  // A control character that no real translation would be, passed as the default, so getting it
  // back means the entry is absent.
  const QString absent = QStringLiteral("\x01");
  QStringList missing;
  for (const MenuItemSpec& item : TovikMenuCommands::items()) {
    for (const QString& text : {item.menu, item.submenu, item.title}) {
      // The forge panel's entry is written already localised, its key named.
      if (text.isEmpty() || text == TovikMenuCommands::forgePanelTitle()) continue;
      // Menu names recur on many items, so a text already noted is not listed twice.
      if (Loc::string(text, absent) == absent && !missing.contains(text)) missing << text;
    }
  }
  // The message is laid out as JSON lines to paste into the file: join() closes one entry and
  // opens the next, and the strings around it do so for the first and last.
  EXPECT_TRUE(missing.isEmpty()) << "add to resources/i18n/en.json:\n  \""
                                 << missing.join(QStringLiteral("\": \"\",\n  \"")).toStdString()
                                 << "\": \"\"";
}

// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/settings/settings_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/settings/settings_form.h"
#include "app/ui/theme.h"
#include "platform/preferences/memory_preferences.h"

namespace {

QStringList titles(const SettingsView& view) {
  QStringList out;
  for (int i = 0; i < view.tabs()->count(); ++i) out.append(view.tabs()->tabText(i));
  return out;
}

TEST(SettingsView, SevenTabsInOrderOpeningOnTheLastOneUsed) {
  MemoryPreferences prefs;
  {
    SettingsView view(prefs, {});
    EXPECT_EQ(titles(view),
              (QStringList{QStringLiteral("Général"), QStringLiteral("Héros"), QStringLiteral("Guilde"),
                           QStringLiteral("Intégrations"), QStringLiteral("Fuseaux"),
                           QStringLiteral("Mises à jour"), QStringLiteral("Aide")}));
    EXPECT_EQ(view.tabs()->currentIndex(), 0);
    EXPECT_EQ(view.size(), QSize(560, 540));
    // Building the view writes nothing: the first tab added becomes current before currentChanged
    // is connected, and showSelected returns early when the index already matches.
    EXPECT_FALSE(prefs.stringValue(QStringLiteral("settings.selectedTab")));
    // This runs the currentChanged handler, which stores the tab's raw value, not its title: index
    // 6 is written as "help", though the tab reads "Aide".
    view.tabs()->setCurrentIndex(6);
    EXPECT_EQ(prefs.stringValue(QStringLiteral("settings.selectedTab")), QStringLiteral("help"));
  }
  {
    SettingsView view(prefs, {});
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), QStringLiteral("Aide"));
    // Another screen picks a tab while the window is open.
    SettingsView::select(prefs, SettingsTab::guild);
    // The write comes back through Preferences::changed to showSelected, which moves the tab with
    // the signals of the tab widget blocked, so the choice is not written a second time.
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), QStringLiteral("Guilde"));
  }
}

TEST(SettingsView, AnUnknownStoredTabShowsGeneralAndIsKept) {
  MemoryPreferences prefs;
  // "Aide" is a title, not a raw value (that would be "help"), so fromString finds no tab and
  // selected falls back to general.
  prefs.set(QStringLiteral("settings.selectedTab"), QStringLiteral("Aide"));
  SettingsView view(prefs, [](SettingsTab tab, QWidget* parent) -> QWidget* {
    // A null page makes the view put an empty widget there, so the tab indexes still match the
    // enum order that page() relies on.
    if (tab != SettingsTab::timezones) return nullptr;
    auto* page = new QWidget(parent);
    page->setAccessibleName(QStringLiteral("fuseaux"));
    return page;
  });
  EXPECT_EQ(view.tabs()->currentIndex(), 0);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("settings.selectedTab")), QStringLiteral("Aide"));
  EXPECT_EQ(view.page(SettingsTab::timezones)->accessibleName(), QStringLiteral("fuseaux"));
  // The view sets the object name itself, from the raw value, after the factory has returned its
  // page.
  EXPECT_EQ(view.page(SettingsTab::timezones)->objectName(), QStringLiteral("timezones"));
  EXPECT_EQ(SettingsView::selected(prefs), SettingsTab::general);
}

// The application palette is what the appearance switch changes; the open
// window follows it, every page and every label, the standard ones too.
TEST(SettingsView, SwitchingToDarkWhileOpenRepaintsEveryLabelInTheNewPalette) {
  MemoryPreferences prefs;
  const QPalette before = QApplication::palette();
  // Starting from light makes the later switch a real change, whatever palette the run began with.
  QApplication::setPalette(Theme::palette(Appearance::light));
  SettingsView view(prefs, [](SettingsTab tab, QWidget* parent) -> QWidget* {
    if (tab != SettingsTab::general) return nullptr;
    auto* page = new SettingsForm::Page(parent);
    SettingsForm::Section* section = page->addSection(QStringLiteral("Affichage"));
    section->addRow(QString(), QStringLiteral("Apparence"),
                    new SettingsForm::ChoiceList({QStringLiteral("Clair"), QStringLiteral("Sombre")}));
    // A plain QLabel has no theme pair of its own and gets its colour from the inherited palette,
    // unlike the header and the footer.
    section->addRow(new QLabel(QStringLiteral("Texte")));
    section->setFooter(QStringLiteral("Une note."));
    return page;
  });
  view.show();
  QApplication::setPalette(Theme::palette(Appearance::dark));
  // Windows take the application's palette on the loop's next turn.
  QCoreApplication::processEvents();

  const QColor text = Theme::text.resolve(Appearance::dark);
  const QColor dim = Theme::textDim.resolve(Appearance::dark);
  QWidget* page = view.page(SettingsTab::general);
  EXPECT_EQ(page->palette().color(QPalette::Window), Theme::base.resolve(Appearance::dark));
  EXPECT_EQ(Theme::appearanceOf(page), Appearance::dark);
  // The row title "Apparence" is missing here because RowLabel paints its text itself and is not a
  // QLabel; the two choices are radio buttons, checked further down.
  const QHash<QString, QColor> expected{{QStringLiteral("Affichage"), dim},
                                        {QStringLiteral("Texte"), text},
                                        {QStringLiteral("Une note."), dim}};
  QStringList seen;
  for (const QLabel* label : page->findChildren<QLabel*>()) {
    // A label whose text is not in the table gets an invalid colour from value(), so an unexpected
    // label fails here too.
    EXPECT_EQ(label->palette().color(label->foregroundRole()), expected.value(label->text()))
        << label->text().toStdString();
    seen << label->text();
  }
  // The loop alone would pass if a label were never found; the count catches that.
  EXPECT_EQ(seen.size(), expected.size());
  for (const QRadioButton* choice : page->findChildren<QRadioButton*>())
    EXPECT_EQ(choice->palette().color(choice->foregroundRole()), text) << choice->text().toStdString();
  // The palette belongs to the whole process, so later tests would inherit dark. The checks above
  // are all EXPECT, which lets a failing run still get here.
  QApplication::setPalette(before);
}

TEST(SettingsView, EscapeAndControlWCloseTheWindowFromAnywhereInIt) {
  MemoryPreferences prefs;
  // Filled by the factory while the view is being constructed, so it is set before the table of
  // cases copies the pointer.
  QLineEdit* field = nullptr;
  SettingsView view(prefs, [&field](SettingsTab tab, QWidget* parent) -> QWidget* {
    if (tab != SettingsTab::general) return nullptr;
    return field = new QLineEdit(parent);
  });
  struct Case {
    const char* name;
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"Escape", view.tabs()->tabBar(), Qt::Key_Escape, Qt::NoModifier},
      {"Escape in a field", field, Qt::Key_Escape, Qt::NoModifier},
      {"Ctrl+W", view.tabs()->tabBar(), Qt::Key_W, Qt::ControlModifier},
      {"Ctrl+W in a field", field, Qt::Key_W, Qt::ControlModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing only hides this view, which lives on the stack, so each case shows the same one
    // again.
    view.show();
    view.activateWindow();
    // The Ctrl+W shortcut needs the active window, and focusWidget() below may be null without
    // one, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    c.focus->setFocus();
    // An Escape that the focused widget ignores climbs through its parents to
    // SettingsView::keyPressEvent, while Ctrl+W is matched as a shortcut of the window.
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    EXPECT_FALSE(view.isVisible());
  }
}

}  // namespace

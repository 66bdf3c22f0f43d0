/*
 * Drives the archives sheet through its real buttons, keys and signals, with labels standing in
 * for the two registers. The fixture logs each factory call and each close, so the tests can tell
 * a register that was kept from one that was rebuilt.
 */
#include "kingdom/panels/kingdom_archives_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/ui/panel_button.h"
#include "kingdom/shell/kingdom_roster_requests.h"

namespace {

using Section = KingdomArchivesView::Section;

// The callbacks hold this, so a fixture must stay where it was built. view is declared last and so
// is destroyed first, while the requests and counters it refers to still exist.
struct Archives {
  int closes = 0;
  QStringList built;
  KingdomRosterRequests requests;
  std::unique_ptr<KingdomArchivesView> view;

  Archives() {
    // Returns a factory that logs its name and names its label alike, so shown() can tell which
    // register is on screen.
    const auto make = [this](const char* name) {
      return [this, name](QWidget* parent) -> QWidget* {
        built.append(QString::fromLatin1(name));
        auto* label = new QLabel(QString::fromLatin1(name), parent);
        label->setObjectName(QString::fromLatin1(name));
        return label;
      };
    };
    view = std::make_unique<KingdomArchivesView>(
        KingdomArchivesView::Registers{make("roster"), make("treasury")}, [this] { ++closes; }, &requests);
  }
  QAbstractButton* button(const char* id) const { return view->findChild<QAbstractButton*>(id); }
  // Reads the current content from the view each time, since a switch deletes the former label.
  QString shown() const { return view->content()->objectName(); }
};

TEST(KingdomArchivesView, OpensOnTheInhabitantsAndSwitchesRegisters) {
  Archives a;
  EXPECT_EQ(a.view->section(), Section::inhabitants);
  EXPECT_EQ(a.shown(), "roster");
  EXPECT_EQ(a.view->subtitle(), "Le peuple connu du royaume");
  EXPECT_EQ(a.view->minimumSize(), QSize(760, 580));
  EXPECT_EQ(a.view->sizeHint(), QSize(820, 650));
  ASSERT_NE(a.button("archives-inhabitants"), nullptr);
  ASSERT_NE(a.button("archives-treasures"), nullptr);
  EXPECT_TRUE(a.button("archives-inhabitants")->isChecked());
  EXPECT_FALSE(a.button("archives-treasures")->isChecked());

  a.button("archives-treasures")->click();
  EXPECT_EQ(a.shown(), "treasury");
  EXPECT_EQ(a.view->subtitle(), "Ce que ton héros a gagné");
  EXPECT_TRUE(a.button("archives-treasures")->isChecked());
  EXPECT_FALSE(a.button("archives-inhabitants")->isChecked());
  // The current register chosen again stays as it is.
  a.button("archives-treasures")->click();
  // Two builds after two clicks on the treasures: the second click built nothing.
  EXPECT_EQ(a.built, (QStringList{"roster", "treasury"}));
  EXPECT_TRUE(a.button("archives-treasures")->isChecked());

  // An ask for the roster brings the inhabitants back at once, built anew.
  emit a.requests.openRoster();
  EXPECT_EQ(a.view->section(), Section::inhabitants);
  EXPECT_EQ(a.shown(), "roster");
  EXPECT_EQ(a.built, (QStringList{"roster", "treasury", "roster"}));
  // Changing registers must never ask the host to close the sheet.
  EXPECT_EQ(a.closes, 0);

  // A new sheet opens on the inhabitants again.
  Archives again;
  EXPECT_EQ(again.view->section(), Section::inhabitants);
}

TEST(KingdomArchivesView, EscapeAndTheCloseButtonCallOnClose) {
  Archives a;
  // The key is sent straight to the sheet, so no child gets it first.
  QTest::keyClick(a.view.get(), Qt::Key_Escape);
  EXPECT_EQ(a.closes, 1);
  a.view->findChild<QAbstractButton*>("archives-close")->click();
  EXPECT_EQ(a.closes, 2);
}

}  // namespace

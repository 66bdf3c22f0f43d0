// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/tovik_bar_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/overlay_host.h"

namespace {

// Drives a real bar inside a shown window and records each tagline report in order, so a test can
// compare the whole sequence of edits. The bar belongs to the window, which deletes it.
struct TovikBarViewTest : ::testing::Test {
  QWidget window;
  OverlayHost* host;
  QList<std::optional<QString>> taglines;
  TovikBarView* bar;
  CharacterSnapshot record;

  TovikBarViewTest() {
    window.resize(600, 400);
    host = new OverlayHost(&window);
    // Only the tagline callback is set; the empty share and title ones leave those controls
    // read-only or absent.
    bar = new TovikBarView({{}, {}, [this](const std::optional<QString>& t) { taglines << t; }}, &window);
    record.name = QStringLiteral("Lyra");
    record.avatar = QStringLiteral("🦊");
    record.tagline = QStringLiteral("En avant");
    bar->setContent(record, {1, 0, 120, 0}, RPGMode::heroicPapa, {});
    bar->setGeometry(10, 10, 280, 120);
    window.show();
  }
  // Looked up afresh on each call because every opening may build a new editor. The editor must be
  // open, since a null one would be dereferenced here.
  QLineEdit* field() const { return bar->taglineEditor()->findChild<QLineEdit*>(); }
};

TEST_F(TovikBarViewTest, AnAbandonedEditSendsNothingAndNeverComesBack) {
  bar->openTaglineEditor();
  ASSERT_TRUE(bar->showTagPopover());
  EXPECT_EQ(field()->text(), QStringLiteral("En avant"));
  field()->setText(QStringLiteral("Brouillon"));
  host->closeAll();  // a click outside
  EXPECT_FALSE(bar->showTagPopover());
  EXPECT_TRUE(taglines.isEmpty());
  bar->openTaglineEditor();
  EXPECT_EQ(field()->text(), QStringLiteral("En avant"));
}

TEST_F(TovikBarViewTest, SaveSendsTheTextAsTypedAndClearSendsNothing) {
  bar->openTaglineEditor();
  // Saving an empty field still counts as an edit and must be reported.
  field()->setText(QString());
  bar->taglineEditor()->findChild<QPushButton*>(QStringLiteral("tagline-save"))->click();
  bar->openTaglineEditor();
  field()->setText(QStringLiteral("  deux blancs  "));
  QTest::keyClick(field(), Qt::Key_Return);
  bar->openTaglineEditor();
  bar->taglineEditor()->findChild<QPushButton*>(QStringLiteral("tagline-clear"))->click();
  // An empty save arrives as an optional holding an empty string, distinct from the nullopt that
  // clear sends; the typed spaces survive untrimmed.
  EXPECT_EQ(taglines,
            (QList<std::optional<QString>>{QString(), QStringLiteral("  deux blancs  "), std::nullopt}));
  EXPECT_FALSE(bar->showTagPopover());
}

TEST_F(TovikBarViewTest, WithoutCallbacksTheBarOnlyShows) {
  TovikBarView readOnly({}, &window);
  readOnly.setContent(record, {1, 0, 120, 0}, RPGMode::heroicPapa, {});
  // The vocation button is the only control left.
  EXPECT_EQ(readOnly.findChildren<QAbstractButton*>().size(), 1);
  // The method is public, so it must itself refuse to open without a callback.
  readOnly.openTaglineEditor();
  EXPECT_FALSE(readOnly.showTagPopover());
  readOnly.openClassPopover();
  EXPECT_TRUE(readOnly.showClassPopover());
}

}  // namespace

// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "kingdom/panels/roster/kingdom_roster_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "app/ui/hot_spot.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/testing/forge_menu_text.h"

namespace {

// Everyone made here is a colleague, which the kind filter test relies on: choosing another kind
// empties the list.
Inhabitant person(const char* id, const char* name) {
  Inhabitant p;
  p.id = QString::fromUtf8(id);
  p.displayName = QString::fromUtf8(name);
  p.kind = Inhabitant::Kind::colleague;
  return p;
}

// The view takes ownership of the raw model. Waiting for exposure makes sure that layout has run
// before a test reads positions or row rectangles. Only the embedded form is resized, as the
// standalone one fixes its own size. EXPECT is used because ASSERT cannot return from a function
// with a result.
std::unique_ptr<KingdomRosterView> open(bool embedded, QList<Inhabitant> book) {
  auto* model = new KingdomRosterModel;
  model->setBook(std::move(book));
  auto view = std::make_unique<KingdomRosterView>(model, embedded);
  if (embedded) view->resize(480, 560);
  view->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  return view;
}

TEST(KingdomRosterView, TheFormsDifferByTheirHeaderAndSize) {
  auto embedded = open(true, {person("a", "Anne")});
  EXPECT_EQ(embedded->closeButton(), nullptr);
  EXPECT_EQ(embedded->filterBar()->y(), 0);
  EXPECT_EQ(embedded->size(), QSize(480, 560));

  auto standalone = open(false, {person("a", "Anne")});
  EXPECT_EQ(standalone->size(), QSize(460, 600));
  EXPECT_EQ(standalone->filterBar()->y(), KingdomRosterView::kHeaderHeight);
  int dismissed = 0;
  // Set after construction on purpose: the button has to pick up the current handler, which also
  // replaces the default closing of the window.
  standalone->dismiss = [&] { ++dismissed; };
  QTest::mouseClick(standalone->closeButton(), Qt::LeftButton);
  EXPECT_EQ(dismissed, 1);
}

// One view goes through all the steps, so each expectation builds on the search, sort and kind
// left by the step before.
TEST(KingdomRosterView, TheFilterBarDrivesTheList) {
  auto view = open(true, {person("a", "Anne"), person("b", "Bruno")});
  EXPECT_EQ(forgeMenuText(view->teamMenu()->menuSections()), QStringLiteral("✓Toutes les équipes |"));
  EXPECT_EQ(view->teamMenu()->title(), QStringLiteral("Toutes les équipes"));
  EXPECT_EQ(view->rowRects().size(), 2);
  EXPECT_EQ(view->dividerCount(), 1);

  EXPECT_FALSE(view->clearButton()->isVisibleTo(view.get()));
  QTest::keyClicks(view->searchField(), QStringLiteral(" "));
  EXPECT_TRUE(view->clearButton()->isVisibleTo(view.get()));
  EXPECT_EQ(view->rowRects().size(), 2);  // a search of spaces lists everyone
  // The field now holds " bru": the leading space stays in the text but does not stop Bruno from
  // matching.
  QTest::keyClicks(view->searchField(), QStringLiteral("bru"));
  EXPECT_EQ(view->rowRects().size(), 1);
  EXPECT_EQ(view->dividerCount(), 0);
  QTest::keyClicks(view->searchField(), QStringLiteral("zzz"));
  EXPECT_TRUE(view->showsEmptyState());
  EXPECT_EQ(view->model().emptyText(), QStringLiteral("Aucun habitant ne correspond"));
  // The click has to empty the field, hide the button and bring both rows back, which covers the
  // way to the model and the way back.
  QTest::mouseClick(view->clearButton(), Qt::LeftButton);
  EXPECT_EQ(view->searchField()->text(), QString());
  EXPECT_FALSE(view->clearButton()->isVisibleTo(view.get()));
  EXPECT_EQ(view->rowRects().size(), 2);

  EXPECT_EQ(view->sortToggle()->text(), QStringLiteral("Alphabétique"));
  EXPECT_EQ(view->sortToggle()->toolTip(), QStringLiteral("Trier par réputation"));
  QTest::mouseClick(view->sortToggle(), Qt::LeftButton);
  EXPECT_EQ(view->sortToggle()->text(), QStringLiteral("Réputation"));
  EXPECT_EQ(view->sortToggle()->toolTip(), QStringLiteral("Trier par nom"));

  QTest::mouseClick(view->kindButtons().at(2), Qt::LeftButton);  // "Famille"
  EXPECT_EQ(view->model().kindFilter(), KingdomRosterModel::KindFilter::family);
  EXPECT_TRUE(view->showsEmptyState());

  LinearTeamContext core;
  core.id = QStringLiteral("t1");
  core.name = QStringLiteral("Core");
  view->model().setTeams({core});
  EXPECT_EQ(forgeMenuText(view->teamMenu()->menuSections()), QStringLiteral("✓Toutes les équipes | Core"));
  // Runs the entry's action directly, without opening a menu. Title and tick must then both move
  // to the team.
  view->teamMenu()->menuSections().last().choices.first().pick();
  EXPECT_EQ(view->model().selectedTeamID(), std::optional<QString>(QStringLiteral("t1")));
  EXPECT_EQ(view->teamMenu()->title(), QStringLiteral("Core"));
  EXPECT_EQ(forgeMenuText(view->teamMenu()->menuSections()), QStringLiteral("Toutes les équipes | ✓Core"));
}

// With no filter set, an empty book has its own text, distinct from the one for a search without
// matches.
TEST(KingdomRosterView, AnEmptyBookSaysSo) {
  auto view = open(true, {});
  EXPECT_TRUE(view->showsEmptyState());
  EXPECT_EQ(view->model().emptyText(), QStringLiteral("Aucun habitant à afficher"));
}

}  // namespace

// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/controls/location_suggestions_view.h"

#include <gtest/gtest.h>

namespace {

// Even rows carry a subtitle and odd ones have none, so both row heights occur.
QList<PlaceCompletion> completions(int n) {
  QList<PlaceCompletion> out;
  for (int i = 0; i < n; ++i)
    out.append({QStringLiteral("Lieu %1").arg(i), i % 2 ? QString() : QStringLiteral("Lyon, France"), {}});
  return out;
}

}  // namespace

// Six suggestions go in and four stay, so 4 and 5 are valid in the list handed over but match no
// row shown. The height check relies on row 0 having a subtitle and row 1 having none.
TEST(LocationSuggestionsView, ListsTheFirstFourAndHighlightsOnlyARowShown) {
  LocationSuggestionsView view;
  view.setCompletions(completions(6));
  EXPECT_EQ(view.rowCount(), 4);
  const struct {
    int selected;
    int lit;  // -1: none
  } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {4, -1}, {5, -1}};
  for (const auto& c : cases) {
    view.setSelected(c.selected);
    for (int row = 0; row < view.rowCount(); ++row)
      EXPECT_EQ(view.isHighlighted(row), row == c.lit) << c.selected;
  }
  // A row without a subtitle is one line high.
  EXPECT_LT(view.rowRect(1).height(), view.rowRect(0).height());
}

TEST(LocationSuggestionsView, AClickAnywhereOnARowPicksItOnce) {
  LocationSuggestionsView view;
  view.setCompletions(completions(6));
  view.resize(view.sizeHint());
  view.show();
  QList<int> picks;
  view.onPick = [&](int index) { picks.append(index); };
  const QRect second = view.rowRect(1);
  // Aims near the right edge, away from the text, to show that the whole width counts. The click
  // is a press and a release, and only the press may pick.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(second.right() - 2, second.center().y()));
  EXPECT_EQ(picks, (QList<int>{1}));
  // Picking reports the index without moving the highlight, which is still at its initial -1.
  EXPECT_FALSE(view.isHighlighted(1));
  EXPECT_EQ(view.sizeHint().width(), LocationSuggestionsView::cardWidth);
}

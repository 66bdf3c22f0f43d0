#include "calendar/grid/month_grid_view.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

const QTimeZone paris("Europe/Paris");
const QDateTime now(QDate(2025, 3, 19), QTime(10, 15), paris);

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), paris); }

Quest quest(const QString& id, const QDateTime& start) {
  Quest q;
  q.id = id;
  q.name = id;
  q.emoji = "⚔️";
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = 60;
  return q;
}

void click(QWidget& w, const QPointF& at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&w, &release);
}

void scrollBy(QWidget& w, double pixels) {
  const QPointF at(w.width() / 2.0, w.height() / 2.0);
  QWheelEvent wheel(at, w.mapToGlobal(at), QPoint(0, int(-pixels)), QPoint(0, int(-pixels) * 120 / 60),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &wheel);
}

}  // namespace

TEST(MonthGridView, OpensOnTheMonthsFirstWeekPicksDaysAndFollowsTheScroll) {
  MonthGridView view(paris, [] { return now; });
  view.resize(900, 700);
  view.setAnchor(now);
  view.setQuests({quest("quest_a", QDateTime(QDate(2025, 3, 12), QTime(9, 0), paris))}, {}, {});
  QSignalSpy picked(&view, &MonthGridView::onPick);
  QSignalSpy focused(&view, &MonthGridView::onFocusMonth);
  view.show();

  // The week of Saturday 1 March sits right under the captions.
  ASSERT_TRUE(view.cellRect(QDate(2025, 3, 1)));
  EXPECT_EQ(view.cellRect(QDate(2025, 3, 1))->top(), view.headerAreaHeight());
  EXPECT_EQ(view.state().currentMonthStart, QDate(2025, 3, 1));
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);

  click(view, view.cellRect(QDate(2025, 3, 12))->center());
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked.at(0).at(0).toDateTime(), day(2025, 3, 12));
  click(view, {450, view.headerAreaHeight() / 2});  // the captions pick nothing
  EXPECT_EQ(picked.size(), 1);

  // Four rows down, the row below the top one starts on 31 March: still
  // March. One more and April is lit, reported once.
  scrollBy(view, 400);
  EXPECT_EQ(focused.size(), 0);
  scrollBy(view, 100);
  scrollBy(view, 50);
  ASSERT_EQ(focused.size(), 1);
  EXPECT_EQ(focused.at(0).at(0).toDateTime(), day(2025, 4, 1));
  // The screen answers with its anchor: no scroll back.
  const double offset = view.scrollOffset();
  view.setAnchor(focused.at(0).at(0).toDateTime());
  EXPECT_EQ(view.scrollOffset(), offset);

  // Shown again, the page starts afresh on the anchor's month.
  view.hide();
  view.setAnchor(day(2025, 9, 20));
  view.show();
  EXPECT_EQ(view.state().refMonday, QDate(2025, 9, 15));
  EXPECT_EQ(view.cellRect(QDate(2025, 9, 1))->top(), view.headerAreaHeight());
  EXPECT_EQ(focused.size(), 1);
}

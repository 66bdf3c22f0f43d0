#include "app/ui/later_paint.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

namespace {

// When each watched widget was painted, in milliseconds from the start.
class Paints : public QObject {
 public:
  explicit Paints(std::initializer_list<QWidget*> widgets) {
    clock_.start();
    for (QWidget* w : widgets) w->installEventFilter(this);
  }
  QList<qint64> of(const QObject* widget) const { return at_.value(widget); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) at_[watched].append(clock_.elapsed());
    return false;
  }

 private:
  QElapsedTimer clock_;
  QHash<const QObject*, QList<qint64>> at_;
};

struct Window {
  QWidget top;
  QWidget* first = new QWidget(&top);
  QWidget* held = new QWidget(&top);
  QWidget* inside = new QWidget(held);
  Window() {
    auto* row = new QHBoxLayout(&top);
    row->addWidget(first);
    row->addWidget(held);
    inside->setGeometry(0, 0, 20, 20);
    top.resize(300, 100);
  }
};

TEST(LaterPaint, TheHeldWidgetIsPaintedAFrameAfterTheFirstWithTheSameGeometry) {
  Window w;
  LaterPaint::afterFirstFrameOf(*w.held, *w.first);
  Paints paints{w.first, w.held, w.inside};
  w.top.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.of(w.first).isEmpty(); }, 2000));
  const QRect laidOut = w.held->geometry();
  // Laid out in the first frame, but neither it nor what it holds painted.
  EXPECT_FALSE(laidOut.isEmpty());
  EXPECT_TRUE(paints.of(w.held).isEmpty());
  EXPECT_TRUE(paints.of(w.inside).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.of(w.inside).isEmpty(); }, 2000));
  EXPECT_FALSE(paints.of(w.held).isEmpty());
  // A frame later at least, not in the first frame's turn.
  EXPECT_GE(paints.of(w.held).first() - paints.of(w.first).first(), 16);
  EXPECT_EQ(w.held->geometry(), laidOut);
  EXPECT_TRUE(w.held->updatesEnabled());
  EXPECT_TRUE(w.inside->updatesEnabled());
}

TEST(LaterPaint, AWidgetHeldUntilReadyWaitsForAPaintInsideTheFirstMadeOnceReady) {
  Window w;
  // Painted alone, as the grid's layers are: its paints never reach `first`.
  auto* content = new QWidget(w.first);
  content->setAttribute(Qt::WA_OpaquePaintEvent);
  content->setGeometry(0, 0, 20, 20);
  bool ready = false;
  LaterPaint::afterFirstFrameOf(*w.held, *w.first, [&ready] { return ready; });
  Paints paints{w.first, content, w.held};
  w.top.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.of(content).isEmpty(); }, 2000));
  // Frames painted before it is ready do not count.
  QTest::qWait(20);
  content->update();
  QTest::qWait(30);
  EXPECT_TRUE(paints.of(w.held).isEmpty());
  ready = true;
  const qsizetype before = paints.of(content).size();
  content->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.of(w.held).isEmpty(); }, 2000));
  ASSERT_GT(paints.of(content).size(), before);
  EXPECT_GE(paints.of(w.held).first() - paints.of(content).at(before), 16);
  // Released by that paint, not by the quarter of a second after the show.
  EXPECT_LT(paints.of(w.held).first(), 240);
  EXPECT_TRUE(w.held->updatesEnabled());
}

TEST(LaterPaint, AWidgetWhoseFirstIsNeverPaintedIsPaintedAnyway) {
  Window w;
  w.first->hide();
  LaterPaint::afterFirstFrameOf(*w.held, *w.first);
  Paints paints{w.held};
  w.top.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !paints.of(w.held).isEmpty(); }, 2000));
}

}  // namespace

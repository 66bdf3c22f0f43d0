// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "app/ui/keyboard_focus_ring.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

#include "app/ui/overlay_host.h"
#include "app/ui/painted_accessible.h"

namespace {

// A marker that acts on a release inside it, as the map's markers do.
class Marker : public QWidget {
 public:
  explicit Marker(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::TabFocus); }
  int clicks = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint())) ++clicks;
  }
};

// A screen that paints three things, the second of which takes no press.
class Painted : public QWidget, public PaintedItems {
 public:
  explicit Painted(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  QStringList pressed;
  std::function<void(const QString&)> onPress;
  QList<Item> paintedItems() override {
    return {{"a", QRectF(10, 10, 40, 20), "A"},
            {"still", QRectF(60, 10, 40, 20), "Titre", {}, false},
            {"b", QRectF(110, 10, 40, 20), "B"},
            {"c", QRectF(160, 10, 40, 20), "C"}};
  }
  void pressPainted(const QString& key) override {
    pressed.append(key);
    if (onPress) onPress(key);
  }
};

struct Bed {
  QWidget window;
  QPushButton* button;
  Marker* marker;
  Painted* painted;
  QLineEdit* field;
  QWidget* screen;
  KeyboardFocusRing* ring;
  int buttonClicks = 0;

  Bed() {
    window.resize(600, 300);
    button = new QPushButton(QStringLiteral("Ouvrir"), &window);
    button->setGeometry(10, 10, 80, 30);
    QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
    marker = new Marker(&window);
    marker->setGeometry(100, 10, 60, 60);
    painted = new Painted(&window);
    painted->setGeometry(10, 100, 300, 60);
    field = new QLineEdit(&window);
    field->setGeometry(10, 200, 200, 30);
    screen = new QWidget(&window);
    screen->setFocusPolicy(Qt::StrongFocus);
    screen->setGeometry(400, 100, 100, 100);
    KeyboardFocusRing::markScreenWide(screen);
    ring = new KeyboardFocusRing(&window);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus(Qt::MouseFocusReason);
  }
  void tab(Qt::Key key = Qt::Key_Tab) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, key);
  }
  void keys(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  QRect inWindow(QWidget* widget, QRect rect) const {
    return QRect(widget->mapTo(&window, rect.topLeft()), rect.size());
  }
};

constexpr int kOut = KeyboardFocusRing::kRingOutset;

}  // namespace

// Tab walks the window's elements, each painted thing of a painted screen
// in turn; the ring goes round what has the keyboard, and Return or Space
// presses it as a click would.
TEST(KeyboardFocusRing, TheKeyboardsElementWearsARingAndTheKeysPressIt) {
  Bed bed;
  bed.button->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(bed.ring->ringed(), bed.button);
  EXPECT_EQ(bed.ring->ringFrame(), bed.button->geometry().adjusted(-kOut, -kOut, kOut, kOut));
  bed.keys(Qt::Key_Return);
  EXPECT_EQ(bed.buttonClicks, 1);

  bed.tab();
  ASSERT_EQ(QApplication::focusWidget(), bed.marker);
  EXPECT_EQ(bed.ring->ringed(), bed.marker);
  bed.keys(Qt::Key_Space);
  bed.keys(Qt::Key_Return);
  EXPECT_EQ(bed.marker->clicks, 2);

  bed.tab();
  ASSERT_EQ(QApplication::focusWidget(), bed.painted);
  const struct {
    const char* item;
    QRect rect;
  } walk[] = {{"a", {10, 10, 40, 20}}, {"b", {110, 10, 40, 20}}, {"c", {160, 10, 40, 20}}};
  for (const auto& step : walk) {
    SCOPED_TRACE(step.item);
    EXPECT_EQ(bed.ring->ringedItem(), QString::fromLatin1(step.item));
    EXPECT_EQ(bed.ring->ringFrame(), bed.inWindow(bed.painted, step.rect).adjusted(-kOut, -kOut, kOut, kOut));
    bed.keys(Qt::Key_Return);
    if (qstrcmp(step.item, "c") != 0) bed.tab();
  }
  EXPECT_EQ(bed.painted->pressed, (QStringList{"a", "b", "c"}));
  bed.tab(Qt::Key_Backtab);
  EXPECT_EQ(bed.ring->ringedItem(), "b") << "Shift+Tab walks back";
  bed.tab();
  bed.tab();  // past its last thing: on to the next element
  EXPECT_EQ(QApplication::focusWidget(), bed.field);
  EXPECT_EQ(bed.ring->ringed(), bed.field);
  bed.keys(Qt::Key_Space);
  EXPECT_EQ(bed.field->text(), " ") << "a field keeps its keys";

  bed.tab();
  ASSERT_EQ(QApplication::focusWidget(), bed.screen);
  EXPECT_EQ(bed.ring->ringed(), nullptr) << "a whole screen wears no ring";
  EXPECT_TRUE(bed.ring->ringFrame().isEmpty());
}

TEST(KeyboardFocusRing, AClickTakesTheRingAwayAndGivesNone) {
  Bed bed;
  bed.marker->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(bed.ring->ringFrame().isEmpty());
  QTest::mouseClick(bed.button, Qt::LeftButton);
  EXPECT_TRUE(bed.ring->ringFrame().isEmpty());
  EXPECT_EQ(bed.buttonClicks, 1);
  bed.marker->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(bed.ring->ringed(), nullptr);
  bed.keys(Qt::Key_Return);
  EXPECT_EQ(bed.marker->clicks, 0) << "only what the keyboard reached acts on its keys";
  bed.marker->hide();
  bed.field->setFocus(Qt::MouseFocusReason);
  bed.button->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(bed.ring->ringFrame().isEmpty());
  const QRect before = bed.ring->ringFrame();
  bed.button->hide();
  EXPECT_NE(bed.ring->ringed(), bed.button) << "the ring goes with its element";
  EXPECT_NE(bed.ring->ringFrame(), before);
}

// A pop-up that what wears the ring opened takes the keyboard, and gives the
// ring back to the same thing as it gives the keyboard back, so that Tab
// goes on from there: a popover of the window's overlay a painted thing
// opened, or a drop-down's list. Once the hand took over in the popover,
// no ring comes back.
TEST(KeyboardFocusRing, APopUpGivesTheRingBackToWhatOpenedIt) {
  Bed bed;
  auto* host = new OverlayHost(&bed.window);
  auto* combo = new QComboBox(&bed.window);
  combo->addItems({QStringLiteral("Agenda"), QStringLiteral("Rappels")});
  combo->setGeometry(300, 200, 120, 30);
  combo->show();
  QPointer<QLineEdit> answer;
  bed.painted->onPress = [&](const QString&) {
    auto* card = new QWidget;
    card->setMinimumSize(120, 60);
    answer = new QLineEdit(card);
    host->showPopover(card, bed.painted);
  };
  for (const bool hand : {false, true}) {
    SCOPED_TRACE(hand ? "the hand took over" : "the keys only");
    bed.painted->setFocus(Qt::TabFocusReason);
    bed.tab();
    ASSERT_EQ(bed.ring->ringedItem(), "b");
    bed.keys(Qt::Key_Return);
    ASSERT_TRUE(answer && answer->hasFocus());
    if (hand) QTest::mouseClick(answer, Qt::LeftButton);
    bed.keys(Qt::Key_Escape);
    EXPECT_EQ(host->overlayCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), bed.painted);
    EXPECT_EQ(bed.ring->ringed(), hand ? nullptr : bed.painted);
    EXPECT_EQ(bed.ring->ringedItem(), hand ? QString() : QStringLiteral("b"));
    if (hand) continue;
    bed.tab();
    EXPECT_EQ(bed.ring->ringedItem(), "c");

    combo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(bed.ring->ringed(), combo);
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), combo);
    EXPECT_EQ(bed.ring->ringed(), combo);
  }
}

// A scrolling list is all covered by what it scrolls: the ring goes round
// the list itself, as far as the panel around it lets it show.
TEST(KeyboardFocusRing, AScrollingListWearsTheRingRoundWhatShowsOfIt) {
  QWidget window;
  window.resize(400, 300);
  auto* panel = new QWidget(&window);
  panel->setGeometry(20, 20, 200, 150);
  auto* list = new QScrollArea(panel);
  list->setGeometry(10, 10, 180, 400);   // runs past the panel's bottom
  list->setFrameShape(QFrame::NoFrame);  // as the screens have them: no edge of its own shows
  auto* rows = new QWidget;
  rows->setMinimumSize(180, 800);
  list->setWidget(rows);
  auto* before = new QPushButton(QStringLiteral("Avant"), &window);
  before->setGeometry(250, 20, 80, 30);
  QWidget::setTabOrder(before, list);
  auto* ring = new KeyboardFocusRing(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  before->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(ring->ringed(), list);
  EXPECT_EQ(ring->ringFrame(), QRect(30, 30, 180, 140).adjusted(-kOut, -kOut, kOut, kOut));
}

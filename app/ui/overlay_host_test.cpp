#include "app/ui/overlay_host.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "app/ui/animation_tick.h"
#include "app/ui/toast_view.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

struct OverlayHostTest : ::testing::Test {
  OverlayHostTest() {
    window.resize(800, 600);
    anchor = new QWidget(&window);
    anchor->setGeometry(100, 100, 40, 20);
    window.show();
  }
  QWidget* content(QSize size = {200, 100}) {
    auto* w = new QWidget;
    w->setMinimumSize(size);
    return w;
  }
  QWidget window;
  QWidget* anchor;
  OverlayHost host{&window};
};

TEST_F(OverlayHostTest, PopoverClosesOnAClickOutside) {
  int dismissed = 0;
  QPointer<QWidget> c = content();
  host.showPopover(c, anchor, [&] { ++dismissed; });
  EXPECT_TRUE(host.isVisible());
  EXPECT_EQ(c->geometry(), QRect(20, 126, 200, 100));
  QWidget* outside = window.childAt(700, 500);  // the overlay's layer
  ASSERT_NE(outside, nullptr);
  QTest::mouseClick(outside, Qt::LeftButton, {}, outside->mapFrom(&window, QPoint(700, 500)));
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(host.overlayCount(), 0);
  EXPECT_FALSE(host.isVisible());
}

TEST_F(OverlayHostTest, ACardlessPopoverLeavesItsCardToTheContent) {
  // A content that paints nothing: what shows under it is the layer's card, or the window.
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::green);
  window.setPalette(palette);
  for (const bool cardless : {false, true}) {
    SCOPED_TRACE(cardless);
    QPointer<QWidget> c = content();
    if (cardless)
      host.showCardlessPopover(c, anchor);
    else
      host.showPopover(c, anchor);
    EXPECT_EQ(c->geometry(), QRect(20, 126, 200, 100));  // placed as any popover
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(120, 176) == QColor(Qt::green), cardless);
    host.closeAll();
  }
}

TEST(OverlayHost, APopoverSitsByItsAnchorWhenTheHostCoversPartOfTheWindow) {
  // The host covers the content below a 20-point bar, as under a menu bar.
  QWidget window;
  window.resize(800, 600);
  auto* content = new QWidget(&window);
  content->setGeometry(0, 20, 800, 580);
  auto* anchor = new QWidget(content);
  anchor->setGeometry(100, 100, 40, 20);
  OverlayHost host(content);
  window.show();
  auto* shown = new QWidget;
  shown->setMinimumSize(200, 100);
  host.showPopover(shown, anchor);
  // 6 below the anchor's bottom edge, in the host's coordinates.
  EXPECT_EQ(shown->mapTo(content, QPoint(0, 0)), QPoint(20, 126));
}

TEST_F(OverlayHostTest, EscapeClosesEveryKindAndAClickOutsideNoSheet) {
  int coverDismissed = 0, sheetDismissed = 0;
  auto* field = new QLineEdit;
  host.showCover(
      field, QColor(0, 0, 0, 71), [](const QRect&, const QSize& s) { return QRect(QPoint(10, 10), s); },
      [&] { ++coverDismissed; });
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(coverDismissed, 1);

  QWidget* sheet = content();
  auto* sheetField = new QLineEdit(sheet);
  host.showSheet(sheet, [&] { ++sheetDismissed; });
  QTest::mouseClick(window.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(sheetDismissed, 0);
  QTest::keyClicks(sheetField, QStringLiteral("Foyer"));
  QTest::keyClick(sheetField, Qt::Key_Escape);
  EXPECT_EQ(sheetDismissed, 1);
  EXPECT_EQ(host.overlayCount(), 0);
  host.close(sheet);  // closing again runs the action no more
  EXPECT_EQ(sheetDismissed, 1);
}

qreal opacityOf(const QWidget* widget) {
  const auto* effect =
      widget ? qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect()) : nullptr;
  return effect ? effect->opacity() : 1;
}

// A cover that fades comes in with its backdrop on the ease-out of its
// duration and goes the same way as a picture, the content gone at once;
// without motion it comes and goes in one frame. The tick runs only while
// something fades.
TEST_F(OverlayHostTest, AFadingCoverComesAndGoesOnItsCurveAndAtOnceWithoutMotion) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    DesktopMotion::overrideForTesting(motion);
    qint64 now = 0;
    AnimationTick tick([&now] { return now; });
    QWidget* card = content();
    int dismissed = 0;
    host.showCover(
        card, QColor(0, 0, 0, 71), [](const QRect&, const QSize& s) { return QRect(QPoint(10, 10), s); },
        [&] { ++dismissed; }, {&tick, 120});
    QWidget* layer = card->parentWidget();
    const auto fadingOut = [this] { return window.findChild<QLabel*>(QStringLiteral("overlay-fading-out")); };
    if (!motion) {
      EXPECT_EQ(layer->graphicsEffect(), nullptr);
      EXPECT_FALSE(tick.isRunning());
      host.close(card);
      EXPECT_EQ(dismissed, 1);
      EXPECT_EQ(fadingOut(), nullptr);
      continue;
    }
    EXPECT_EQ(opacityOf(layer), 0);
    EXPECT_TRUE(tick.isRunning());
    const struct {
      qint64 at;
      qreal opacity;  // ease-out: 1 − (1 − t)²
    } in[] = {{30, 0.4375}, {60, 0.75}, {90, 0.9375}};
    for (const auto& f : in) {
      now = f.at;
      tick.advance();
      EXPECT_NEAR(opacityOf(layer), f.opacity, 1e-9) << f.at;
    }
    now = 120;
    tick.advance();
    EXPECT_EQ(layer->graphicsEffect(), nullptr) << "whole, it draws as any overlay";
    EXPECT_FALSE(tick.isRunning());

    // Closed whole, a picture of it fades out at once; closed halfway
    // through coming in, from where it stood.
    for (const qint64 shownFor : {qint64(120), qint64(60)}) {
      if (shownFor != 120) {
        host.showCover(card = content(), QColor(0, 0, 0, 71), {}, {}, {&tick, 120});
        now += shownFor;
        tick.advance();
      }
      const qreal from = shownFor == 120 ? 1 : 0.75;
      host.close(card);
      EXPECT_EQ(host.overlayCount(), 0);
      QLabel* picture = fadingOut();
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->geometry(), window.rect());
      EXPECT_TRUE(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
      EXPECT_NEAR(opacityOf(picture), from, 1e-9);
      now += 60;
      tick.advance();
      EXPECT_NEAR(opacityOf(picture), from * 0.25, 1e-9);
      now += 60;
      tick.advance();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(fadingOut(), nullptr);
      EXPECT_FALSE(tick.isRunning());
    }
    EXPECT_EQ(dismissed, 1);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST_F(OverlayHostTest, TheKeyboardGoesBackWhereItWasNotToTheNextField) {
  // Two fields: the second one is next in the chain after the overlay's.
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  first->show();
  second->show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  struct Case {
    const char* name;
    QWidget* before;
  } cases[] = {{"a field had it", first}, {"nothing had it", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before)
      c.before->setFocus();
    else if (QWidget* w = window.focusWidget())
      w->clearFocus();
    auto* field = new QLineEdit;
    host.showSheet(field);
    EXPECT_EQ(window.focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(window.focusWidget(), c.before);
  }
}

// A control of an overlay that goes while it holds the keyboard (a form's
// button hiding as the form saves), or a Tab past the overlay's last
// field, hands the keyboard to the window under it: it comes back to the
// overlay, whose Escape still closes it. Once the overlay is closed, the
// keyboard goes back where it was.
TEST_F(OverlayHostTest, TheKeyboardStaysWithTheOverlayWhileItIsShown) {
  auto* behind = new QLineEdit(&window);
  behind->show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const struct {
    const char* name;
    std::function<void(QLineEdit* field)> leave;
  } cases[] = {
      {"the focused control hides", [](QLineEdit* field) { field->hide(); }},
      {"the focused control goes", [](QLineEdit* field) { delete field; }},
      {"Tab past the last field", [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Tab); }},
      {"the window's field asked for", [behind](QLineEdit*) { behind->setFocus(Qt::OtherFocusReason); }},
  };
  for (const auto& c : cases) {
    for (const bool sheet : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (sheet ? ", sheet" : ", popover"));
      behind->setFocus();
      auto* card = content();
      auto* field = new QLineEdit(card);
      bool closed = false;
      if (sheet)
        host.showSheet(card, [&] { closed = true; });
      else
        host.showPopover(card, anchor, [&] { closed = true; });
      ASSERT_EQ(window.focusWidget(), field);
      c.leave(field);
      QWidget* now = window.focusWidget();
      ASSERT_NE(now, nullptr);
      EXPECT_NE(now, behind);
      QTest::keyClick(now, Qt::Key_Escape);
      EXPECT_TRUE(closed);
      EXPECT_EQ(host.overlayCount(), 0);
      EXPECT_EQ(window.focusWidget(), behind);
    }
  }
}

TEST_F(OverlayHostTest, ToastLetsTheMouseThrough) {
  host.showToast(QStringLiteral("Invitation envoyée"));
  EXPECT_TRUE(host.isVisible());
  EXPECT_TRUE(host.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(host.toast()->text(), QStringLiteral("Invitation envoyée"));
  host.hideToast();
  EXPECT_FALSE(host.isVisible());
}

TEST_F(OverlayHostTest, TheFirstFieldOfTheContentTakesTheKeyboard) {
  // A title made before the field must not take the keys.
  auto* c = content();
  new QWidget(c);
  auto* field = new QLineEdit(c);
  host.showSheet(c);
  EXPECT_EQ(window.focusWidget(), field);
}

}  // namespace

namespace {

TEST_F(OverlayHostTest, AHoverPopoverLetsTheMouseThroughAndCoversNothing) {
  QSignalSpy covering(&host, &OverlayHost::coveringChanged);
  QPointer<QWidget> c = content();
  new QLineEdit(c);
  host.showHoverPopover(c, anchor);
  EXPECT_TRUE(host.isVisible());
  EXPECT_TRUE(host.isShowing(c));
  EXPECT_EQ(c->geometry(), QRect(20, 126, 200, 100));  // below the anchor
  EXPECT_EQ(host.overlayCount(), 0);
  EXPECT_FALSE(host.isCovering());
  EXPECT_TRUE(covering.isEmpty());
  // The anchor, and whatever lies under the popover, still get the mouse.
  EXPECT_EQ(window.childAt(110, 105), anchor);
  EXPECT_EQ(window.childAt(100, 150), nullptr);
  EXPECT_FALSE(c->findChild<QLineEdit*>()->hasFocus());
  host.close(c);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(c);
  EXPECT_FALSE(host.isVisible());
}

}  // namespace

namespace {

// A window as the app's: its own host, and a screen in it with a host of
// its own (the kingdom home's) that shows a form with a field and an opener.
struct TwoHostWindow {
  QWidget window;
  QWidget* screen;
  OverlayHost* inner;
  OverlayHost* outer;
  QLineEdit* field = nullptr;
  QPushButton* opener = nullptr;
  QWidget* form = nullptr;

  TwoHostWindow() {
    window.resize(800, 600);
    screen = new QWidget(&window);
    screen->setGeometry(window.rect());
    inner = new OverlayHost(screen);
    outer = new OverlayHost(&window);
    window.show();
    window.activateWindow();
  }
  void showForm(bool sheet) {
    form = new QWidget;
    form->setMinimumSize(300, 200);
    field = new QLineEdit(form);
    opener = new QPushButton(QStringLiteral("Choisir"), form);
    opener->move(0, 40);
    if (sheet)
      inner->showSheet(form);
    else
      inner->showPopover(form, screen);
  }
  void settle() { QCoreApplication::processEvents(); }
};

// What a form in an overlay opens over itself: a list in its own host or
// in the window's, a stock drop-down list, a stock menu, a dialog. Each
// takes the keyboard while it is open and gives it back to its opener once
// closed with Escape or a pick; the form stays open, its Escape still
// closing it. Nothing pulls the keyboard back and forth between the two
// hosts (which, before, recursed until the stack ran out).
TEST(OverlayHost, WhatAnOverlayOpensHoldsTheKeyboardAndGivesItBackToItsOpener) {
  enum class Close { escape, pick };
  struct Opened {
    QWidget* opener;  // what had the keyboard as it opened
    std::function<bool()> holdsKeyboard;
    std::function<void(Close)> close;
    std::function<bool()> closed;
  };
  using Open = std::function<Opened(TwoHostWindow&)>;
  const auto inHost = [](OverlayHost*(TwoHostWindow::*host)) {
    return [host](TwoHostWindow& w) -> Opened {
      auto* list = new QWidget;
      list->setMinimumSize(200, 100);
      auto* choice = new QLineEdit(list);
      OverlayHost* shownIn = w.*host;
      QObject::connect(choice, &QLineEdit::returnPressed, list, [shownIn, list] { shownIn->close(list); });
      shownIn->showPopover(list, w.opener);
      QPointer<QWidget> shown(list);
      return {w.opener, [choice] { return QApplication::focusWidget() == choice; },
              [choice](Close how) {
                QTest::keyClick(choice, how == Close::escape ? Qt::Key_Escape : Qt::Key_Return);
              },
              [shown, shownIn, list] { return !shown || !shownIn->isShowing(list); }};
    };
  };
  const Open stockList = [](TwoHostWindow& w) -> Opened {
    auto* combo = new QComboBox(w.form);
    combo->addItems({QStringLiteral("Agenda"), QStringLiteral("Rappels")});
    combo->move(0, 80);
    combo->show();
    combo->setFocus();
    combo->showPopup();
    QPointer<QComboBox> shown(combo);
    return {combo, [shown] { return shown && QApplication::focusWidget() == shown->view(); },
            [shown](Close how) {
              QTest::keyClick(shown->view(), Qt::Key_Down);
              QTest::keyClick(shown->view(), how == Close::escape ? Qt::Key_Escape : Qt::Key_Return);
            },
            [shown] { return !shown->view()->isVisible(); }};
  };
  const Open stockMenu = [](TwoHostWindow& w) -> Opened {
    auto* menu = new QMenu(w.opener);
    menu->addAction(QStringLiteral("Agenda"));
    menu->popup(w.opener->mapToGlobal(QPoint(0, w.opener->height())));
    return {w.opener, [menu] { return QApplication::activePopupWidget() == menu; },
            [menu](Close how) {
              if (how == Close::pick) QTest::keyClick(menu, Qt::Key_Down);
              QTest::keyClick(menu, how == Close::escape ? Qt::Key_Escape : Qt::Key_Return);
            },
            [menu] { return !menu->isVisible(); }};
  };
  const Open dialog = [](TwoHostWindow& w) -> Opened {
    auto* asked = new QDialog(&w.window);
    auto* answer = new QLineEdit(asked);
    asked->open();
    asked->activateWindow();
    QApplication::setActiveWindow(asked);
    answer->setFocus();
    return {w.opener, [answer] { return QApplication::focusWidget() == answer; },
            [asked, &w](Close how) {
              if (how == Close::escape)
                QTest::keyClick(asked, Qt::Key_Escape);
              else
                asked->accept();
              QApplication::setActiveWindow(&w.window);
            },
            [asked] { return !asked->isVisible(); }};
  };
  const struct {
    const char* name;
    Open open;
  } popUps[] = {
      {"a list in the form's host", inHost(&TwoHostWindow::inner)},
      {"a list in the window's host", inHost(&TwoHostWindow::outer)},
      {"a stock drop-down list", stockList},
      {"a stock menu", stockMenu},
      {"a dialog", dialog},
  };
  for (const auto& popUp : popUps) {
    for (const bool sheet : {false, true}) {
      for (const Close how : {Close::escape, Close::pick}) {
        SCOPED_TRACE(std::string(popUp.name) + (sheet ? " over a sheet" : " over a popover") +
                     (how == Close::escape ? ", Escape" : ", a pick"));
        TwoHostWindow w;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        w.showForm(sheet);
        ASSERT_EQ(QApplication::focusWidget(), w.field);
        w.opener->setFocus();
        Opened opened = popUp.open(w);
        w.settle();
        EXPECT_TRUE(opened.holdsKeyboard());
        opened.close(how);
        w.settle();
        EXPECT_TRUE(opened.closed());
        EXPECT_EQ(QApplication::focusWidget(), opened.opener);
        EXPECT_EQ(w.outer->overlayCount(), 0);
        ASSERT_EQ(w.inner->overlayCount(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(w.inner->overlayCount(), 0);
      }
    }
  }
}

}  // namespace

namespace {

// A popover that edits a field of what lies under it: the click that closes
// it still does what it was aimed at, through the window as a real click
// goes; on its own anchor it only closes it, and inside it, it stays. An
// ordinary popover keeps the click that closes it.
TEST(OverlayHostFieldPopover, TheClickThatClosesItStillActs) {
  QWidget window;
  window.resize(800, 600);
  auto* anchor = new QPushButton(QStringLiteral("Jour"), &window);
  anchor->setGeometry(100, 100, 60, 24);
  auto* save = new QPushButton(QStringLiteral("Enregistrer"), &window);
  save->setGeometry(500, 400, 120, 30);
  OverlayHost host(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy saved(save, &QPushButton::clicked);
  QSignalSpy anchorClicked(anchor, &QPushButton::clicked);
  int dismissed = 0;
  const auto click = [&](QPoint at) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const auto open = [&](bool field) {
    auto* c = new QWidget;
    c->setMinimumSize(200, 100);
    c->setAttribute(Qt::WA_NoMousePropagation);  // as a panel's own background does
    if (field)
      host.showFieldPopover(c, anchor, [&] { ++dismissed; });
    else
      host.showPopover(c, anchor, [&] { ++dismissed; });
    return c;
  };

  QWidget* shown = open(true);
  EXPECT_TRUE(host.isCovering());
  click(shown->geometry().center());  // inside: it stays
  EXPECT_TRUE(host.isShowing(shown));
  click(save->geometry().center());
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(host.overlayCount(), 0);
  EXPECT_EQ(saved.count(), 1);

  open(true);
  click(anchor->geometry().center());
  EXPECT_EQ(dismissed, 2);
  EXPECT_EQ(host.overlayCount(), 0);
  EXPECT_EQ(anchorClicked.count(), 0);

  // Over an ordinary popover too, the click reaches what it lands on.
  QWidget* under = open(false);
  auto* field = new QPushButton(QStringLiteral("Heure"), under);
  field->setGeometry(0, 60, 200, 40);
  auto* other = new QPushButton(QStringLiteral("Lieu"), under);
  other->setGeometry(0, 0, 200, 30);
  field->show();
  other->show();
  QSignalSpy otherClicked(other, &QPushButton::clicked);
  auto* c = new QWidget;
  c->setMinimumSize(80, 40);
  host.showFieldPopover(c, field, [&] { ++dismissed; });
  ASSERT_EQ(host.overlayCount(), 2);
  const QPoint onOther = other->mapTo(&window, other->rect().center());
  ASSERT_FALSE(c->geometry().contains(onOther));
  ASSERT_EQ(window.childAt(onOther), other);
  click(onOther);
  EXPECT_EQ(dismissed, 3);
  EXPECT_EQ(otherClicked.count(), 1);
  EXPECT_TRUE(host.isShowing(under));

  // An ordinary popover keeps the click that closes it.
  click(save->geometry().center());
  EXPECT_EQ(dismissed, 4);
  EXPECT_EQ(host.overlayCount(), 0);
  EXPECT_EQ(saved.count(), 1);
}

}  // namespace

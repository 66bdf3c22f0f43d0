#include "app/ui/keyboard_focus_ring.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QWidget>

#include "app/ui/overlay_host.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/panel_button.h"
#include "app/ui/theme.h"

namespace {

constexpr const char* kScreenWide = "kelvaraScreenWide";
constexpr const char* kRingArea = "kelvaraRingArea";

bool screenWide(const QWidget* widget) { return widget->property(kScreenWide).toBool(); }

// The pressable things a widget paints, in its order; none for a widget that paints none.
QList<PaintedItems::Item> pressables(QWidget* widget) {
  QList<PaintedItems::Item> kept;
  if (auto* painted = dynamic_cast<PaintedItems*>(widget)) {
    for (const PaintedItems::Item& item : painted->paintedItems())
      if (item.pressable && !item.rect.isEmpty()) kept.append(item);
  }
  return kept;
}

// What shows of a widget, in its own coordinates. A scrolling list is all
// covered by what it scrolls, which shows for it: its rectangle as far as
// the widgets around it let it show.
QRectF shownArea(const QWidget* widget) {
  if (!qobject_cast<const QAbstractScrollArea*>(widget)) return widget->visibleRegion().boundingRect();
  QRect shown = widget->rect();
  for (const QWidget* inside = widget; !inside->isWindow() && inside->parentWidget();
       inside = inside->parentWidget()) {
    const QWidget* around = inside->parentWidget();
    shown &= QRect(widget->mapFrom(around, QPoint(0, 0)), around->size());
  }
  return shown;
}

}  // namespace

// The ring itself: over everything of the window, letting the mouse through.
class KeyboardFocusRing::Ring : public QWidget {
 public:
  explicit Ring(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("keyboard-focus-ring"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The accent ring on a halo of the window's base colour, so that it
    // stands out on a busy map as on a plain panel.
    constexpr qreal halo = kRingWidth + 3;
    const QRectF outer = QRectF(rect()).adjusted(halo / 2, halo / 2, -halo / 2, -halo / 2);
    QPainterPath path;
    path.addRoundedRect(outer, kRadius, kRadius);
    QColor base = Theme::color(Theme::base, this);
    base.setAlphaF(0.85f);
    p.setPen(QPen(base, halo));
    p.drawPath(path);
    p.setPen(QPen(Theme::color(Theme::primaryBright, this), kRingWidth));
    p.drawPath(path);
  }
};

KeyboardFocusRing::KeyboardFocusRing(QWidget* root) : QObject(root), root_(root) {
  qApp->installEventFilter(this);
}

KeyboardFocusRing::~KeyboardFocusRing() {
  if (view_) delete view_.data();
}

void KeyboardFocusRing::markScreenWide(QWidget* widget) { widget->setProperty(kScreenWide, true); }

void KeyboardFocusRing::setRingArea(QWidget* widget, const QRect& area) {
  widget->setProperty(kRingArea, area);
}

QRect KeyboardFocusRing::ringFrame() const {
  return view_ && view_->isVisible() ? view_->geometry() : QRect();
}

bool KeyboardFocusRing::inScope(const QWidget* widget) const {
  if (!widget || widget->window() != root_->window()) return false;
  if (widget == root_ || root_->isAncestorOf(widget)) return true;
  const OverlayHost* host = root_->window()->findChild<OverlayHost*>();
  return host && host->isAncestorOf(widget);
}

void KeyboardFocusRing::ring(QWidget* widget, QString item) {
  ringed_ = widget;
  item_ = std::move(item);
  place();
}

void KeyboardFocusRing::keepAway() {
  awayFrom_ = ringed_;
  awayItem_ = item_;
}

void KeyboardFocusRing::unring() {
  ringed_ = nullptr;
  item_.clear();
  if (view_) view_->hide();
}

void KeyboardFocusRing::place() {
  if (!ringed_ || !ringed_->isVisible()) {
    unring();
    return;
  }
  // The ring goes round what shows of the element, the thing it paints or
  // the whole of it.
  QRectF shown = shownArea(ringed_);
  if (!item_.isEmpty()) {
    const QList<PaintedItems::Item> items = pressables(ringed_);
    const auto found = std::find_if(items.cbegin(), items.cend(),
                                    [&](const PaintedItems::Item& made) { return made.key == item_; });
    if (found == items.cend()) {
      unring();
      return;
    }
    shown = shown.intersected(found->rect);
  } else if (const QVariant area = ringed_->property(kRingArea); area.isValid()) {
    shown = shown.intersected(area.toRect());
  }
  if (shown.isEmpty()) {
    if (view_) view_->hide();
    return;
  }
  QWidget* window = ringed_->window();
  if (!view_ || view_->parentWidget() != window) {
    if (view_) delete view_.data();
    view_ = new Ring(window);
  }
  const QRect frame = shown.toAlignedRect().adjusted(-kRingOutset, -kRingOutset, kRingOutset, kRingOutset);
  view_->setGeometry(QRect(ringed_->mapTo(window, frame.topLeft()), frame.size()));
  view_->show();
  view_->raise();
  view_->update();
}

bool KeyboardFocusRing::stepPainted(bool forward) {
  const QList<PaintedItems::Item> items = pressables(ringed_);
  qsizetype at = -1;
  for (qsizetype i = 0; i < items.size(); ++i)
    if (items.at(i).key == item_) at = i;
  const qsizetype next = at + (forward ? 1 : -1);
  if (at < 0 || next < 0 || next >= items.size()) return false;
  ring(ringed_, items.at(next).key);
  return true;
}

bool KeyboardFocusRing::press(QWidget* widget) {
  if (widget == ringed_ && !item_.isEmpty()) {
    if (auto* painted = dynamic_cast<PaintedItems*>(widget)) painted->pressPainted(item_);
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->isEnabled()) button->click();
    return true;
  }
  if (widget != ringed_) return false;
  // Any other element: a left click at its middle, as the hand would give.
  const QPointF middle = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(middle);
  QPointer<QWidget> target(widget);
  const QScopedValueRollback<bool> own(pressing_, true);
  QMouseEvent down(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &down);
  if (!target) return true;
  QMouseEvent up(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &up);
  // The click may have moved the keyboard elsewhere; the ring stays with it.
  if (target && target == ringed_) place();
  return true;
}

bool KeyboardFocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Paint:
      break;
    default:
      return false;
  }
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn: {
      if (!inScope(widget)) return false;
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
        if (reason == Qt::PopupFocusReason && widget == awayFrom_ && !ringed_) {
          // Back from a pop-up the keyboard's element opened: the ring comes
          // back with it, on the same thing, so that Tab goes on from there.
          const QString item = awayItem_;
          awayFrom_ = nullptr;
          ring(widget, item);
          return false;
        }
        if (widget != ringed_) {
          if (reason == Qt::PopupFocusReason) keepAway();
          unring();
        }
        return false;
      }
      awayFrom_ = nullptr;
      const QList<PaintedItems::Item> items = pressables(widget);
      if (!items.isEmpty())
        ring(widget, reason == Qt::TabFocusReason ? items.first().key : items.last().key);
      else if (screenWide(widget) || qobject_cast<PanelButton*>(widget))
        unring();  // a screen needs no ring; a panel button draws its own
      else
        ring(widget, {});
      return false;
    }
    case QEvent::FocusOut:
      if (widget == ringed_ && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // A stock pop-up window (a drop-down's list) takes the keyboard from it.
        if (QApplication::activePopupWidget()) keepAway();
        unring();
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The hand takes over: the ring is the keyboard's.
      if (!pressing_) awayFrom_ = nullptr;
      if (!pressing_ && ringed_ && widget->window() == ringed_->window()) unring();
      return false;
    case QEvent::KeyPress:
      break;
    default:
      if (widget == ringed_) {
        if (event->type() == QEvent::Hide)
          unring();
        else
          place();
      }
      return false;
  }
  // A key, as the widget with the keyboard receives it first.
  if (widget != QApplication::focusWidget() || !inScope(widget)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (modifiers != Qt::NoModifier) return false;
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
      if (widget == ringed_ && !item_.isEmpty()) return stepPainted(forward);
      // A painted screen the keyboard came to by a click: Tab walks it from its first thing.
      const QList<PaintedItems::Item> items = pressables(widget);
      if (items.isEmpty()) return false;
      ring(widget, forward ? items.first().key : items.last().key);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (key->modifiers() & Qt::ShiftModifier) return false;
      // A field types them; a screen has its own use for them.
      if (widget->testAttribute(Qt::WA_InputMethodEnabled)) return false;
      if (screenWide(widget) && !(widget == ringed_ && !item_.isEmpty())) return false;
      return press(widget);
    default:
      return false;
  }
}

/*
 * Hangs a sliding box under an anchor widget, inside the anchor's window. setOpen() picks the
 * parent and starts the slide; the box's moves then drive follow(), which places the layer and
 * finally hides it. Event filters on the anchor and the parent keep the place right.
 */
#include "app/ui/drop_down_layer.h"

#include <QEvent>

#include "app/ui/overlay_host.h"
#include "app/ui/slide_in_box.h"

DropDownLayer::DropDownLayer(QWidget* anchor, QWidget* content, const Spring& spring)
    : QWidget(nullptr), anchor_(anchor), box_(new SlideInBox(content, spring, this)) {
  setObjectName(QStringLiteral("drop-down"));
  setFocusPolicy(Qt::NoFocus);
  connect(box_, &SlideInBox::moved, this, &DropDownLayer::follow);
  anchor->installEventFilter(this);
  hide();
}

void DropDownLayer::setAnimationTick(AnimationTick* tick) { box_->setAnimationTick(tick); }

qreal DropDownLayer::presence() const { return box_->presence(); }

void DropDownLayer::setOpen(bool open) {
  // Opening under a hidden or destroyed anchor counts as closing.
  open_ = open && anchor_ && anchor_->isVisible();
  if (!open_) {
    // Without an anchor to hang from it goes at once.
    box_->setShown(false, anchor_ && anchor_->isVisible());
    return;
  }
  // Beside the overlay host, just under it, when the window has one.
  QWidget* window = anchor_->window();
  OverlayHost* host = window->findChild<OverlayHost*>();
  QWidget* layer = host && host->parentWidget() ? host->parentWidget() : window;
  if (parentWidget() != layer) {
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    setParent(layer);
    layer->installEventFilter(this);
  }
  // Must follow setParent(), which hides the widget.
  show();
  box_->setShown(true);
  reposition();
  raise();
  // raise() put the layer above the host too, so it is moved back beneath.
  if (host && host->isVisible()) stackUnder(host);
}

void DropDownLayer::follow() {
  // Gone once the box is: it takes no click on its way out either.
  if (!box_->isShown() && box_->isHidden()) {
    hide();
    return;
  }
  // While sliding out, clicks pass through to what lies below.
  setAttribute(Qt::WA_TransparentForMouseEvents, !box_->isShown());
  reposition();
}

void DropDownLayer::reposition() {
  if (!anchor_ || !parentWidget()) return;
  const QSize size = box_->sizeHint();
  box_->setGeometry(QRect(QPoint(0, 0), size));
  const QPoint below = anchor_->mapTo(parentWidget(), QPoint(0, anchor_->height() + gap));
  setGeometry(QRect(below, size));
}

bool DropDownLayer::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (isVisible() && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::LayoutRequest))
    reposition();
  // A hidden anchor closes the layer without a slide.
  if (watched == anchor_ && type == QEvent::Hide) {
    open_ = false;
    box_->setShown(false, false);
  }
  return QWidget::eventFilter(watched, event);
}

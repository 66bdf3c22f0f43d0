#include "app/ui/drop_down_layer.h"

#include <QEvent>

#include "app/ui/overlay_host.h"

DropDownLayer::DropDownLayer(QWidget* anchor, QWidget* content)
    : QWidget(nullptr), anchor_(anchor), content_(content) {
  setObjectName(QStringLiteral("drop-down"));
  setFocusPolicy(Qt::NoFocus);
  content_->setParent(this);
  content_->installEventFilter(this);
  anchor->installEventFilter(this);
  hide();
}

void DropDownLayer::setOpen(bool open) {
  open_ = open && anchor_ && anchor_->isVisible();
  if (!open_) {
    hide();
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
  reposition();
  show();
  raise();
  if (host && host->isVisible()) stackUnder(host);
}

void DropDownLayer::reposition() {
  if (!anchor_ || !parentWidget()) return;
  const QSize size = content_->sizeHint();
  content_->setGeometry(QRect(QPoint(0, 0), size));
  const QPoint below = anchor_->mapTo(parentWidget(), QPoint(0, anchor_->height() + gap));
  setGeometry(QRect(below, size));
}

bool DropDownLayer::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (open_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::LayoutRequest))
    reposition();
  if (watched == anchor_ && type == QEvent::Hide) hide();
  return QWidget::eventFilter(watched, event);
}

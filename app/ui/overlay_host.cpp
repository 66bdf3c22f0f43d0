#include "app/ui/overlay_host.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/eased_value.h"
#include "app/ui/overlay_placement.h"
#include "app/ui/theme.h"
#include "app/ui/toast_view.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

constexpr int kToastBottom = 24;

enum class LayerKind { popover, hover, sheet, cover };

// One overlay: a full-window layer that paints the backdrop (and the card of
// popovers and sheets) and holds the content.
class OverlayLayer : public QWidget {
 public:
  OverlayLayer(OverlayHost* host, LayerKind kind, QWidget* content, std::function<void()> onDismiss)
      : QWidget(host), kind_(kind), content_(content), onDismiss_(std::move(onDismiss)) {
    setObjectName(QStringLiteral("overlay-layer"));
    content_->setParent(this);
    content_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
  }

  QWidget* content() const { return content_; }
  LayerKind kind() const { return kind_; }

  std::function<QRect(const QRect&, const QSize&)> place;
  std::function<void()> afterClose;
  QColor backdrop;
  // A sheet that a click outside it dismisses too.
  bool outsideClickCloses = false;
  QPointer<QWidget> anchor;
  // A popover beside its anchor rather than below it.
  bool beside = false;
  // A popover whose content draws its own card.
  bool cardless = false;
  std::function<void()> afterLayout;
  // Where the keyboard was before the overlay took it: it goes back there,
  // not to whatever comes next in the window's focus chain.
  QPointer<QWidget> focusBefore;

  // Fades the layer in, backdrop and all; the effect goes once it is whole.
  void fadeIn(const CoverFade& fade) {
    fade_ = fade;
    if (!fade.tick) return;
    auto* opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(0);
    setGraphicsEffect(opacity);
    shown_ = new EasedValue(fade.tick, fade.durationMs, fade.curve, 0, this);
    connect(shown_, &EasedValue::moved, this, [this, opacity] {
      if (shown_->moving()) {
        opacity->setOpacity(shown_->value());
      } else {
        setGraphicsEffect(nullptr);
      }
    });
    shown_->moveTo(1);
  }

  void relayout() {
    setGeometry(parentWidget()->rect());
    if (!content_) return;
    const QSize hint =
        content_->sizeHint().expandedTo(content_->minimumSizeHint()).expandedTo(content_->minimumSize());
    QRect frame;
    switch (kind_) {
      case LayerKind::popover:
      case LayerKind::hover: {
        QRect anchorRect(rect().center(), QSize(0, 0));
        // In the layer's own coordinates: the host may cover a part of the
        // window only (below its menu bar).
        if (anchor)
          anchorRect =
              QRect(anchor->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0)), anchor->size());
        frame = beside ? OverlayPlacement::popoverBeside(anchorRect, hint, rect())
                       : OverlayPlacement::popover(anchorRect, hint, rect());
        break;
      }
      case LayerKind::sheet:
        frame = OverlayPlacement::centred(hint, rect());
        break;
      case LayerKind::cover:
        frame = place ? place(rect(), hint) : OverlayPlacement::centred(hint, rect());
        break;
    }
    content_->setGeometry(frame);
    // A field popover takes the mouse on its card and shadow alone.
    if (passesClicks_) setMask(QRegion(frame.adjusted(-6, -3, 6, 9)));
    update();
    if (afterLayout) afterLayout();
  }

  // Lets the clicks outside it reach what they land on, closing it first.
  void passClicks() {
    passesClicks_ = true;
    qApp->installEventFilter(this);
  }
  bool passesClicks() const { return passesClicks_; }

  // For a screen going with what it showed: neither its dismiss action nor
  // the keyboard reaches into it (it may be part of a widget being deleted).
  void finishLeaving() {
    onDismiss_ = nullptr;
    focusBefore = nullptr;
    finish();
  }
  // Closing: the keyboard leaving it now goes where the layer sends it.
  bool closing() const { return closing_; }

  // Runs the dismiss action once, whoever closes the overlay.
  void finish() {
    closing_ = true;
    if (passesClicks_) qApp->removeEventFilter(this);
    auto action = std::move(onDismiss_);
    onDismiss_ = nullptr;
    fadeOut();
    if (content_) content_->deleteLater();
    // Before hiding: a hidden focus widget would hand the keyboard on to the
    // next one in the chain. With nowhere to go back to, nothing keeps it.
    if (focusBefore && focusBefore->isVisible() && focusBefore->isEnabled() && !isAncestorOf(focusBefore))
      focusBefore->setFocus(Qt::PopupFocusReason);
    else if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused))
      focused->clearFocus();
    hide();
    deleteLater();
    if (afterClose) afterClose();
    if (action) action();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind_ == LayerKind::sheet) p.fillRect(rect(), QColor(0, 0, 0, 46));
    if (kind_ == LayerKind::cover && backdrop.isValid()) p.fillRect(rect(), backdrop);
    if (kind_ == LayerKind::cover || cardless || !content_) return;
    const qreal radius = kind_ == LayerKind::sheet ? 14 : 10;
    const QRectF card = QRectF(content_->geometry());
    // A soft shadow: a few widening, fading outlines.
    for (int i = 1; i <= 6; ++i) {
      QPainterPath shadow;
      shadow.addRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), radius + i, radius + i);
      p.fillPath(shadow, QColor(0, 0, 0, 10));
    }
    QPainterPath path;
    path.addRoundedRect(card, radius, radius);
    p.fillPath(path, Theme::color(kind_ == LayerKind::sheet ? Theme::raised : Theme::cardElevated, this));
    p.setPen(QPen(Theme::color(Theme::border, this), 1));
    p.drawPath(path);
  }

  void mousePressEvent(QMouseEvent* event) override {
    // Only presses outside the content reach the layer.
    if ((kind_ != LayerKind::sheet && kind_ != LayerKind::hover) || outsideClickCloses) {
      event->accept();
      finish();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      event->accept();
      finish();
      return;
    }
    QWidget::keyPressEvent(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) relayout();
    if (passesClicks_ && !closing_) {
      const QEvent::Type type = event->type();
      auto* widget = qobject_cast<QWidget*>(watched);
      // A press or a turn of the wheel elsewhere in the window closes it (the
      // place it was shown for may scroll away); only a press on its anchor
      // stops there, which would otherwise open it again.
      if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::Wheel) &&
          widget && widget->window() == window() && widget != this && !isAncestorOf(widget)) {
        const bool onAnchor = anchor && (widget == anchor || anchor->isAncestorOf(widget));
        finish();
        return onAnchor && type != QEvent::Wheel;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  // What the layer showed, as a picture over where it stood that fades out
  // from where the fade in had come to. It takes no click.
  void fadeOut() {
    if (!fade_.tick || !DesktopMotion::animationsEnabled() || !isVisible()) return;
    QWidget* under = parentWidget()->parentWidget();
    if (!under) return;
    const qreal from = shown_ ? shown_->value() : 1;
    setGraphicsEffect(nullptr);
    auto* picture = new QLabel(under);
    picture->setObjectName(QStringLiteral("overlay-fading-out"));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setPixmap(grab());
    picture->setGeometry(QRect(parentWidget()->mapTo(under, pos()), size()));
    auto* opacity = new QGraphicsOpacityEffect(picture);
    opacity->setOpacity(from);
    picture->setGraphicsEffect(opacity);
    picture->show();
    picture->raise();
    auto* going = new EasedValue(fade_.tick, fade_.durationMs, fade_.curve, from, picture);
    connect(going, &EasedValue::moved, picture, [picture, opacity, going] {
      opacity->setOpacity(going->value());
      if (!going->moving()) picture->deleteLater();
    });
    going->moveTo(0);
  }

  LayerKind kind_;
  bool passesClicks_ = false;
  QPointer<QWidget> content_;
  std::function<void()> onDismiss_;
  bool closing_ = false;
  CoverFade fade_;
  EasedValue* shown_ = nullptr;
};

// A layer the mouse goes through: a hover popover.
bool isPassive(const QObject* child) {
  const auto* layer = dynamic_cast<const OverlayLayer*>(child);
  return layer && layer->kind() == LayerKind::hover;
}

// Set while a host hands the keyboard back to its overlay (every host
// lives on the interface thread).
bool handingBack = false;

// Inside a popover, sheet or cover of any host.
bool inAnOverlay(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (const auto* layer = dynamic_cast<const OverlayLayer*>(w); layer && !isPassive(layer)) return true;
  }
  return false;
}

OverlayLayer* layerOf(const OverlayHost* host, const QWidget* content) {
  for (QObject* child : host->children()) {
    auto* layer = dynamic_cast<OverlayLayer*>(child);
    if (layer && layer->content() == content && !layer->isHidden()) return layer;
  }
  return nullptr;
}

}  // namespace

OverlayHost* OverlayHost::handOver(OverlayHost* current, OverlayHost* window, const QWidget* screen) {
  if (!window || window == current) return current;
  if (current && screen->isAncestorOf(current)) {
    current->closeAll();
    delete current;
  }
  return window;
}

OverlayHost::OverlayHost(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("overlay-host"));
  window->installEventFilter(this);
  setGeometry(window->rect());
  hide();
  connect(qApp, &QApplication::focusChanged, this, &OverlayHost::keepKeyboard);
}

void OverlayHost::keepKeyboard(QWidget* old, QWidget* now) {
  // Only the keyboard leaving an overlay for the window under it, or for
  // nowhere: a control of the overlay that hid itself (a form closing on its
  // save) hands it to whatever comes next in the window, where Escape and
  // the keys of the overlay would be lost. The keyboard going to an overlay
  // of another host of the window (a list a popover here opened, shown in
  // the window's host) is where it was sent: that overlay gives it back as
  // it closes. Taking it back would start the two hosts pulling it from
  // each other, each move answering the other's.
  if (handingBack || !old || !isAncestorOf(old)) return;
  if (now && (isAncestorOf(now) || now->window() != window() || inAnOverlay(now))) return;
  if (!now && QApplication::activeWindow() != window()) return;
  OverlayLayer* top = nullptr;
  for (QObject* child : children()) {
    auto* layer = dynamic_cast<OverlayLayer*>(child);
    if (layer && !layer->isHidden() && !isPassive(layer) && !layer->closing()) top = layer;
  }
  if (!top) return;
  // One move per change seen: whatever answers this one, no host answers it back.
  handingBack = true;
  top->setFocus(Qt::OtherFocusReason);
  handingBack = false;
}

void OverlayHost::addLayer(QWidget* layer) {
  setGeometry(parentWidget()->rect());
  show();
  raise();
  static_cast<OverlayLayer*>(layer)->relayout();
  layer->show();
  layer->raise();
  if (toast_) toast_->raise();
  QWidget* content = static_cast<OverlayLayer*>(layer)->content();
  static_cast<OverlayLayer*>(layer)->afterClose = [this] { syncVisibility(); };
  static_cast<OverlayLayer*>(layer)->afterLayout = [this] { syncMask(); };
  // The keyboard goes back where it was; an overlay opened over another one
  // gives it back to that one.
  QWidget* before = window()->focusWidget();
  static_cast<OverlayLayer*>(layer)->focusBefore = before;
  syncVisibility();
  // The content takes the keyboard (its first field, else the layer for Escape).
  const auto inContent = [content](QWidget* w) { return w == content || content->isAncestorOf(w); };
  QWidget* first = content;
  while (first && inContent(first) && !(first->focusPolicy() & Qt::TabFocus)) {
    first = first->nextInFocusChain();
    if (first == content) break;
  }
  if (first && inContent(first) && (first->focusPolicy() & Qt::TabFocus)) {
    first->setFocus(Qt::PopupFocusReason);
  } else {
    layer->setFocus(Qt::PopupFocusReason);
  }
}

void OverlayHost::showPopover(QWidget* content, QWidget* anchor, std::function<void()> onDismiss) {
  auto* layer = new OverlayLayer(this, LayerKind::popover, content, std::move(onDismiss));
  layer->anchor = anchor;
  addLayer(layer);
}

void OverlayHost::showFieldPopover(QWidget* content, QWidget* anchor, std::function<void()> onDismiss) {
  auto* layer = new OverlayLayer(this, LayerKind::popover, content, std::move(onDismiss));
  layer->anchor = anchor;
  layer->passClicks();
  addLayer(layer);
}

void OverlayHost::showCardlessPopover(QWidget* content, QWidget* anchor, std::function<void()> onDismiss) {
  auto* layer = new OverlayLayer(this, LayerKind::popover, content, std::move(onDismiss));
  layer->anchor = anchor;
  layer->cardless = true;
  addLayer(layer);
}

void OverlayHost::showPopoverBeside(QWidget* content, QWidget* anchor, std::function<void()> onDismiss) {
  auto* layer = new OverlayLayer(this, LayerKind::popover, content, std::move(onDismiss));
  layer->anchor = anchor;
  layer->beside = true;
  addLayer(layer);
}

void OverlayHost::showHoverPopover(QWidget* content, QWidget* anchor) {
  auto* layer = new OverlayLayer(this, LayerKind::hover, content, {});
  layer->anchor = anchor;
  layer->setFocusPolicy(Qt::NoFocus);
  layer->setAttribute(Qt::WA_TransparentForMouseEvents);
  content->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* child : content->findChildren<QWidget*>())
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(parentWidget()->rect());
  show();
  raise();
  layer->relayout();
  layer->show();
  layer->raise();
  if (toast_) toast_->raise();
  layer->afterClose = [this] { syncVisibility(); };
  layer->afterLayout = [this] { syncMask(); };
  syncVisibility();
}

void OverlayHost::showSheet(QWidget* content, std::function<void()> onDismiss) {
  addLayer(new OverlayLayer(this, LayerKind::sheet, content, std::move(onDismiss)));
}

void OverlayHost::showQuestion(QWidget* content, std::function<void()> onDismiss) {
  auto* layer = new OverlayLayer(this, LayerKind::sheet, content, std::move(onDismiss));
  layer->outsideClickCloses = true;
  addLayer(layer);
}

void OverlayHost::showCover(QWidget* content, QColor backdrop,
                            std::function<QRect(const QRect&, const QSize&)> place,
                            std::function<void()> onDismiss, CoverFade fade) {
  auto* layer = new OverlayLayer(this, LayerKind::cover, content, std::move(onDismiss));
  layer->backdrop = backdrop;
  layer->place = std::move(place);
  addLayer(layer);
  layer->fadeIn(fade);
}

void OverlayHost::moveAnchor(QWidget* content, QWidget* anchor) {
  if (OverlayLayer* layer = layerOf(this, content)) layer->anchor = anchor;
}

void OverlayHost::close(QWidget* content) {
  if (OverlayLayer* layer = layerOf(this, content)) layer->finish();
}

void OverlayHost::closeLeaving(QWidget* content) {
  if (OverlayLayer* layer = layerOf(this, content)) layer->finishLeaving();
}

void OverlayHost::closeAll() {
  for (QObject* child : children()) {
    if (auto* layer = dynamic_cast<OverlayLayer*>(child); layer && !layer->isHidden()) layer->finish();
  }
}

bool OverlayHost::isShowing(const QWidget* content) const { return layerOf(this, content) != nullptr; }

int OverlayHost::overlayCount() const {
  int n = 0;
  for (QObject* child : children()) {
    if (auto* layer = dynamic_cast<OverlayLayer*>(child); layer && !layer->isHidden() && !isPassive(layer))
      ++n;
  }
  return n;
}

void OverlayHost::showToast(const QString& text, bool isError) {
  if (!toast_) toast_ = new ToastView(this);
  toast_->setMessage(text, isError);
  toast_->setGeometry(OverlayPlacement::bottomCentred(toast_->sizeHint(), rect(), kToastBottom));
  setGeometry(parentWidget()->rect());
  toast_->show();
  toast_->raise();
  syncVisibility();
  raise();
}

void OverlayHost::hideToast() {
  if (toast_) toast_->hide();
  syncVisibility();
}

void OverlayHost::syncVisibility() {
  const int count = overlayCount();
  bool hovering = false;
  for (QObject* child : children()) {
    if (auto* layer = dynamic_cast<OverlayLayer*>(child); layer && !layer->isHidden() && isPassive(layer))
      hovering = true;
  }
  const bool any = count > 0 || hovering || (toast_ && !toast_->isHidden());
  setVisible(any);
  // With only a toast shown, the window underneath keeps the mouse.
  setAttribute(Qt::WA_TransparentForMouseEvents, count == 0);
  syncMask();
  if ((count > 0) != covering_) {
    covering_ = count > 0;
    emit coveringChanged(covering_);
  }
}

void OverlayHost::syncMask() {
  QRegion taken;
  QRegion painted;
  for (QObject* child : children()) {
    auto* layer = dynamic_cast<OverlayLayer*>(child);
    if (!layer || layer->isHidden()) continue;
    if (isPassive(layer)) {
      if (layer->content()) painted += layer->content()->geometry();
    } else if (layer->passesClicks()) {
      taken += layer->mask();
    } else {
      clearMask();
      return;
    }
  }
  if (taken.isEmpty()) {
    clearMask();
    return;
  }
  if (toast_ && !toast_->isHidden()) painted += toast_->geometry();
  setMask(taken + painted);
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    for (QObject* child : children()) {
      if (auto* layer = dynamic_cast<OverlayLayer*>(child)) layer->relayout();
    }
    if (toast_)
      toast_->setGeometry(OverlayPlacement::bottomCentred(toast_->sizeHint(), rect(), kToastBottom));
    syncMask();
  }
  return QWidget::eventFilter(watched, event);
}

#include "calendar/forge/forge_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "calendar/forge/forge_hud_model.h"
#include "calendar/forge/forge_hud_view.h"

ForgePanel::ForgePanel(QuestStore& store, LocationService& location, std::function<void(ForgePanel*)> close)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      close_(std::move(close)) {
  setObjectName(QStringLiteral("forge-panel"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_DeleteOnClose);
  hud_ = new ForgeHudView(
      store, location, [this] { close_(this); }, this);
  setFixedSize(hud_->size());
}

void ForgePanel::keyPressEvent(QKeyEvent* event) {
  // Escape reaches the panel once the field has given up the keyboard.
  if (event->key() == Qt::Key_Escape) {
    close_(this);
    return;
  }
  QWidget::keyPressEvent(event);
}

void ForgePanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // Only a panel that had the keyboard closes on losing it: showing one does
  // not count as a click elsewhere.
  if (isActiveWindow()) {
    wasActive_ = true;
  } else if (wasActive_) {
    close_(this);
  }
}

// The place search ends with the panel.
void ForgePanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  hud_->model().places().reset();
}

void ForgePanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_ = event->globalPosition().toPoint() - pos();
  QWidget::mousePressEvent(event);
}

void ForgePanel::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_) move(event->globalPosition().toPoint() - *dragFrom_);
  QWidget::mouseMoveEvent(event);
}

void ForgePanel::mouseReleaseEvent(QMouseEvent* event) {
  dragFrom_.reset();
  QWidget::mouseReleaseEvent(event);
}

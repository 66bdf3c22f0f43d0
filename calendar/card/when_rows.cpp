/*
 * Cross-fades between a picture of the old rows and the live rows while easing the reported height
 * from one to the other. A caller steps swapFrom with a growing progress; each step sets both
 * opacities, lays the children out and asks the parent layout to measure again through
 * heightForWidth. Whether before_ exists is what marks a swap as under way.
 */
#include "calendar/card/when_rows.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cmath>

WhenRows::WhenRows(QWidget* parent) : QWidget(parent), rows_(new QWidget(this)) {
  setObjectName(QStringLiteral("questCard.when"));
}

int WhenRows::heightForWidth(int width) const {
  const int natural = rowsHeight(width);
  // Linear between the two heights: from 100 to a natural 60 at progress 0.25 gives 90. Without a
  // picture the natural height is returned directly.
  return before_ ? int(std::lround(fromHeight_ + (natural - fromHeight_) * progress_)) : natural;
}

QSize WhenRows::sizeHint() const {
  const int width = this->width() > 0 ? this->width() : rows_->sizeHint().width();
  return {rows_->sizeHint().width(), heightForWidth(width)};
}

// A zero minimum height lets the layout squeeze the room below the rows' own height.
QSize WhenRows::minimumSizeHint() const { return {rows_->minimumSizeHint().width(), 0}; }

void WhenRows::swapFrom(const QPixmap& picture, int height, qreal progress) {
  progress_ = std::clamp<qreal>(progress, 0, 1);
  fromHeight_ = height;
  // Deleting the label takes its opacity effect along, and passing null deletes the one on the
  // rows, so finished rows paint directly again.
  if (progress_ >= 1) {
    delete before_;
    before_ = nullptr;
    rows_->setGraphicsEffect(nullptr);
  } else {
    // The picture is read only when the label is created; later steps of the same swap change just
    // the opacities and heights.
    if (!before_) {
      before_ = new QLabel(this);
      before_->setObjectName(QStringLiteral("questCard.whenBefore"));
      before_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      before_->setAttribute(Qt::WA_TransparentForMouseEvents);
      before_->setGraphicsEffect(new QGraphicsOpacityEffect(before_));
      before_->setPixmap(picture);
      before_->show();
    }
    static_cast<QGraphicsOpacityEffect*>(before_->graphicsEffect())->setOpacity(1 - progress_);
    auto* fading = qobject_cast<QGraphicsOpacityEffect*>(rows_->graphicsEffect());
    if (!fading) rows_->setGraphicsEffect(fading = new QGraphicsOpacityEffect(rows_));
    fading->setOpacity(progress_);
  }
  place();
  updateGeometry();
}

void WhenRows::resizeEvent(QResizeEvent*) { place(); }

bool WhenRows::event(QEvent* event) {
  // The rows sit in no layout of this widget, so a change in their size hint arrives here as a
  // request and has to be passed upwards by hand.
  if (event->type() == QEvent::LayoutRequest) {
    place();
    updateGeometry();
  }
  return QWidget::event(event);
}

int WhenRows::rowsHeight(int width) const {
  return rows_->hasHeightForWidth() ? rows_->heightForWidth(width) : rows_->sizeHint().height();
}

void WhenRows::place() {
  // The rows get their full height even when this widget is shorter; the overflow is clipped, not
  // squashed.
  rows_->setGeometry(0, 0, width(), rowsHeight(width()));
  if (before_) {
    before_->setGeometry(rect());
    before_->raise();
  }
}

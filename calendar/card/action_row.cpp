/*
 * Places two widgets in a row or a column, judged by their size hints. stacksAt() makes that
 * choice for both heightForWidth() and resizeEvent(), so the height asked for matches the
 * arrangement that is laid out. The constructor makes the row the parent, and so the owner, of
 * both widgets.
 */
#include "calendar/card/action_row.h"

namespace {

constexpr int kSideBySide = 10;
constexpr int kStacked = 8;

}  // namespace

ActionRow::ActionRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second) {
  first_->setParent(this);
  second_->setParent(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

bool ActionRow::stacksAt(int width) const {
  // Side by side each takes half the row: each must fit in its half, or
  // the longer title is cut ("Supprim…") beside a short one.
  const int half = (width - kSideBySide) / 2;
  // At 211 the halves are 100 and 101: the second widget gets the odd pixel, here as in
  // resizeEvent().
  return first_->sizeHint().width() > half || second_->sizeHint().width() > width - kSideBySide - half;
}

int ActionRow::heightForWidth(int width) const {
  const int a = first_->sizeHint().height();
  const int b = second_->sizeHint().height();
  return stacksAt(width) ? a + kStacked + b : qMax(a, b);
}

QSize ActionRow::sizeHint() const {
  const QSize a = first_->sizeHint();
  const QSize b = second_->sizeHint();
  return {a.width() + kSideBySide + b.width(), qMax(a.height(), b.height())};
}

// At width 0 the halves are negative, so this is the stacked height, which has room for either
// arrangement.
QSize ActionRow::minimumSizeHint() const { return {0, heightForWidth(0)}; }

void ActionRow::resizeEvent(QResizeEvent*) {
  const int w = width();
  if (stacksAt(w)) {
    const int a = first_->sizeHint().height();
    first_->setGeometry(0, 0, w, a);
    second_->setGeometry(0, a + kStacked, w, second_->sizeHint().height());
    return;
  }
  const int half = (w - kSideBySide) / 2;
  const int h = height();
  first_->setGeometry(0, (h - first_->sizeHint().height()) / 2, half, first_->sizeHint().height());
  second_->setGeometry(half + kSideBySide, (h - second_->sizeHint().height()) / 2, w - half - kSideBySide,
                       second_->sizeHint().height());
}

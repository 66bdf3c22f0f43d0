/*
 * Lists place suggestions as rows on a card and turns a mouse press into a row index. Painting,
 * hit testing and the size hint all build on rowHeight, so what is drawn and what is clicked stay
 * aligned. Neither a press nor new suggestions move the highlight: it changes only through
 * setSelected.
 */
#include "calendar/controls/location_suggestions_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/controls/control_card.h"

namespace {

constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kCardPadY = 2;
constexpr int kIconWidth = 16;
constexpr int kGap = 8;

}  // namespace

LocationSuggestionsView::LocationSuggestionsView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("location-suggestions"));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LocationSuggestionsView::setCompletions(const QList<PlaceCompletion>& completions) {
  // Rows past maxRows are dropped here, so rowCount and each loop over the rows see at most four.
  rows_ = completions.mid(0, maxRows);
  updateGeometry();
  update();
}

void LocationSuggestionsView::setSelected(int selected) {
  selected_ = selected;
  update();
}

// With a title 15 high and a subtitle 12 high, the row is 6 + (15 + 1 + 12) + 6 = 40; without the
// subtitle the 16 pixel icon size wins and it is 28. The row must be a valid index.
int LocationSuggestionsView::rowHeight(int row) const {
  const int title = QFontMetrics(Theme::body(12, true)).height();
  const int subtitle = rows_.at(row).subtitle.isEmpty() ? 0 : 1 + QFontMetrics(Theme::body(10)).height();
  return kPadY + std::max(title + subtitle, kIconWidth) + kPadY;
}

QRect LocationSuggestionsView::rowRect(int row) const {
  int y = kCardPadY;
  for (int i = 0; i < row && i < rowCount(); ++i) y += rowHeight(i);
  // Outside the list the result is a null rectangle, which contains no point. The check has to
  // come before rowHeight, which indexes the list.
  if (row < 0 || row >= rowCount()) return {};
  return {0, y, cardWidth, rowHeight(row)};
}

QSize LocationSuggestionsView::sizeHint() const {
  int h = 2 * kCardPadY;
  for (int i = 0; i < rowCount(); ++i) h += rowHeight(i);
  return {cardWidth, h};
}

void LocationSuggestionsView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPainterPath shape = fillControlCard(p, this);
  p.save();
  // Keeps the square corners of a highlighted first or last row inside the rounded card. The clip
  // is lifted again before the border is stroked, or the outer half of the line would be cut off.
  p.setClipPath(shape);
  for (int i = 0; i < rowCount(); ++i) {
    const QRect r = rowRect(i);
    if (isHighlighted(i)) {
      QColor tint = Theme::color(Theme::primary, this);
      tint.setAlphaF(0.15f);
      p.fillRect(r, tint);
    }
    const QRect inner = r.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    IconCatalogue::paint(p, QRectF(inner.left(), inner.center().y() - 6.0, kIconWidth, 12),
                         QStringLiteral("mappin.circle.fill"), Theme::color(Theme::primary, this));
    const int textX = inner.left() + kIconWidth + kGap;
    const int textW = inner.right() - textX;
    const PlaceCompletion& c = rows_.at(i);
    const QFont titleFont = Theme::body(12, true);
    const QFontMetrics tm(titleFont);
    // Must add up the same heights as rowHeight, or the text would no longer be centred in its
    // row.
    const int block = tm.height() + (c.subtitle.isEmpty() ? 0 : 1 + QFontMetrics(Theme::body(10)).height());
    int y = inner.center().y() - block / 2;
    p.setFont(titleFont);
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(QRect(textX, y, textW, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(c.title, Qt::ElideRight, textW));
    if (!c.subtitle.isEmpty()) {
      y += tm.height() + 1;
      const QFont subFont = Theme::body(10);
      const QFontMetrics sm(subFont);
      p.setFont(subFont);
      p.setPen(Theme::color(Theme::textDim, this));
      p.drawText(QRect(textX, y, textW, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 sm.elidedText(c.subtitle, Qt::ElideRight, textW));
    }
  }
  p.restore();
  strokeControlCard(p, this, shape);
}

void LocationSuggestionsView::mousePressEvent(QMouseEvent* event) {
  for (int i = 0; i < rowCount(); ++i) {
    if (rowRect(i).contains(event->position().toPoint())) {
      event->accept();
      // Returns straight after the callback, so the loop never goes on over rows the callback may
      // have replaced.
      if (onPick) onPick(i);
      return;
    }
  }
  // Presses in the 2 pixel strips above and below the rows fall through to here.
  QWidget::mousePressEvent(event);
}

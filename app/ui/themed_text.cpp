#include "app/ui/themed_text.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ui/theme.h"
#include "app/ui/title_text.h"

ThemedText::ThemedText(QString text, QFont font, ColorPair color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), font_(std::move(font)), color_(color) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(text_);
}

void ThemedText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  wrapped_.clear();
  setAccessibleName(text_);
  updateGeometry();
  update();
}

void ThemedText::setColor(ColorPair color) {
  color_ = color;
  update();
}

void ThemedText::setTracking(qreal tracking) {
  font_.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  wrapped_.clear();
  updateGeometry();
  update();
}

void ThemedText::setItalic(bool italic) {
  font_.setItalic(italic);
  wrapped_.clear();
  updateGeometry();
  update();
}

void ThemedText::setWordWrap(bool wrap) {
  wrap_ = wrap;
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(wrap);
  setSizePolicy(policy);
  updateGeometry();
  update();
}

void ThemedText::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void ThemedText::setMaximumLines(int lines) {
  maxLines_ = qMax(0, lines);
  wrapped_.clear();
  updateGeometry();
  update();
}

const QStringList& ThemedText::wrappedLines(int width) const {
  // Narrower than a few letters, the text wraps as if it had them: layouts
  // ask at width 0 for their own hints, and a long text cut letter by letter
  // would cost thousands of lines.
  width = qMax(width, 4 * QFontMetrics(font_).horizontalAdvance(QLatin1Char('M')));
  // Layouts ask again and again at the few widths they try: a long text is
  // wrapped once per width.
  auto found = wrapped_.constFind(width);
  if (found != wrapped_.constEnd()) return *found;
  if (wrapped_.size() >= 4) wrapped_.clear();
  return *wrapped_.insert(width, TitleText::lines(text_, font_, width, width, maxLines_));
}

int ThemedText::heightForWidth(int width) const {
  if (!wrap_) return QWidget::heightForWidth(width);
  const qsizetype n = wrappedLines(width).size();
  return int(qMax<qsizetype>(n, 1) * QFontMetrics(font_).height());
}

QSize ThemedText::sizeHint() const {
  const QFontMetrics fm(font_);
  const QMargins m = contentsMargins();
  // A wrapped text that takes the width it is given never asks for one:
  // measuring a long text on one line would be wasted.
  if (wrap_ && sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) return {0, heightForWidth(0)};
  const int natural = fm.horizontalAdvance(text_) + 1;
  if (!wrap_) return {natural + m.left() + m.right(), fm.height() + m.top() + m.bottom()};
  const int width = qMin(natural, maximumWidth());
  return {width, heightForWidth(width)};
}

QSize ThemedText::minimumSizeHint() const {
  if (wrap_) return sizeHint();
  const QMargins m = contentsMargins();
  return {0, QFontMetrics(font_).height() + m.top() + m.bottom()};
}

void ThemedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(Theme::color(color_, this));
  const QFontMetrics fm(font_);
  if (wrap_) {
    double y = 0;
    for (const QString& line : wrappedLines(width())) {
      const double x = alignment_ & Qt::AlignHCenter ? (width() - fm.horizontalAdvance(line)) / 2.0 : 0;
      TitleText::drawLine(p, QPointF(x, y), line, font_);
      y += fm.height();
    }
    return;
  }
  const QRect box = contentsRect();
  const QString line = TitleText::lines(text_, font_, box.width(), box.width(), 1).value(0);
  const double x =
      alignment_ & Qt::AlignHCenter ? box.x() + (box.width() - fm.horizontalAdvance(line)) / 2.0 : box.x();
  TitleText::drawLine(p, QPointF(x, box.y() + (box.height() - fm.height()) / 2.0), line, font_);
}

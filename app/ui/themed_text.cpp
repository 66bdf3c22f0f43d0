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
  updateGeometry();
  update();
}

void ThemedText::setItalic(bool italic) {
  font_.setItalic(italic);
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
  updateGeometry();
  update();
}

int ThemedText::heightForWidth(int width) const {
  if (!wrap_) return QWidget::heightForWidth(width);
  const qsizetype n = TitleText::lines(text_, font_, qMax(1, width), qMax(1, width), maxLines_).size();
  return int(qMax<qsizetype>(n, 1) * QFontMetrics(font_).height());
}

QSize ThemedText::sizeHint() const {
  const QFontMetrics fm(font_);
  const int natural = fm.horizontalAdvance(text_) + 1;
  const QMargins m = contentsMargins();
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
    for (const QString& line : TitleText::lines(text_, font_, width(), width(), maxLines_)) {
      TitleText::drawLine(p, QPointF(0, y), line, font_);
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

#include "app/ui/themed_text.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ui/theme.h"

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

int ThemedText::heightForWidth(int width) const {
  if (!wrap_) return QWidget::heightForWidth(width);
  return QFontMetrics(font_)
      .boundingRect(QRect(0, 0, qMax(1, width), 1 << 20), Qt::TextWordWrap, text_)
      .height();
}

QSize ThemedText::sizeHint() const {
  const QFontMetrics fm(font_);
  const int natural = fm.horizontalAdvance(text_) + 1;
  if (!wrap_) return {natural, fm.height()};
  const int width = qMin(natural, maximumWidth());
  return {width, heightForWidth(width)};
}

QSize ThemedText::minimumSizeHint() const {
  if (wrap_) return sizeHint();
  return {0, QFontMetrics(font_).height()};
}

void ThemedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font_);
  p.setPen(Theme::color(color_, this));
  if (wrap_) {
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
    return;
  }
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font_).elidedText(text_, Qt::ElideRight, width()));
}

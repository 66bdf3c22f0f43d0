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

QSize ThemedText::sizeHint() const {
  const QFontMetrics fm(font_);
  return {fm.horizontalAdvance(text_) + 1, fm.height()};
}

QSize ThemedText::minimumSizeHint() const { return {0, QFontMetrics(font_).height()}; }

void ThemedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font_);
  p.setPen(Theme::color(color_, this));
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font_).elidedText(text_, Qt::ElideRight, width()));
}

#include "kingdom/ui/empty_realm_message.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"

EmptyRealmMessage::EmptyRealmMessage(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setFont(Theme::body(12, false));
  // Shown exactly as handed in, wrapped on as many lines as it needs.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setContentsMargins(12, 12, 12, 12);
  // The full width, and as tall as the wrapped text at that width.
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void EmptyRealmMessage::paintEvent(QPaintEvent*) {
  // Drawn here rather than by the label: the theme's colours resolve in the
  // appearance of the moment.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 8, 8);
  QColor fill = Theme::color(Theme::card, this);
  fill.setAlphaF(0.72f);
  p.fillPath(shape, fill);
  p.setFont(font());
  p.setPen(Theme::color(Theme::textDim, this));
  p.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
}

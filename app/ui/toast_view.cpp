#include "app/ui/toast_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

namespace {
constexpr int kIcon = 14;
constexpr int kHPad = 14;
constexpr int kSpacing = 8;
constexpr int kHeight = 34;
constexpr int kMaxTextWidth = 420;
}  // namespace

ToastView::ToastView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ToastView::setMessage(const QString& text, bool isError) {
  text_ = text;
  error_ = isError;
  updateGeometry();
  update();
}

QSize ToastView::sizeHint() const {
  const QFontMetrics fm(Theme::body(12, true));
  const int textWidth = qMin(fm.horizontalAdvance(text_), kMaxTextWidth);
  return {kHPad * 2 + kIcon + kSpacing + textWidth, kHeight};
}

void ToastView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  const ColorPair accent = error_ ? Theme::ember : Theme::primary;
  QPainterPath capsule;
  capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
  p.fillPath(capsule, Theme::color(Theme::cardElevated, this));
  p.setPen(QPen(Theme::color(accent, this), 1.5));
  p.drawPath(capsule);
  const QRectF icon(kHPad, (height() - kIcon) / 2.0, kIcon, kIcon);
  IconCatalogue::paint(p, icon,
                       error_ ? QStringLiteral("exclamationmark.circle") : QStringLiteral("checkmark"),
                       Theme::color(accent, this));
  p.setFont(Theme::body(12, true));
  p.setPen(Theme::color(Theme::text, this));
  const QRectF textRect(icon.right() + kSpacing, 0, width() - icon.right() - kSpacing - kHPad, height());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(p.font()).elidedText(text_, Qt::ElideRight, int(textRect.width())));
}

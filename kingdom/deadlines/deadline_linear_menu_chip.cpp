#include "kingdom/deadlines/deadline_linear_menu_chip.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/deadlines/kingdom_deadline_colors.h"

namespace {

constexpr double kPadH = 9;
constexpr double kPadV = 6;
constexpr double kSpacing = 6;
constexpr double kSymbol = 11;
constexpr double kChevron = 8;
constexpr double kRadius = 7;

QFont titleFont() { return Theme::body(11, true); }

}  // namespace

DeadlineLinearMenuChip::DeadlineLinearMenuChip(QString title, QString systemImage, QWidget* parent)
    : QAbstractButton(parent), title_(std::move(title)), systemImage_(std::move(systemImage)) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(title_);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (menu_) menu_->popup(mapToGlobal(QPoint(0, height())));
  });
}

QSize DeadlineLinearMenuChip::sizeHint() const {
  const QFontMetricsF metrics(titleFont());
  const double width = kPadH * 2 + kSymbol + kSpacing + std::ceil(metrics.horizontalAdvance(title_)) + kSpacing + kChevron;
  const double height = kPadV * 2 + std::max(kSymbol, std::ceil(metrics.height()));
  return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void DeadlineLinearMenuChip::paintEvent(QPaintEvent*) {
  const Appearance appearance = Theme::appearanceOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(frame, kRadius, kRadius);
  painter.fillPath(shape, KingdomDeadlineColors::chipBackground().resolve(appearance));
  QColor border = Theme::border.resolve(appearance);
  border.setAlphaF(0.18f);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);

  const QColor text = Theme::text.resolve(appearance);
  const double midY = height() / 2.0;
  double x = kPadH;
  IconCatalogue::paint(painter, QRectF(x, midY - kSymbol / 2, kSymbol, kSymbol), systemImage_, text);
  x += kSymbol + kSpacing;
  const double titleRight = width() - kPadH - kChevron - kSpacing;
  painter.setFont(titleFont());
  painter.setPen(text);
  const QRectF titleRect(x, 0, std::max(0.0, titleRight - x), height());
  painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(titleFont()).elidedText(title_, Qt::ElideRight, titleRect.width()));
  QColor chevron = Theme::primaryBright.resolve(appearance);
  chevron.setAlphaF(0.78f);
  IconCatalogue::paint(painter, QRectF(width() - kPadH - kChevron, midY - kChevron / 2, kChevron, kChevron),
                       QStringLiteral("chevron.down"), chevron);
}

#include "social/vigil/vigil_empty_slot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "social/scourge/scourge_pen.h"

namespace {

constexpr qreal kSpacing = 5;
constexpr qreal kSquare = 40;

// The room of the name line a member's place has, held by a symbol drawn
// clear.
qreal topLine() { return QFontMetricsF(Theme::body(12)).height(); }

}  // namespace

namespace VigilEmptySlot {

qreal height() { return topLine() + kSpacing + kSquare + kSpacing + QFontMetricsF(Theme::body(9)).height(); }

void paint(QPainter& painter, const QRectF& slot, const QString& word, const QWidget* widget) {
  const qreal cx = slot.center().x();
  const QRectF square(cx - kSquare / 2, slot.top() + topLine() + kSpacing, kSquare, kSquare);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(square, 9, 9);
  QPen dashed(ScourgePen::faded(Theme::color(Theme::border, widget), 0.5), 1.5);
  dashed.setDashPattern({2, 2});  // 3 on, 3 off at 1.5 wide
  painter.strokePath(outline, dashed);
  IconCatalogue::paint(painter, QRectF(cx - 6, square.center().y() - 6, 12, 12), QStringLiteral("plus"),
                       ScourgePen::faded(Theme::color(Theme::textFaint, widget), 0.5));
  const QFont font = Theme::body(9);
  painter.setFont(font);
  painter.setPen(ScourgePen::faded(Theme::color(Theme::textFaint, widget), 0.6));
  painter.drawText(QRectF(slot.left(), square.bottom() + kSpacing, slot.width(), QFontMetricsF(font).height()),
                   Qt::AlignHCenter | Qt::AlignTop, word);
  painter.restore();
}

}  // namespace VigilEmptySlot

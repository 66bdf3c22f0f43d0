#include "kingdom/taskmap/kingdom_task_zone_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "rules/core/format.h"

namespace {

struct Offsets {
  QPointF pill;
  QPointF card;
};

Offsets offsets(KingdomTaskZone zone) {
  switch (zone) {
    case KingdomTaskZone::home:
      return {{76, -34}, {8, -86}};
    case KingdomTaskZone::errands:
      return {{58, -30}, {6, -78}};
    case KingdomTaskZone::admin:
      return {{78, -36}, {8, -86}};
    case KingdomTaskZone::routine:
      return {{68, -30}, {6, -82}};
    case KingdomTaskZone::focus:
      return {{84, -28}, {8, -82}};
    case KingdomTaskZone::board:
      break;
  }
  return {{52, -20}, {6, -70}};
}

// A row of a symbol and a text on a capsule, centred on `centre`.
struct CapsuleRow {
  qreal symbolSize;
  QFont font;
  int spacing;
  QSizeF padding;
};

QRectF capsuleRect(const CapsuleRow& row, const QString& text, const QPointF& centre) {
  const QFontMetricsF metrics(row.font);
  const qreal width = row.symbolSize + row.spacing + metrics.horizontalAdvance(text) + 2 * row.padding.width();
  const qreal height = std::max(row.symbolSize, metrics.height()) + 2 * row.padding.height();
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

void paintCapsuleContent(QPainter& p, const CapsuleRow& row, const QRectF& rect, const QString& symbol,
                         const QColor& symbolColor, const QString& text, const QColor& textColor) {
  const QRectF symbolRect(rect.left() + row.padding.width(), rect.center().y() - row.symbolSize / 2,
                          row.symbolSize, row.symbolSize);
  IconCatalogue::paint(p, symbolRect, symbol, symbolColor);
  p.setFont(row.font);
  p.setPen(textColor);
  p.drawText(QRectF(symbolRect.right() + row.spacing, rect.top(), rect.right() - symbolRect.right(), rect.height()),
             Qt::AlignLeft | Qt::AlignVCenter, text);
}

const CapsuleRow& pillRow() {
  static const CapsuleRow row{9, Theme::num(10), 4, {7, 4}};
  return row;
}

const CapsuleRow& cardRow() {
  static const CapsuleRow row{10, Theme::body(10, true), 6, {8, 5}};
  return row;
}

}  // namespace

KingdomTaskZoneButton::KingdomTaskZoneButton(KingdomTaskZoneSummary summary, QWidget* parent)
    : QWidget(parent),
      summary_(std::move(summary)),
      pillOpacity_(new EasedValue(nullptr, kHoverSpring, pillOpacity(false, false), this)),
      hoverCard_(new EasedValue(nullptr, kHoverSpring, 0, this)) {
  setFocusPolicy(Qt::TabFocus);
  connect(pillOpacity_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  connect(hoverCard_, &EasedValue::moved, this, [this] {
    if (onHoverCardMoved) onHoverCardMoved();
  });
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(accessibilityText(summary_));
}

void KingdomTaskZoneButton::setSummary(KingdomTaskZoneSummary summary) {
  if (summary == summary_) return;
  summary_ = std::move(summary);
  setAccessibleName(accessibilityText(summary_));
  update();
}

void KingdomTaskZoneButton::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  pillOpacity_->moveTo(pillOpacity(selected_, hovering_));
  update();
}

void KingdomTaskZoneButton::setHovering(bool hovering) {
  if (hovering == hovering_) return;
  hovering_ = hovering;
  pillOpacity_->moveTo(pillOpacity(selected_, hovering_));
  hoverCard_->moveTo(hovering ? 1 : 0);
  if (onHoverChanged) onHoverChanged(hovering);
}

void KingdomTaskZoneButton::setAnimationTick(AnimationTick* tick) {
  pillOpacity_->setTick(tick);
  hoverCard_->setTick(tick);
}

double KingdomTaskZoneButton::shownPillOpacity() const { return pillOpacity_->value(); }
double KingdomTaskZoneButton::hoverCardPresence() const { return hoverCard_->value(); }

bool KingdomTaskZoneButton::showsPill(const KingdomTaskZoneSummary& summary, bool selected) {
  return !summary.tasks.isEmpty() || selected;
}

QString KingdomTaskZoneButton::hoverText(const KingdomTaskZoneSummary& summary) {
  return Format::format(localized("%@ · %lld"), {KingdomTaskZones::title(summary.zone), qint64(summary.tasks.size())});
}

QString KingdomTaskZoneButton::accessibilityText(const KingdomTaskZoneSummary& summary) {
  return Format::format(localized("%@, %lld tâches"),
                        {KingdomTaskZones::title(summary.zone), qint64(summary.tasks.size())});
}

QPointF KingdomTaskZoneButton::pillOffset(KingdomTaskZone zone) { return offsets(zone).pill; }
QPointF KingdomTaskZoneButton::hoverCardOffset(KingdomTaskZone zone) { return offsets(zone).card; }

QRectF KingdomTaskZoneButton::hoverCardRect(const QPointF& centre, const KingdomTaskZoneSummary& summary,
                                            double presence) {
  const QRectF rect = capsuleRect(cardRow(), hoverText(summary), centre + hoverCardOffset(summary.zone));
  return rect.translated(0, -rect.height() * std::max(0.0, 1 - presence));
}

void KingdomTaskZoneButton::paintHoverCard(QPainter& p, const QPointF& centre, const KingdomTaskZoneSummary& summary,
                                           const QWidget* themeSource, double presence) {
  if (presence <= 0) return;
  const QString text = hoverText(summary);
  const QRectF rect = hoverCardRect(centre, summary, presence);
  const QColor tint = Theme::color(KingdomTaskPaint::zoneTint(summary.zone), themeSource);
  p.save();
  p.setOpacity(p.opacity() * std::min(1.0, presence));
  p.setRenderHint(QPainter::Antialiasing);
  KingdomTaskPaint::softShadow(p, rect, rect.height() / 2, Qt::black, 0.32, 5, {0, 3});
  const QPainterPath shape = KingdomTaskPaint::capsule(rect);
  p.fillPath(shape, QColor(0, 0, 0, int(0.54 * 255)));
  p.setPen(QPen(KingdomTaskPaint::withOpacity(tint, 0.48), 1));
  p.drawPath(shape);
  paintCapsuleContent(p, cardRow(), rect, KingdomTaskZones::symbolName(summary.zone), tint, text,
                      Theme::color(Theme::onAccentText, themeSource));
  p.restore();
}

void KingdomTaskZoneButton::paintEvent(QPaintEvent*) {
  if (!showsPill(summary_, selected_)) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QString count = QString::number(summary_.tasks.size());
  const QRectF pill = capsuleRect(pillRow(), count, QRectF(rect()).center() + pillOffset(summary_.zone));
  KingdomTaskPaint::softShadow(p, pill, pill.height() / 2, Qt::black, 0.28, 5, {0, 3});
  const QPainterPath shape = KingdomTaskPaint::capsule(pill);
  p.fillPath(shape, KingdomTaskPaint::withOpacity(Theme::color(KingdomTaskPaint::zoneTint(summary_.zone), this),
                                                  pillOpacity_->value()));
  p.setPen(QPen(QColor(255, 255, 255, int(0.34 * 255)), 1));
  p.drawPath(shape);
  const QColor onAccent = Theme::color(Theme::onAccentText, this);
  paintCapsuleContent(p, pillRow(), pill, KingdomTaskZones::symbolName(summary_.zone), onAccent, count, onAccent);
}

void KingdomTaskZoneButton::enterEvent(QEnterEvent*) { setHovering(true); }
void KingdomTaskZoneButton::leaveEvent(QEvent*) { setHovering(false); }

void KingdomTaskZoneButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void KingdomTaskZoneButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action) action();
}

/*
 * A button over one zone that draws its count pill and hover label outside its own bounds. Pointer
 * events and setSelected feed two separate eased values, and each step of either is announced by
 * hoverChanged, the cue to draw again. paintOverlay then reads both values, so whoever owns the
 * painter must call it after such a signal. Group, selection and hover are kept here; the label is
 * built anew for each paint.
 */
#include "kingdom/reminders/reminder_zone_marker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/reminders/kingdom_reminders_map_model.h"
#include "kingdom/reminders/reminder_zone_hover_label.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

// Both points are relative to the zone's centre, with negative y upwards: for overdue, a centre at
// (200, 300) puts them at (270, 258) and (210, 208).
ReminderZoneMarker::Offsets ReminderZoneMarker::offsets(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return {{70, -42}, {10, -92}};
    case ReminderMapKind::today:
      return {{68, -42}, {8, -92}};
    case ReminderMapKind::scheduled:
      return {{70, -38}, {8, -88}};
    case ReminderMapKind::someday:
      return {{74, -38}, {10, -88}};
  }
  return {};
}

QString ReminderZoneMarker::accessibilityText(const ReminderMapGroup& group) {
  // The count is passed twice: once to choose the singular or plural form, once to fill the number
  // in.
  return Format::format(Loc::plural("reminders.zone", qint64(group.reminders.size()), "%@, %lld rappel", "%@, %lld rappels"),
                        {ReminderMapKinds::title(group.kind), qint64(group.reminders.size())});
}

ReminderZoneMarker::ReminderZoneMarker(ReminderMapGroup group, AnimationTick* tick, QWidget* parent)
    : QAbstractButton(parent),
      hover_(new EasedValue(tick, 160, QEasingCurve::OutQuad, 0, this)),
      selection_(new EasedValue(tick, KingdomRemindersMapModel::kSpring, 0, this)) {
  connect(hover_, &EasedValue::moved, this, &ReminderZoneMarker::hoverChanged);
  // Selection shares the hover's signal because it changes the same pill; without this link a
  // spring in progress would not be announced.
  connect(selection_, &EasedValue::moved, this, &ReminderZoneMarker::hoverChanged);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setGroup(std::move(group));
}

void ReminderZoneMarker::setGroup(ReminderMapGroup group) {
  group_ = std::move(group);
  // Renewed with the group, since the spoken text contains the count.
  setAccessibleName(accessibilityText(group_));
}

void ReminderZoneMarker::setSelected(bool selected, bool animated) {
  // The flag changes at once, while selectionProgress may still be on its way there.
  selected_ = selected;
  if (animated)
    selection_->moveTo(selected ? 1 : 0);
  else
    selection_->jumpTo(selected ? 1 : 0);
}

double ReminderZoneMarker::selectionProgress() const { return selection_->value(); }

// The stronger of the two states counts, not their sum: selection at 0.5 and hover at 0.2 give
// 0.62 + 0.13 = 0.75, and hovering a fully selected zone changes nothing.
double ReminderZoneMarker::pillOpacity() const {
  // The spring may overshoot: the pill never goes past its two opacities.
  return 0.62 + 0.26 * std::clamp(std::max(selectionProgress(), hoverProgress()), 0.0, 1.0);
}

void ReminderZoneMarker::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  setHovering(true);
}

void ReminderZoneMarker::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  setHovering(false);
}

void ReminderZoneMarker::setHovering(bool hovering) {
  hovering_ = hovering;
  hover_->moveTo(hovering ? 1 : 0);
}

double ReminderZoneMarker::hoverProgress() const { return hover_->value(); }

void ReminderZoneMarker::paintOverlay(QPainter& painter, Appearance appearance) const {
  const Offsets place = offsets(group_.kind);
  // geometry() is in the parent's coordinates, so the painter must be too; one set up for the
  // button itself would shift everything by the button's position.
  const QPointF centre = QRectF(geometry()).center();
  const QString number = Format::format(Loc::text("%lld"), {qint64(group_.reminders.size())});
  QFont font = Theme::num(10);
  constexpr double symbol = 9;
  QFontMetricsF metrics(font);
  const double textWidth = std::ceil(metrics.horizontalAdvance(number));
  // Never wraps: a pill wider than its zone shrinks its count to 0.8, then cuts it.
  const double room = width() - (14 + symbol + 4);
  // The fixed part takes 27, so a zone 60 wide leaves 33. A count 36 wide scales by 33 / 36, about
  // 0.92; one 50 wide would need 0.66 and stops at 0.8. The metrics are taken again because the
  // pill's width and height below depend on the final font.
  if (textWidth > room) {
    font.setPointSizeF(font.pointSizeF() * std::max(0.8, room / textWidth));
    metrics = QFontMetricsF(font);
  }
  const double pillWidth = 14 + symbol + 4 + std::min(textWidth, std::ceil(metrics.horizontalAdvance(number)));
  const double pillHeight = 8 + std::max(symbol, std::ceil(metrics.height()));
  const QPointF at = centre + place.pill;
  const QRectF pill(at.x() - pillWidth / 2, at.y() - pillHeight / 2, pillWidth, pillHeight);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  capsule.addRoundedRect(pill, pillHeight / 2, pillHeight / 2);
  // Shadow, fill, outline, then symbol and count: each covers the one before. The shadow's alpha
  // is 36 and shows through the fill, which is never fully opaque.
  painter.fillPath(capsule.translated(0, 3), QColor(0, 0, 0, int(std::lround(0.28 * 255 * 0.5))));
  QColor fill = ReminderMapKinds::tint(group_.kind).resolve(appearance);
  fill.setAlphaF(float(pillOpacity()));
  painter.fillPath(capsule, fill);
  painter.setPen(QPen(QColor(255, 255, 255, int(std::lround(0.34 * 255))), 1));
  painter.drawPath(capsule);
  const QColor ink = Theme::onAccentText.resolve(appearance);
  IconCatalogue::paint(painter, QRectF(pill.left() + 7, pill.center().y() - symbol / 2, symbol, symbol),
                       ReminderMapKinds::symbol(group_.kind), ink);
  painter.setFont(font);
  painter.setPen(ink);
  // The text begins 20 from the left, after margin 7, symbol 9 and gap 4, and leaves 7 on the
  // right, matching the 27 reserved in the width.
  painter.drawText(pill.adjusted(7 + symbol + 4, 0, -7, 0), Qt::AlignLeft | Qt::AlignVCenter, number);
  painter.restore();

  // Drawn after the pill, so the label lies on top where they meet; at rest it is skipped
  // altogether.
  if (hoverProgress() > 0) {
    // Fades in while coming down from above its place.
    painter.save();
    // setOpacity replaces the painter's value instead of multiplying it, hence the save and
    // restore around the label.
    painter.setOpacity(hoverProgress());
    // At a progress of 0.25 the label stands 6 × 0.75 = 4.5 above its place, and at 1 exactly on
    // it.
    ReminderZoneHoverLabel{group_}.paint(painter, centre + place.hoverLabel - QPointF(0, 6 * (1 - hoverProgress())),
                                         appearance);
    painter.restore();
  }
}

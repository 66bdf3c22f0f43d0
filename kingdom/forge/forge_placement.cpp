#include "kingdom/forge/forge_placement.h"

#include <algorithm>

#include "app/ui/kingdom_map_projection.h"
#include "kingdom/map/kingdom_sprite_spacing.h"
#include "rules/core/fnv1a_wide.h"
#include "rules/kingdom/kingdom_map_placement.h"

namespace ForgePlacement {

QPointF projected(QPointF mapPoint, QSizeF viewSize) {
  return KingdomMapProjection(viewSize).pointOrOrigin(mapPoint);
}

QPointF station(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::backlog:
      return {401, 659};
    case ForgeTicketColumn::active:
      return {635, 358};
    case ForgeTicketColumn::review:
      return {1070, 329};
    case ForgeTicketColumn::done:
      return {1304, 555};
  }
  return {401, 659};
}

QPointF personAnchor(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::backlog:
      return {519, 677};
    case ForgeTicketColumn::active:
      return {753, 440};
    case ForgeTicketColumn::review:
      return {952, 417};
    case ForgeTicketColumn::done:
      return {1392, 318};
  }
  return {519, 677};
}

double stackHeight(qsizetype ticketCount) {
  if (ticketCount < 1) return 34;
  const double shown = static_cast<double>(std::min<qsizetype>(ticketCount, 5));
  return 34 + 5 + 27 * shown + 5 * (shown - 1);
}

QList<QRectF> ticketStackExclusionRects(const QList<KingdomLivePerson>& people, QSizeF viewSize) {
  qsizetype counts[4] = {0, 0, 0, 0};
  const ForgeColumnLookup columns;
  for (const KingdomLivePerson& person : people) {
    for (const LinearIssue& issue : person.issues) {
      const auto column = fromString<ForgeTicketColumn>(columns.columnID(issue));
      ++counts[static_cast<int>(column.value_or(ForgeTicketColumn::backlog))];
    }
  }
  QList<QRectF> rects;
  rects.reserve(4);
  for (const ForgeTicketColumn column : allCases<ForgeTicketColumn>()) {
    const QPointF centre = projected(station(column), viewSize);
    const double height = stackHeight(counts[static_cast<int>(column)]);
    rects.append(QRectF(centre.x() - kStackWidth / 2 - kStackFreeMarginX, centre.y() - height / 2 - kStackFreeMarginY,
                        kStackWidth + 2 * kStackFreeMarginX, height + 2 * kStackFreeMarginY));
  }
  return rects;
}

int stableOffsetIndex(const QString& key, int count) {
  if (count < 1) return 0;
  return static_cast<int>(Hashing::fnv1aWide(key) % static_cast<std::uint64_t>(count));
}

QPointF personImagePoint(const KingdomLivePerson& person, int, std::optional<QPointF> editedAnchor) {
  static constexpr QPointF kOffsets[] = {{-10, -8}, {10, -6}, {-14, 12}, {14, 12}, {0, -22}, {4, 24}};
  const ForgeTicketColumn column = fromString<ForgeTicketColumn>(person.forgeColumnID).value_or(ForgeTicketColumn::backlog);
  const QPointF anchor = editedAnchor.value_or(personAnchor(column));
  const QPointF point = anchor + kOffsets[stableOffsetIndex(person.id, 6)];
  return {std::clamp(point.x(), 36.0, 1636.0), std::clamp(point.y(), 36.0, 905.0)};
}

QHash<QString, QPointF> spacedPersonPoints(const QList<KingdomLivePerson>& people, QSizeF viewSize) {
  const QList<QRectF> exclusions = ticketStackExclusionRects(people, viewSize);
  const QRectF frame(kFrameInset, kFrameInset, std::max(viewSize.width() - 2 * kFrameInset, 0.0),
                     std::max(viewSize.height() - 2 * kFrameInset, 0.0));
  QList<KingdomSpritePlacement> placements;
  placements.reserve(people.size());
  for (const KingdomLivePerson& person : people) {
    const QPointF home = projected(personImagePoint(person), viewSize);
    placements.append({person.id, KingdomMapPlacement::pointOutside(home, exclusions, frame)});
  }
  QHash<QString, QPointF> points;
  points.reserve(placements.size());
  for (const KingdomSpritePlacement& placement :
       KingdomSpriteSpacing::resolve(placements, kMinimumPersonDistance, frame)) {
    if (!points.contains(placement.id))
      points.insert(placement.id, KingdomMapPlacement::pointOutside(placement.point, exclusions, frame));
  }
  return points;
}

}  // namespace ForgePlacement

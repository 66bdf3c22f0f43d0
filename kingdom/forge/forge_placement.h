#pragma once
// Where things stand on the forge map: the stacks at fixed stations of its
// 1672 × 941 art, the room kept free around them, and each person near the
// stack of most of their tickets, kept off the stacks and apart from one
// another. Pure: the same people and view size always give the same points.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "kingdom/forge/forge_ticket_column.h"
#include "kingdom/live/kingdom_live_person.h"

namespace ForgePlacement {

inline constexpr double kStackWidth = 190;
inline constexpr double kStackFreeMarginX = 58;
inline constexpr double kStackFreeMarginY = 54;
inline constexpr double kFrameInset = 36;
inline constexpr double kMinimumPersonDistance = 50;

// Map points; a view without a positive width and height puts every point at
// its origin.
QPointF projected(QPointF mapPoint, QSizeF viewSize);
QPointF station(ForgeTicketColumn column);       // the stack's centre
QPointF personAnchor(ForgeTicketColumn column);  // where its people gather
// View points: 34 for an empty stack, growing by 32 a ticket up to 5 tickets.
double stackHeight(qsizetype ticketCount);

// One rectangle a column, in column order, in view points: the stack around
// its projected station, grown by the free margins. The people's tickets are
// counted as listed (a ticket held by two counts twice).
QList<QRectF> ticketStackExclusionRects(const QList<KingdomLivePerson>& people, QSizeF viewSize);

// 0 … count − 1 from the 64-bit FNV-1a of the key's UTF-8; 0 below a count
// of 1. Never changes between runs.
int stableOffsetIndex(const QString& key, int count);

// The person's home in map units: their column's anchor (backlog for an
// unknown column) or the edited anchor, plus one of six offsets picked by
// their id, clamped to 36…1636 × 36…905. `index` plays no part.
QPointF personImagePoint(const KingdomLivePerson& person, int index = 0,
                         std::optional<QPointF> editedAnchor = std::nullopt);

// Each person's view point: home projected, pushed off the stacks, spread at
// least 50 apart inside the view inset by 36, then pushed off the stacks
// once more. A repeated id keeps its first point.
QHash<QString, QPointF> spacedPersonPoints(const QList<KingdomLivePerson>& people, QSizeF viewSize);

}  // namespace ForgePlacement

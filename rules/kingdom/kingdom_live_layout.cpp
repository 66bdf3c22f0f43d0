/*
 * Computes map points by adding a small offset from a fixed table to a fixed anchor. Every indexed
 * position goes through one wrapping lookup, so any index is accepted and people past the end of a
 * table share spots. Only people at ticket buildings are then held inside the actors' area.
 */
#include "rules/kingdom/kingdom_live_layout.h"

#include <algorithm>
#include <array>

namespace KingdomLiveLayout {
namespace {

constexpr std::array<QPointF, 6> kPersonOffsets{
    {{-30, -36}, {34, -38}, {-47, 17}, {50, 15}, {0, -61}, {10, 44}}};
constexpr std::array<QPointF, 5> kRealmSlotOffsets{{{0, 0}, {28, 18}, {-28, 18}, {18, -22}, {-18, -22}}};
constexpr std::array<QPointF, 4> kFamilyProfileOffsets{{{-100, -28}, {0, -66}, {100, -19}, {-33, 56}}};

template <std::size_t N>
QPointF offsetAt(const std::array<QPointF, N>& offsets, int index) {
  const int n = int(N);
  // The remainder of a negative number is negative in C++, so n is added before a second modulo:
  // for six offsets, -1 gives -1, then 5, the last entry.
  return offsets[std::size_t(((index % n) + n) % n)];
}

}  // namespace

QPointF ticketBuildingPosition(const QString& columnID) {
  if (columnID == QLatin1String("backlog")) return {1120, 649};
  if (columnID == QLatin1String("active")) return {1271, 649};
  if (columnID == QLatin1String("review")) return {1404, 659};
  if (columnID == QLatin1String("done")) return {1505, 678};
  return {1304, 612};
}

QPointF linearPersonPosition(int index, int /*total*/, const QString& columnID) {
  const QPointF at = ticketBuildingPosition(columnID) + offsetAt(kPersonOffsets, index) + QPointF(0, 38);
  // The fourth person at "done" would stand at x = 1505 + 50 = 1555 and is held at 1538.
  return {std::clamp(at.x(), 134.0, 1538.0), std::clamp(at.y(), 113.0, 847.0)};
}

QPointF realmAnchor(KingdomRealm realm) {
  switch (realm) {
    case KingdomRealm::family:
      return {334, 649};
    case KingdomRealm::personal:
      return {368, 254};
    case KingdomRealm::factions:
      return {839, 201};
    case KingdomRealm::reminders:
      return {803, 753};
    case KingdomRealm::tickets:
      return {1287, 499};
    case KingdomRealm::deadlines:
      return {1275, 236};
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

QPointF realmPoint(KingdomRealm realm, int index) { return realmAnchor(realm) + offsetAt(kRealmSlotOffsets, index); }

QPointF familyProfilePosition(int index) {
  return realmAnchor(KingdomRealm::family) + offsetAt(kFamilyProfileOffsets, index);
}

}  // namespace KingdomLiveLayout

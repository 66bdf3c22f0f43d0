#pragma once
// The large pictures of the expedition screens (the battleground, the two
// roads home), looked up in the expeditions' own folders, then among the
// sprites and at the root. Nothing is remembered: each view loads its
// picture once and keeps it.

#include <QImage>
#include <QString>
#include <optional>

namespace ExpeditionArtwork {

inline constexpr const char* kBattleground = "expedition_focus_battleground";
inline constexpr const char* kVictoryRoad = "expedition_return_victory";
inline constexpr const char* kRetreatRoad = "expedition_return_retreat";

// Absent when there is no such picture or it does not load.
std::optional<QImage> image(const QString& name);

}  // namespace ExpeditionArtwork

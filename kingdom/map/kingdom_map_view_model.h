#pragma once
// The kingdom map screen as a model: which layers and markers stand on the
// map and in which order they are drawn (and so which one takes a click),
// where each marker stands in the view, the level the buildings show, the
// building under the pointer and the placed decorations. The screen keeps
// nothing of its own beyond this view state; its data come from the stores
// through `Inputs` at each change.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "kingdom/map/kingdom_map_world_state.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "services/guild/guild_board.h"
#include "services/worldboss/world_boss_board.h"

class KingdomMapViewModel {
 public:
  // The children of the map, in the order they are declared.
  enum class Layer {
    background,
    scourgeGround,
    weather,
    buildings,
    decorations,
    scourgeSky,
    shade,  // black at 8 %
    buildingHotspots,
    worldBossBridge,
    ticketWorkspaceMenu,
    expeditionPost,
    campfire,
    soloBossArena,
    liveOverlay,
    contractBoard,
    guildBoss,
    headsUpRow,
    campaignBanner,
    buildingHoverLabel,
    worldBossHoverLabel,
  };
  struct StackedLayer {
    Layer layer = Layer::background;
    int z = 0;
    bool operator==(const StackedLayer&) const = default;
  };

  // The markers at fixed points of the map art.
  enum class Marker { expeditionPost, campfire, soloBossArena, contractBoard, guildBoss };

  struct Inputs {
    QList<KingdomMapBuildingHotspot::Spot> spots;
    KingdomRealmID selectedRealm = KingdomRealmID::family;
    KingdomMapWorldState world;
    std::optional<WorldBossBoard> worldBossBoard;
    std::optional<GuildBoard::Season> guildSeason;
    bool hasWeeklyBoss = false;
    bool expeditionRunning = false;
    QList<KingdomCosmetics::Item> placedDecorations;
    std::optional<qint64> tovikLevel;
    // The map without buildings and the first stage of every realm's
    // building are there (KingdomMapLayersView::progressiveBuildingsAvailable).
    bool buildingArt = false;
  };

  struct Decoration {
    KingdomCosmetics::Item item;
    QPointF center;  // in the view
    bool operator==(const Decoration&) const = default;
  };

  struct Banner {
    QString title;
    qint64 chapterIndex = 0;  // counted from 1
    qint64 chapterTotal = 0;
    QPointF center;  // in the view
    bool operator==(const Banner&) const = default;
  };

  static constexpr double kDecorationSize = 56;
  static inline const QString kDecorationFallback = QStringLiteral("🧙");
  static const QList<QPointF>& decorationAnchors();
  static QPointF anchor(Marker marker);

  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  void setViewSize(QSizeF size) { viewSize_ = size; }
  QSizeF viewSize() const { return viewSize_; }

  // Every child shown now, bottom to top.
  QList<StackedLayer> layers() const;
  bool shows(Layer layer) const;
  int liveOverlayZ() const;

  QList<KingdomMapBuildingHotspot> hotspots() const;
  qint64 displayedLevel() const;
  QPointF markerCenter(Marker marker) const;
  QList<Decoration> decorations() const;
  std::optional<Banner> campaignBanner() const;
  // Beside the tickets forge's top-right corner; none without that building.
  std::optional<QPointF> ticketWorkspaceMenuCenter() const;
  bool showsGuildBoss() const;
  bool showsWorldBossBridge() const;
  bool expeditionPostEnabled() const { return !inputs_.expeditionRunning; }

  // A building's hover starts or ends. A late end from a building left
  // earlier does not clear the one under the pointer now.
  void buildingHoverChanged(const KingdomMapBuildingHotspot& hotspot, bool hovering);
  std::optional<KingdomMapBuildingHotspot> hoveredBuilding() const { return hoveredBuilding_; }
  void setWorldBossHovered(bool hovered) { worldBossHovered_ = hovered; }
  bool worldBossHovered() const { return worldBossHovered_; }
  void setLiveHoverRaised(bool raised) { liveHoverRaised_ = raised; }

  // While a tour stop is shown the map takes no click and the heads-up row,
  // the banner and the hover labels step aside.
  bool tourShown() const { return tourIndex_.has_value(); }
  bool hitTesting() const { return !tourShown(); }
  std::optional<qint64> tourIndex() const { return tourIndex_; }
  std::optional<qint64> tourPreviewLevel() const { return tourPreviewLevel_; }

 private:
  std::optional<qint64> tourIndex_;
  std::optional<qint64> tourPreviewLevel_;
  Inputs inputs_;
  QSizeF viewSize_;
  std::optional<KingdomMapBuildingHotspot> hoveredBuilding_;
  bool worldBossHovered_ = false;
  bool liveHoverRaised_ = false;
};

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
#include <functional>
#include <optional>

#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "kingdom/map/kingdom_map_world_state.h"
#include "kingdom/map/tour/kingdom_tour_camera.h"
#include "platform/clock/scheduler.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "services/guild/guild_board.h"
#include "services/worldboss/world_boss_board.h"

class Preferences;

class KingdomMapViewModel {
 public:
  static constexpr const char* kTourSeenKey = "kingdom.tourSeen";
  static constexpr qint64 kEvolutionTopLevel = 25;
  static constexpr Scheduler::Duration kEvolutionDelay{500};
  static constexpr Scheduler::Duration kEvolutionStep{95};

  KingdomMapViewModel() = default;
  // A growth preview in progress refers to this model: never copied, and
  // stopped when the model goes.
  KingdomMapViewModel(const KingdomMapViewModel&) = delete;
  KingdomMapViewModel& operator=(const KingdomMapViewModel&) = delete;
  ~KingdomMapViewModel();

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
    // The user has not enlisted against the Scourge: the bridge stands as
    // the way to enlist, board or not.
    bool worldBossRaisesBanner = false;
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
  // Where a child of the map stands: moved, when the aspect fill cuts its
  // point off or too near an edge, to lie wholly inside the view, so a
  // marker at the art's edge and its caption stay in reach at every size.
  QRect keptInView(const QRect& rect) const;
  static constexpr int kViewMargin = 4;
  // Whether a rectangle of the view lies over a realm's building.
  bool coversBuilding(const QRectF& rect) const;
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

  // The guided tour. The growth preview waits on the scheduler; the seen
  // flag lives in the preferences. Without a scheduler the kingdom shows its
  // last stage at once, as under reduced motion.
  void setTourHost(Scheduler* scheduler, Preferences* preferences);
  void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }
  bool reduceMotion() const { return reduceMotion_; }
  // Whether this screen may start the tour by itself; it also shows the
  // replay control.
  void setAutoStartTour(bool autoStart) { autoStartTour_ = autoStart; }
  bool showsTourReplay() const { return autoStartTour_; }
  bool tourSeen() const;
  // Told true when a tour starts and false when it ends.
  std::function<void(bool)> onTourActiveChanged;
  // The preview level changed on its own (the growth preview).
  std::function<void()> onTourChanged;

  static const QList<KingdomTourWaypoint>& tourWaypoints();
  // The first time the screen shows: the tour starts unless it was seen.
  void appeared();
  void startTour();
  void goToTourStop(qint64 index);
  void nextTourStop();  // past the last stop, the tour ends
  void endTour();
  void runEvolution();
  // 0.9 s from nowhere; see KingdomTourCamera::flightDuration.
  static double flightDuration(std::optional<qint64> from, qint64 to);
  bool evolutionRunning() const { return evolutionTask_ != 0; }

  std::optional<KingdomTourWaypoint> tourStop() const;
  KingdomTourTransform tourTransform() const { return KingdomTourCamera::transform(tourStop(), viewSize_); }
  // How long the camera takes to its present transform; none makes it jump.
  std::optional<double> flightSeconds() const { return flightSeconds_; }
  // How long the card takes to leave at the tour's end; none when it goes at once.
  std::optional<double> cardFadeSeconds() const { return cardFadeSeconds_; }

 private:
  std::optional<double> animated(double seconds) const;
  void cancelEvolution();
  void evolveTo(qint64 level);

  std::optional<qint64> tourIndex_;
  std::optional<qint64> tourPreviewLevel_;
  std::optional<double> flightSeconds_ = 1.4;
  std::optional<double> cardFadeSeconds_;
  Scheduler* scheduler_ = nullptr;
  Preferences* preferences_ = nullptr;
  Scheduler::TaskId evolutionTask_ = 0;
  bool reduceMotion_ = false;
  bool autoStartTour_ = false;
  Inputs inputs_;
  QSizeF viewSize_;
  std::optional<KingdomMapBuildingHotspot> hoveredBuilding_;
  bool worldBossHovered_ = false;
  bool liveHoverRaised_ = false;
};

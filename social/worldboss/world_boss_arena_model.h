#pragma once
// The world boss's arena as state: the board it shows (the seed, else the
// service's latest), which layers stand on the map, the boss's pill and
// health bar, the three markers with their hover labels and what a click on
// each opens, the nine flags of the arena, the user's damage of today, the
// cry bubbles over the vigil's candles, and the appear task.
//
// Figures from the board are shown as received, but `hp − dealt` saturates:
// no board makes the arena fail. The boss stands while that saturated value
// is above 0 and its status is not exactly "slain".
//
// Each showing refreshes a stale board (unless seeded), then restores the
// vigil of the current slot (unless seeded), one after the other; hiding the
// arena drops the rest of a task still running.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "rules/core/loc.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"
#include "services/vigil/vigil_room.h"
#include "services/vigil/vigil_suggestion_group.h"
#include "services/worldboss/world_boss_board.h"
#include "social/worldboss/world_boss_arena_placement.h"

class VigilService;
class WorldBossService;

class WorldBossArenaModel : public QObject {
  Q_OBJECT

 public:
  struct Inputs {
    std::optional<WorldBossBoard> seedBoard;
    std::optional<VigilRoom> vigilSeedRoom;
    // The pledges offered in the vigil's lobby, asked for each time it
    // opens: the arena may stay on screen while the day's meetings end.
    std::function<QList<VigilSuggestionGroup>()> vigilSuggestionGroups;
    // A click on the boss; the host opens its sheet.
    std::function<void()> onOpenDetails;
    // The language in effect ("fr", "en"): the boss's and the banner's names.
    QString language = Loc::currentLanguage();
    // The narrative mode of the characters' sprites.
    RPGMode mode = RPGMode::heroicPapa;
    // The vigil lobby's header button; the host opens the vigil's sheet.
    std::function<void()> onOpenVigil;
    // Escape on the arena: the host takes the user back where they came from.
    std::function<void()> onClose;
  };

  // What stands on the map, back to front.
  struct Layers {
    bool map = true;
    bool shade = true;
    bool boss = false;
    bool contribution = false;
    bool ranking = false;
    bool banner = false;
    bool vigil = true;
    bool operator==(const Layers&) const = default;
  };

  enum class Marker { contribution, ranking, banner };

  struct BossMarker {
    QString assetName;  // "world_boss_" + key
    QString emoji;
    QString name;    // in the language in effect
    QString points;  // "750 PV"
    qint64 remaining = 0;
    qint64 hp = 0;
    double fraction = 0;  // of the bar, 0...1
    QString barLabel;     // "750 / 1000 PV"
    QString accessibility;
  };

  struct MarkerLook {
    const char* assetName;
    const char* fallbackEmoji;
    const char* objectName;  // the accessibility identifier
  };

  struct HoverLabel {
    QString title;
    std::optional<QString> figure;  // a second line, in the number face
  };

  struct MapToast {
    QString emoji;
    QString text;
    bool operator==(const MapToast&) const = default;
  };

  // The vigil's campfire, each layer centred on the vigil's point and moved
  // by its offset in map units times s, back to front: the candles of the
  // first four members, the user's figure, the bot sentinel, the fire, and
  // the hover label (which takes no pointer).
  struct VigilCandle {
    VigilRoom::Candle member;
    std::optional<MapToast> toast;
    QRectF frame;  // 150 × s square
    bool operator==(const VigilCandle&) const = default;
  };
  struct VigilFigure {
    std::optional<QString> assetName;  // absent: the avatar stands in
    QString avatar;
    QString name;
    QPointF centre;
    double width = 0;  // 118 × s
    double sprite = 0;
    bool operator==(const VigilFigure&) const = default;
  };
  struct VigilBot {
    QPointF centre;
    double width = 0;
    double sprite = 0;
    bool operator==(const VigilBot&) const = default;
  };
  struct VigilMarker {
    QList<VigilCandle> candles;
    std::optional<VigilFigure> figure;
    std::optional<VigilBot> bot;
    qint64 fireLevel = 1;
    QRectF fire;  // 112 × s square on the vigil's point
    std::optional<QPointF> hoverLabelCentre;
  };
  static constexpr QPointF kVigilCandleOffsets[] = {{-128, -34}, {-112, 78}, {116, 72}, {128, -36}};
  static constexpr double kVigilCandle = 150;
  static constexpr double kVigilFire = 112;
  static constexpr double kVigilFigureWidth = 118;
  static constexpr double kVigilFigureSprite = 42;
  static constexpr double kVigilBotSprite = 72;
  static constexpr QPointF kVigilFigureOffset{18, 112};
  static constexpr QPointF kVigilBotOffset{18, 210};
  static constexpr double kVigilHoverLift = 88;

  WorldBossArenaModel(WorldBossService& service, VigilService& vigil, Inputs inputs,
                      QObject* parent = nullptr);

  WorldBossService& service() const { return service_; }
  VigilService& vigil() const { return vigil_; }
  const Inputs& inputs() const { return inputs_; }

  // The seed board, else the service's latest.
  std::optional<WorldBossBoard> board() const;
  static bool alive(const WorldBossBoard::Boss& boss);
  Layers layers() const;

  // The boss.
  std::optional<BossMarker> bossMarker() const;  // while it is alive
  static BossMarker bossMarker(const WorldBossBoard::Boss& boss, const QString& language);
  // At least 8 points, out of the whole bar's width.
  static double fillWidth(double fraction, double barWidth);
  // The separator i (1 to 7) across the bar: w × i ÷ 8 from the inset
  // track's leading corner, 3 points in.
  static double separatorX(int i, double barWidth);
  void openDetails() const;

  // The markers.
  static MarkerLook look(Marker marker);
  static QPointF mapPoint(Marker marker);
  bool shows(Marker marker) const;
  // The icon's square and the hover label's centre in an arena of `size`.
  static QRectF iconFrame(Marker marker, QSizeF size);
  static QPointF hoverLabelCentre(Marker marker, QSizeF size);
  HoverLabel hoverLabel(Marker marker) const;
  void click(Marker marker);
  void setHovered(Marker marker, bool hovered);
  bool hovered(Marker marker) const;

  // The nine flags.
  bool showRanking() const { return showRanking_; }
  bool showContribution() const { return showContribution_; }
  bool showBanner() const { return showBanner_; }
  bool showVigilLobby() const { return showVigilLobby_; }
  bool isFireHovered() const { return isFireHovered_; }
  bool isBannerHovered() const { return isBannerHovered_; }
  bool isRankingHovered() const { return isRankingHovered_; }
  bool isContributionHovered() const { return isContributionHovered_; }
  bool vigilBotJoined() const { return vigilBotJoined_; }
  void setShowRanking(bool shown) { set(showRanking_, shown); }
  void setShowContribution(bool shown) { set(showContribution_, shown); }
  void setShowBanner(bool shown) { set(showBanner_, shown); }
  void setShowVigilLobby(bool shown) { set(showVigilLobby_, shown); }
  void setFireHovered(bool hovered) { set(isFireHovered_, hovered); }
  void setVigilBotJoined(bool joined) { set(vigilBotJoined_, joined); }

  // The cry bubble over a member's candle: the vigil's toast of at most
  // 4.5 s, else the seed room's first cry of that name, whatever its age.
  std::optional<MapToast> mapToast(const VigilRoom::Candle& member, const QDateTime& now) const;

  // The vigil: the seed room, else the service's room of the current slot.
  std::optional<VigilRoom> vigilRoom() const;
  // `now` picks the cries over the candles.
  VigilMarker vigilMarker(QSizeF size, const QDateTime& now) const;
  // When the cries over the candles next change with time alone: the first
  // moment a cry shown at `now` goes. None while none is to go (a new cry
  // comes with the vigil's change, a seed room's cries stay).
  std::optional<QDateTime> nextCryChange(const QDateTime& now) const;
  QString vigilHoverLabel() const;
  QPointF vigilCentre(QSizeF size) const;

  // The arena came on screen or left it.
  void setShown(bool shown);
  bool isShown() const { return shown_; }

 signals:
  void changed();
  // An appear task ended, run to its end or dropped (tests wait on it).
  void appearEnded();

 private:
  void set(bool& flag, bool value);
  QCoro::Task<> appear(quint64 generation);

  WorldBossService& service_;
  VigilService& vigil_;
  Inputs inputs_;
  bool showRanking_ = false;
  bool showContribution_ = false;
  bool showBanner_ = false;
  bool showVigilLobby_ = false;
  bool isFireHovered_ = false;
  bool isBannerHovered_ = false;
  bool isRankingHovered_ = false;
  bool isContributionHovered_ = false;
  bool vigilBotJoined_ = false;
  bool shown_ = false;
  quint64 generation_ = 0;
};

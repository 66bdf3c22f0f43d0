#pragma once
// The guild hall as state: the invitation for a player without a guild,
// else the hall map with the week's boss, the XP badge, the ranking badge,
// the cards the pointer calls up and the full ranking. The hall keeps its
// own board: each time it comes on screen it fetches once, a failure keeps
// what it had, and an answer that comes after it left the screen is
// dropped. Everything the hall draws is placed here, in the map's own
// units projected to the hall's size.

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "app/ui/kingdom_map_projection.h"
#include "rules/kingdom/guild_roles.h"
#include "rules/quest/rpg_mode.h"
#include "services/guild/guild_board.h"

class Clock;
class GuildService;

class GuildHallModel : public QObject {
  Q_OBJECT

 public:
  // Where things stand on the 1672 × 941 hall map.
  static constexpr QPointF kBossPoint{815, 278};
  static constexpr QPointF kXpPoint{822, 538};
  static constexpr QPointF kRankingPoint{1210, 371};
  static constexpr QSizeF kMinimumSize{620, 560};
  static constexpr QSizeF kIdealSize{960, 720};
  static constexpr QSizeF kRankingSize{420, 520};
  static constexpr double kMinHoverSide = 24;

  // `localMode` gives the narrative mode the user plays now.
  GuildHallModel(GuildService& service, const Clock& clock, std::function<RPGMode()> localMode,
                 QObject* parent = nullptr);

  bool isMember() const;
  // The guild's name, else "Salle de guilde".
  QString title() const;

  const std::optional<GuildBoard>& board() const { return board_; }
  const std::optional<GuildBoard::Season>& season() const;
  // The week's boss, else the default one.
  QString bossAsset() const;
  QString bossEmoji() const;

  bool bossHovered() const { return bossHovered_; }
  bool xpHovered() const { return xpHovered_; }
  bool showFullRanking() const { return showFullRanking_; }
  void setBossHovered(bool hovered);
  void setXpHovered(bool hovered);
  void setShowFullRanking(bool shown);
  // What the pointer has called up.
  bool showsBadges() const { return board_.has_value(); }
  bool showsBossCard() const { return bossHovered_ && season().has_value(); }
  bool showsWeekCard() const { return xpHovered_ && board_.has_value(); }

  // The hall came on screen or left it.
  void setShown(bool shown);
  bool isShown() const { return shown_; }
  int fetchesStarted() const { return fetches_; }

  // Today's day key, the user's narrative mode and character's vocation:
  // what the user's own row and the week's chart read.
  QString todayKey() const;
  RPGMode localMode() const;
  std::optional<QString> localVocation() const;

  // The ranking badge's two lines: the first member as the board lists them
  // and their week's XP ("Aucun héros" and "0 XP" for an empty list).
  static std::pair<QString, QString> leader(const GuildBoard& board);

  // The members' weekly roles, negative counts taken as 0.
  static QMap<QString, GuildRole> roles(const GuildBoard& board);

  struct Geometry {
    KingdomMapProjection projection;
    QPointF boss, xp, ranking;  // the anchors in the hall
    QRectF bossSprite;          // 154 map units square
    QRectF bossHover;           // 78 × 102 map units, at least 24 × 24
    QRectF xpHover;             // 92 × 62 map units, at least 24 × 24
  };
  static Geometry geometry(QSizeF size);

  // The members at the round table, one figure a member, in the board's
  // order and six at most: first the table's front and its two ends, then
  // the far side, behind the table (its rim hides their lower half). No
  // board, no figure: the hall stands empty rather than peopled by others.
  struct Seat {
    QString memberId;
    std::optional<QString> asset;  // none: the emoji stands in
    QRectF frame;                  // in the hall
    bool behindTable = false;
    bool operator==(const Seat&) const = default;
  };
  static constexpr qsizetype kSeatCount = 6;
  QList<Seat> seats(QSizeF size) const;
  // The table's rim in the hall, which covers whoever sits behind it.
  static QRectF tableRim(QSizeF size);
  // The cards' centres, held inside the hall (the lower bound first, so the
  // upper one wins in a hall too small for both).
  static QPointF bossCardCentre(QSizeF size, const Geometry& geometry);
  static QPointF weekCardCentre(QSizeF size, const Geometry& geometry);

 signals:
  void changed();
  // A fetch ended, kept or dropped (tests wait on it).
  void fetchEnded();

 private:
  void sync();
  QCoro::Task<> reload(quint64 generation);

  GuildService& service_;
  const Clock& clock_;
  std::function<RPGMode()> localMode_;
  std::optional<GuildBoard> board_;
  bool bossHovered_ = false;
  bool xpHovered_ = false;
  bool showFullRanking_ = false;
  bool shown_ = false;
  bool hallOnScreen_ = false;  // shown and a member
  quint64 generation_ = 0;
  int fetches_ = 0;
};

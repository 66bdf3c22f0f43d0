#pragma once
// The bridge of the kingdom map as the way to the world boss: an invisible
// area laid exactly over the bridge of the art that opens the Scourge's map
// when clicked and tells the map when the pointer enters and leaves it. The
// map shows it while the Scourge of the latest board lives, and to a user not
// enlisted yet as the way to raise a banner (the Scourge's map, without a
// board, holds the banner to hoist); the hover flag and the action belong to
// the map.

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "app/ui/hot_spot.h"
#include "services/worldboss/world_boss_board.h"

class KingdomWorldBossBridgeHotspot : public HotSpot {
  Q_OBJECT

 public:
  // The bridge in image points of the 1672 × 941 map.
  static constexpr QRectF kBridge{1340, 680, 270, 210};

  // `imageRect` mapped with the map's aspect fill while the viewport has a
  // positive width and height; else (0, 0, w, h), unscaled.
  static QRectF viewRect(const QRectF& imageRect, const QSizeF& viewportSize);
  // Where the bridge takes clicks: its view rectangle, moved to lie wholly
  // inside the map where the aspect fill cuts it off, as the map's markers
  // are (a narrow map, the sidebar shown).
  static QRectF shownRect(const QRectF& imageRect, const QSizeF& viewportSize);
  // A loaded board whose boss is not "slain" and has at least 1 point left.
  static bool isShown(const std::optional<WorldBossBoard>& board);

  KingdomWorldBossBridgeHotspot(std::function<void()> action, std::function<void(bool)> onHoverChanged,
                                QRectF imageRect = kBridge, QWidget* map = nullptr);

  const QRectF& imageRect() const { return imageRect_; }
  // Takes its place over the bridge for the map's size.
  void place(const QSizeF& viewportSize);
  // Told whether the user goes to the boss's map to raise a banner there.
  void setRaisesBanner(bool raisesBanner);

 private:
  QRectF imageRect_;
};

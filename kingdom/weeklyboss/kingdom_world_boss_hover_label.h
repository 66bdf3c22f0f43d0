#pragma once
// The caption over the world boss's bridge while the pointer rests on it:
// "Le Fléau" with its burst, and "Ouvrir la carte du boss" (or, for a user
// not enlisted yet, "Hisser sa bannière"), on a small card
// centred over the bridge, its centre 28 points above the bridge's top edge
// whatever the map's scale. It takes neither clicks nor hover: the map under
// it keeps the pointer. The map shows it while the bridge is hovered and its
// guided tour is not running.

#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"

class KingdomWorldBossHoverLabel : public QWidget {
  Q_OBJECT

 public:
  static constexpr qreal kLift = 28;
  static constexpr qreal kShadowRadius = 8;
  static constexpr qreal kShadowOffset = 4;

  static bool isShown(bool bridgeHovered, bool tourRunning) { return bridgeHovered && !tourRunning; }
  // The caption's card at its ideal size, centred at (midX, minY − 28) of
  // the mapped bridge.
  static QSizeF cardSize(bool raisesBanner = false);
  static QRectF cardRect(const QRectF& imageRect, const QSizeF& viewportSize, bool raisesBanner = false);
  // The caption's second line.
  static QString hint(bool raisesBanner);

  explicit KingdomWorldBossHoverLabel(QRectF imageRect = KingdomWorldBossBridgeHotspot::kBridge,
                                      QWidget* map = nullptr);

  // Takes its place for the map's size (the card and room for its shadow).
  void place(const QSizeF& viewportSize);
  // The user goes to the boss's map to raise a banner there.
  void setRaisesBanner(bool raisesBanner);
  bool raisesBanner() const { return raisesBanner_; }
  // The card in the widget's own coordinates.
  QRectF card() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF imageRect_;
  bool raisesBanner_ = false;
  QSizeF placedFor_;
};

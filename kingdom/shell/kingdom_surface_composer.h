#pragma once
// Which screen each kingdom surface shows, and the factory that builds it.
// A screen plugs into its slot once it exists; a surface whose slot is empty
// shows the base colour. A slot may also feed a shown screen the snapshot's
// new state in place, so that its own view state (selections, hovers) lasts
// across refreshes.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_navigation_surface.h"

enum class KingdomSurfaceSlot {
  map,          // the realm map with its sheets
  month,        // the personal realm, style "month"
  week,         // the personal realm, any other style
  deadlines,
  reminders,
  realmDetail,  // the factions realm's guild hall
  tasks,        // the household task map (the family realm too)
  forge,        // the ticket forge (the tickets realm too)
  worldBoss,
};
inline constexpr int kKingdomSurfaceSlotCount = 9;

// The personal realm is the month only for a style of exactly "month".
KingdomSurfaceSlot kingdomSurfaceSlot(const KingdomNavigationSurface& surface, const QString& calendarStyle);

class KingdomSurfaceComposer {
 public:
  struct Factory {
    std::function<QWidget*(const KingdomNavigationSurface& surface, QWidget* parent)> build;
    // Feeds a screen this slot built the current state; none: left as built.
    std::function<void(QWidget* screen)> update;
  };

  void setSlot(KingdomSurfaceSlot slot, Factory factory);
  bool hasSlot(KingdomSurfaceSlot slot) const;

  // The screen of `surface`, or none (the base colour) while its slot is empty.
  QWidget* compose(const KingdomNavigationSurface& surface, const QString& calendarStyle, QWidget* parent) const;
  void update(const KingdomNavigationSurface& surface, const QString& calendarStyle, QWidget* screen) const;

 private:
  std::array<Factory, kKingdomSurfaceSlotCount> slots_;
};

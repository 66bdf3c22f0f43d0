#include "kingdom/shell/kingdom_surface_composer.h"

#include <QVariant>

KingdomSurfaceSlot kingdomSurfaceSlot(const KingdomNavigationSurface& surface, const QString& calendarStyle) {
  switch (surface.surfaceCase()) {
    case KingdomNavigationSurface::Case::map: return KingdomSurfaceSlot::map;
    case KingdomNavigationSurface::Case::worldBoss: return KingdomSurfaceSlot::worldBoss;
    case KingdomNavigationSurface::Case::tasks: return KingdomSurfaceSlot::tasks;
    case KingdomNavigationSurface::Case::forge: return KingdomSurfaceSlot::forge;
    case KingdomNavigationSurface::Case::realm: break;
  }
  switch (surface.shownRealm()) {
    case KingdomRealmID::personal:
      return calendarStyle == QStringLiteral("month") ? KingdomSurfaceSlot::month : KingdomSurfaceSlot::week;
    case KingdomRealmID::deadlines: return KingdomSurfaceSlot::deadlines;
    case KingdomRealmID::reminders: return KingdomSurfaceSlot::reminders;
    // The family and tickets realms are never open on their own: opening
    // them opens the task map and the forge.
    case KingdomRealmID::family: return KingdomSurfaceSlot::tasks;
    case KingdomRealmID::tickets: return KingdomSurfaceSlot::forge;
    case KingdomRealmID::factions: return KingdomSurfaceSlot::realmDetail;
  }
  return KingdomSurfaceSlot::map;
}

void KingdomSurfaceComposer::setSlot(KingdomSurfaceSlot slot, Factory factory) {
  slots_[static_cast<int>(slot)] = std::move(factory);
}

bool KingdomSurfaceComposer::hasSlot(KingdomSurfaceSlot slot) const {
  return static_cast<bool>(slots_[static_cast<int>(slot)].build);
}

QWidget* KingdomSurfaceComposer::compose(const KingdomNavigationSurface& surface, const QString& calendarStyle,
                                         QWidget* parent) const {
  const Factory& factory = slots_[static_cast<int>(kingdomSurfaceSlot(surface, calendarStyle))];
  if (!factory.build) return nullptr;
  QWidget* screen = factory.build(surface, parent);
  if (screen) screen->setProperty("kingdomSurfaceSlot", static_cast<int>(kingdomSurfaceSlot(surface, calendarStyle)));
  return screen;
}

void KingdomSurfaceComposer::update(const KingdomNavigationSurface& surface, const QString& calendarStyle,
                                    QWidget* screen) const {
  if (!screen) return;
  const KingdomSurfaceSlot slot = kingdomSurfaceSlot(surface, calendarStyle);
  // A screen built for another slot (the style changed since) is rebuilt by
  // the caller instead. A screen no slot built (the base colour, or one
  // handed to the stage directly) carries no mark: it is never taken for
  // the slot numbered zero and fed as that slot's screen.
  const QVariant built = screen->property("kingdomSurfaceSlot");
  if (!built.isValid() || built.toInt() != static_cast<int>(slot)) return;
  const Factory& factory = slots_[static_cast<int>(slot)];
  if (factory.update) factory.update(screen);
}

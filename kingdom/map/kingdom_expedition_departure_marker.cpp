#include "kingdom/map/kingdom_expedition_departure_marker.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"

KingdomExpeditionDepartureMarker::KingdomExpeditionDepartureMarker(bool isDisabled, std::function<void()> action,
                                                                   AnimationTick* tick, QWidget* parent)
    : KingdomMapLandmarkMarker({QSize(128, 122), QStringLiteral("expedition_departure_post"), QStringLiteral("🧭"), 96,
                                58, Theme::primary, 0.65, true},
                               std::move(action), tick, parent) {
  setCaption(localized("Partir en expédition"));
  setToolTip(localized("Poste de départ des expéditions"));
  setAccessibleName(localized("Partir en expédition"));
  setAccessibleDescription(localized("Ouvre le choix de la cible à affronter"));
  setDisabledLandmark(isDisabled);
}

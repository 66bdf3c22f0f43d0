#include "kingdom/panels/kingdom_rest_campfire_marker.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/kingdom_capacity_palette.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

KingdomMapLandmarkMarker::Style campfireStyle() {
  KingdomMapLandmarkMarker::Style style;
  style.frame = {KingdomRestCampfireMarker::kFrameWidth, KingdomRestCampfireMarker::kFrameHeight};
  style.spriteName = QStringLiteral("rest_campfire");
  style.fallbackEmoji = QStringLiteral("🔥");
  style.spriteSize = 86;
  style.cardRise = 62;
  style.cardStroke = Theme::primary;
  style.cardStrokeOpacity = 0.62;
  style.capsuleCard = false;
  style.sideRoom = 44;
  return style;
}

}  // namespace

KingdomRestCampfireMarker::Look KingdomRestCampfireMarker::look(Capacity::Level level, bool restDeclared,
                                                                bool hovering, bool animationsEnabled) {
  // The pointer and motion act as on every landmark; a campfire is never disabled.
  const KingdomMapLandmarkMarker::Look landmark =
      KingdomMapLandmarkMarker::look(hovering, false, animationsEnabled);
  Look l;
  l.title = restDeclared ? localized("Jour de repos déclaré") : localized("Repos & capacité");
  l.subtitle = restDeclared ? localized("Le sanctuaire protège ta série") : KingdomCapacityPalette::title(level);
  l.showsCard = landmark.showsCard;
  l.scale = landmark.scale;
  l.lift = landmark.lift;
  return l;
}

KingdomRestCampfireMarker::KingdomRestCampfireMarker(Capacity::Level level, bool restDeclared,
                                                     std::function<void()> action, AnimationTick* tick,
                                                     QWidget* parent)
    : KingdomMapLandmarkMarker(campfireStyle(), std::move(action), tick, parent) {
  setAccessibleDescription(localized("Ouvre le détail de ta charge d'agenda et du repos"));
  setInputs(level, restDeclared);
}

void KingdomRestCampfireMarker::setInputs(Capacity::Level level, bool restDeclared) {
  const Look l = look(level, restDeclared, isHovering(), DesktopMotion::animationsEnabled());
  setToolTip(l.title);
  setAccessibleName(l.title);
  setCaption(l.title, l.subtitle);
}

/*
 * Words the weekly boss's gate and passes those words to the landmark marker it derives from;
 * construction and later updates both go through setBoss, so they cannot word it differently.
 */
#include "kingdom/map/kingdom_solo_boss_arena_marker.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"

KingdomSoloBossArenaMarker::Texts KingdomSoloBossArenaMarker::texts(const WeeklyBoss::Boss& boss) {
  return {localized("Boss solo — ") + boss.title,
          boss.isDefeated() ? localized("Boss vaincu") : localized("Ouvre le panneau du boss")};
}

KingdomSoloBossArenaMarker::KingdomSoloBossArenaMarker(const WeeklyBoss::Boss& boss, std::function<void()> action,
                                                       AnimationTick* tick, QWidget* parent)
    : KingdomMapLandmarkMarker({QSize(138, 132), QStringLiteral("solo_arena_gate"), QStringLiteral("🛡️"), 92, 66,
                                Theme::ember, 0.72, false},
                               std::move(action), tick, parent) {
  // The description is the same for every boss, so setBoss leaves it alone.
  setAccessibleDescription(localized("Ouvre le panneau du boss solo hebdomadaire"));
  setBoss(boss);
}

// The state goes to the caption only; tooltip and accessible name carry the title.
void KingdomSoloBossArenaMarker::setBoss(const WeeklyBoss::Boss& boss) {
  const Texts t = texts(boss);
  setCaption(t.title, t.state);
  setToolTip(t.title);
  setAccessibleName(t.title);
}

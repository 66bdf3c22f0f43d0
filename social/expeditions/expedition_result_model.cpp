/*
 * Settles in one pass all that the result screen will show, so that the view only has to lay it
 * out. A victory fills the two pills and a retreat fills noReward; the view chooses between them
 * by which are set.
 */
#include "social/expeditions/expedition_result_model.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "social/expeditions/expedition_artwork.h"

ExpeditionResultLook ExpeditionResultLook::of(const ExpeditionState& expedition) {
  ExpeditionResultLook look;
  look.victory = expedition.issue == ExpeditionIssue::defeated;
  look.targetTitle = expedition.target.title;
  // A run whose minutes are too many to count has no deadline: it was
  // resolved by hand, so its walk starts where it was resolved.
  const Instant deadline =
      expedition.deadline().value_or(expedition.resolvedAt.value_or(expedition.startedAt));
  if (look.victory) {
    const ExpeditionReward reward = expedition.awardedReward();
    look.outcome = localized("VAINCU");
    look.outcomeColor = Theme::primaryBright;
    look.epilogue = localized("La chronique retiendra que tu es allé jusqu'au bout.");
    look.xpPill = QStringLiteral("+%1 XP").arg(reward.xp);
    look.goldPill = QStringLiteral("+%1 🪙").arg(reward.gold);
    look.button = localized("Rentrer au royaume");
    look.buttonTint = Theme::primary;
    look.backdrop = QString::fromLatin1(ExpeditionArtwork::kVictoryRoad);
    // The date of resolution plays no part here when there is a deadline: a victory due at 10:25
    // but resolved at 10:40 walks from 10:25.
    look.walkStart = deadline;
  } else {
    look.outcome = localized("REPLIÉ");
    look.outcomeColor = Theme::ember;
    look.epilogue = localized("Tu rentres vivant. La prochaine sortie sera la bonne.");
    look.noReward = localized("Aucune récompense");
    look.button = localized("Retour à la carte");
    look.buttonTint = Theme::ember;
    look.backdrop = QString::fromLatin1(ExpeditionArtwork::kRetreatRoad);
    // Without a date of retreat this falls back on the deadline, which itself falls back on the
    // start of the run.
    look.walkStart = expedition.resolvedAt.value_or(deadline);
  }
  return look;
}

/*
 * Turns realms and objectives into display text, passing each French source text through
 * Loc::text. Counted titles fetch the pattern first and insert the number afterwards, so the
 * lookup key is the text with its placeholder still in it.
 */
#include "rules/kingdom/world_quests_labels.h"

#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace WorldQuestsLabels {

QString realmName(WorldQuests::Realm realm) {
  // There is no default case, which lets compilers that warn about unhandled enum values point at
  // a realm added without a name. A value outside the enum falls through to a null string.
  switch (realm) {
    case WorldQuests::Realm::personal:
      return Loc::text("Calendrier");
    case WorldQuests::Realm::tickets:
      return Loc::text("Atelier des tickets");
    case WorldQuests::Realm::reminders:
      return Loc::text("Rappels");
    case WorldQuests::Realm::deadlines:
      return Loc::text("Boss");
    case WorldQuests::Realm::family:
      return Loc::text("Tâches");
  }
  return {};
}

QString title(const WorldQuests::Objective& objective) {
  const qint64 n = objective.targetCount;
  switch (objective.kind) {
    case WorldQuests::ObjectiveKind::invitations:
      return n <= 1 ? Loc::text("Répondre à l'invitation en attente")
                    : Format::format(Loc::text("Répondre aux %lld invitations en attente"), {n});
    // The number is part of the text: a target of 4 still reads "1 ticket".
    case WorldQuests::ObjectiveKind::backlogTicket:
      return Loc::text("Sortir 1 ticket du backlog");
    case WorldQuests::ObjectiveKind::ticketDone:
      return Loc::text("Terminer 1 ticket en cours");
    case WorldQuests::ObjectiveKind::remindersOverdue:
      return Loc::text("Garder zéro rappel en retard ce soir");
    case WorldQuests::ObjectiveKind::remindersDone:
      return n <= 1 ? Loc::text("Terminer 1 rappel du jour")
                    : Format::format(Loc::text("Terminer %lld rappels du jour"), {n});
    case WorldQuests::ObjectiveKind::deadlineClear:
      return Loc::text("Aucune échéance dépassée ce soir");
    case WorldQuests::ObjectiveKind::vaultTasks:
      return n <= 1 ? Loc::text("Terminer 1 tâche du coffre")
                    : Format::format(Loc::text("Terminer %lld tâches du coffre"), {n});
  }
  return {};
}

}  // namespace WorldQuestsLabels

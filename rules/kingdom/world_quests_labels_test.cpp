/*
 * Checks the titles and two realm names in French, then one counted title in English. The table
 * pairs a kind and a target with the exact text expected, including targets of 1, 0 and -1, where
 * the singular applies.
 */
#include "rules/kingdom/world_quests_labels.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

namespace {

using WorldQuests::ObjectiveKind;

// Sets just the two fields that a title is built from; the others keep their defaults.
WorldQuests::Objective objective(ObjectiveKind kind, qint64 target) {
  WorldQuests::Objective o;
  o.kind = kind;
  o.targetCount = target;
  return o;
}

}  // namespace

TEST(WorldQuestsLabels, TitlesCountTheirTargetAndRealmsHaveTheirNames) {
  const struct {
    ObjectiveKind kind;
    qint64 target;
    const char* title;
  } cases[] = {
      {ObjectiveKind::invitations, 3, "Répondre aux 3 invitations en attente"},
      {ObjectiveKind::invitations, 1, "Répondre à l'invitation en attente"},
      {ObjectiveKind::invitations, 0, "Répondre à l'invitation en attente"},
      {ObjectiveKind::backlogTicket, 4, "Sortir 1 ticket du backlog"},
      {ObjectiveKind::ticketDone, 2, "Terminer 1 ticket en cours"},
      {ObjectiveKind::remindersOverdue, 0, "Garder zéro rappel en retard ce soir"},
      {ObjectiveKind::remindersDone, 2, "Terminer 2 rappels du jour"},
      {ObjectiveKind::remindersDone, -1, "Terminer 1 rappel du jour"},
      {ObjectiveKind::deadlineClear, 5, "Aucune échéance dépassée ce soir"},
      {ObjectiveKind::vaultTasks, 12, "Terminer 12 tâches du coffre"},
      {ObjectiveKind::vaultTasks, 1, "Terminer 1 tâche du coffre"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The expected texts hold accents, so they are decoded as UTF-8 before the comparison.
    EXPECT_EQ(WorldQuestsLabels::title(objective(c.kind, c.target)), QString::fromUtf8(c.title));
  }
  EXPECT_EQ(WorldQuestsLabels::realmName(WorldQuests::Realm::deadlines), "Boss");
  EXPECT_EQ(WorldQuestsLabels::realmName(WorldQuests::Realm::tickets), "Atelier des tickets");
  // The French expectations have to stay above this line, since the language is switched for what
  // follows. The English title then shows that the count also reaches a translated pattern.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(WorldQuestsLabels::title(objective(ObjectiveKind::invitations, 3)),
            "Answer the 3 pending invitations");
}

#pragma once
// The words of the world quests: the realm an objective belongs to and the
// objective's title, in the current language.

#include <QString>

#include "rules/kingdom/world_quest_board.h"

namespace WorldQuestsLabels {

QString realmName(WorldQuests::Realm realm);
// Counted titles take the singular for a target of 1 and below.
QString title(const WorldQuests::Objective& objective);

}  // namespace WorldQuestsLabels

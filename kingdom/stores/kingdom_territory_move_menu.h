#pragma once
// The context-menu entries that move a quest, or every quest of its
// calendar, to another realm, and give it back to the automatic placement.

#include <QList>
#include <QString>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"

class QMenu;
class KingdomTerritoryOverrideStore;

namespace KingdomTerritoryMoveMenu {

// The realms a quest may be moved to, in menu order: factions and reminders
// gather their content otherwise.
const QList<KingdomRealmID>& moveTargets();
// "Tâches", "Calendrier", "Atelier des tickets", "Boss", in the current language.
QString label(KingdomRealmID realm);

// Appends "Déplacer vers…" with one submenu per target ("Seulement cette
// quête", and "Toujours ce calendrier" when the calendar is known), then
// "Rendre au classement automatique" while an override applies to the quest
// (its own first, else its calendar's). Every target is offered whatever
// realm the quest is in now. The store must outlive the menu.
void populate(QMenu& menu, const QString& questID, const std::optional<QString>& calendarID,
              KingdomTerritoryOverrideStore& store);

}  // namespace KingdomTerritoryMoveMenu

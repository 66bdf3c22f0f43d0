#include "kingdom/stores/kingdom_territory_move_menu.h"

#include <QMenu>

#include "kingdom/stores/kingdom_territory_override_store.h"
#include "rules/core/loc.h"

namespace KingdomTerritoryMoveMenu {

const QList<KingdomRealmID>& moveTargets() {
  static const QList<KingdomRealmID> targets{KingdomRealmID::family, KingdomRealmID::personal,
                                             KingdomRealmID::tickets, KingdomRealmID::deadlines};
  return targets;
}

QString label(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return Loc::text("Tâches");
    case KingdomRealmID::personal:
      return Loc::text("Calendrier");
    case KingdomRealmID::tickets:
      return Loc::text("Atelier des tickets");
    case KingdomRealmID::deadlines:
      return Loc::text("Boss");
    case KingdomRealmID::factions:
    case KingdomRealmID::reminders:
      break;
  }
  return toString(realm);
}

void populate(QMenu& menu, const QString& questID, const std::optional<QString>& calendarID,
              KingdomTerritoryOverrideStore& store) {
  QMenu* move = menu.addMenu(Loc::text("Déplacer vers…"));
  for (const KingdomRealmID realm : moveTargets()) {
    QMenu* target = move->addMenu(label(realm));
    QObject::connect(
        target->addAction(Loc::text("Seulement cette quête")), &QAction::triggered, &store,
        [&store, realm, questID] { store.set(realm, TerritoryOverride::Scope::quest(questID)); });
    if (calendarID) {
      QObject::connect(
          target->addAction(Loc::text("Toujours ce calendrier")), &QAction::triggered, &store,
          [&store, realm, id = *calendarID] { store.set(realm, TerritoryOverride::Scope::calendar(id)); });
    }
  }
  if (!store.overrides().resolve(questID, calendarID)) return;
  QObject::connect(menu.addAction(Loc::text("Rendre au classement automatique")), &QAction::triggered, &store,
                   [&store, questID, calendarID] {
                     TerritoryOverrides next = store.overrides();
                     if (next.clearResolved(questID, calendarID)) store.commit(next);
                   });
}

}  // namespace KingdomTerritoryMoveMenu

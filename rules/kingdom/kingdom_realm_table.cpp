#include "rules/kingdom/kingdom_realm_table.h"

namespace KingdomRealmTable {

const QStringList& ticketWords() {
  static const QStringList words{"linear",       "ticket", "issue", "jira", "github", "bug",
                                 "pull request", "merge",  "prd",   "spec", "backlog"};
  return words;
}

const QStringList& deadlineWords() {
  static const QStringList words{
      "deadline", "deadlines", "rendu",     "livraison", "ship", "release", QStringLiteral("d\u00E9mo"),
      "demo",     "review",    "soumettre", "submit"};
  return words;
}

const QStringList& workMeetingWords() {
  static const QStringList words{"client",  "meeting", QStringLiteral("r\u00E9union"),
                                 "reunion", "sync",    "standup"};
  return words;
}

const QStringList& personalWords() {
  static const QStringList words{
      "sport",   "run",  "course", "perso", "personal", "meditation", QStringLiteral("m\u00E9ditation"),
      "lecture", "soin", "solo",   "focus"};
  return words;
}

const QStringList& familyWords() {
  static const QStringList words{"famille", "family",
                                 "enfant",  "enfants",
                                 "ecole",   QStringLiteral("\u00E9cole"),
                                 "creche",  QStringLiteral("cr\u00E8che"),
                                 "maison",  "courses",
                                 "repas",   "nounou"};
  return words;
}

const QStringList& familyArchetypes() {
  static const QStringList ids{"bain_rituel_coucher", "couche_bebe", "courses",      "ecole_creche",
                               "jeu_avec_enfant",     "menage",      "repas_cuisine"};
  return ids;
}

const QStringList& familyBiomeKeys() {
  static const QStringList keys{"home", "school"};
  return keys;
}

const QStringList& personalArchetypes() {
  static const QStringList ids{"sport", "temps_pour_soi"};
  return ids;
}

const QStringList& personalBiomeKeys() {
  static const QStringList keys{"gym", "spa", "park"};
  return keys;
}

}  // namespace KingdomRealmTable

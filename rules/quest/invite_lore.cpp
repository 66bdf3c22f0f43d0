/*
 * Turns an event title or an archetype id into one localised sentence. line() has the classifier
 * read the title and passes the resulting id to lineOf(), which looks it up in a constant table
 * and hands Loc::string a key with the French sentence beside it. An id missing from the table
 * takes the shared fallback, so there is no error case for a caller to handle.
 */
#include "rules/quest/invite_lore.h"

#include <QHash>

#include "rules/core/loc.h"
#include "rules/quest/classifier.h"

namespace InviteLore {
namespace {

// The ids must be spelt as the classifier spells them: line() reaches a row by no other route, and
// a misspelt one silently gives way to the fallback.
const QHash<QString, const char*>& byArchetype() {
  static const QHash<QString, const char*> lines{
      {QStringLiteral("reunion"), "On te convoque à la table ronde — le conseil n'attend que toi."},
      {QStringLiteral("repas_cuisine"), "Un festin se prépare : ta place est dressée à la grande table."},
      {QStringLiteral("social_amis"), "La compagnie se rassemble — l'aventure est meilleure à plusieurs."},
      {QStringLiteral("sport"), "L'arène t'attend : viens éprouver ta vaillance à nos côtés."},
      {QStringLiteral("transport"),
       "La route s'annonce longue : embarque, le voyage sera plus doux ensemble."},
      {QStringLiteral("rdv_medical"), "Une étape sur le chemin — on compte sur ta présence."},
      {QStringLiteral("administratif"),
       "Une quête d'intendance nous réunit : à plusieurs, le dragon de paperasse tombe plus vite."},
      {QStringLiteral("ecole_creche"), "Le petit royaume nous appelle — réponds présent·e."},
      {QStringLiteral("temps_pour_soi"), "Un moment hors du temps se prépare : joins-toi à la trêve."},
      {QStringLiteral("jeu_avec_enfant"), "L'heure du jeu va sonner — rejoins la partie."},
      {QStringLiteral("courses"), "Expédition aux mille rayons : la compagnie est la bienvenue."},
      {QStringLiteral("menage"), "Grand nettoyage du château en vue — toute aide vaillante est honorée."},
  };
  return lines;
}

}  // namespace

QString line(const QString& title) { return lineOf(Classifier::classify(title).id); }

QString lineOf(const QString& id) {
  // Both calls return the same static hash, which is what makes the two iterators comparable. An
  // id without a row, "echeance" or an empty one, never becomes a key of its own.
  if (const auto it = byArchetype().constFind(id); it != byArchetype().constEnd()) {
    // "sport" gives the key "invitelore.sport". The sentences hold accents and dashes, so their
    // bytes have to be read as UTF-8.
    return Loc::string(QStringLiteral("invitelore.") + id, QString::fromUtf8(*it));
  }
  return Loc::string("invitelore.fallback", "Une nouvelle page de l'épopée s'ouvre — et ton nom y figure.");
}

}  // namespace InviteLore

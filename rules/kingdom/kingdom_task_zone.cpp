#include "rules/kingdom/kingdom_task_zone.h"

#include <utility>

#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

QString folded(const QString& text) { return Text::fold(Text::trimWhitespaceAndNewlines(text)); }

using KeywordList = std::pair<KingdomTaskZone, QStringList>;

// The accented and plain forms both stand in the lists; folded, they meet.
const QList<KeywordList>& keywordLists() {
  static const QList<KeywordList> lists = [] {
    const QList<std::pair<KingdomTaskZone, const char*>> written = {
        {KingdomTaskZone::errands,
         "liste listes course courses achat acheter pharmacie cadeau marche marché"},
        {KingdomTaskZone::admin, "admin papier facture impot impôt mail email rdv dossier"},
        {KingdomTaskZone::routine, "bain coucher dent soin routine ecole école creche crèche enfant"},
        {KingdomTaskZone::focus, "ecrire écrire lire devoir reviser réviser focus preparer préparer"},
        {KingdomTaskZone::home, "maison menage ménage linge repas cuisine ranger nettoyer"},
    };
    QList<KeywordList> out;
    for (const auto& [zone, words] : written) {
      QStringList keywords;
      for (const QString& word : QString::fromUtf8(words).split(u' ')) keywords.append(folded(word));
      out.append({zone, keywords});
    }
    return out;
  }();
  return lists;
}

}  // namespace

namespace KingdomTaskZones {

QString title(KingdomTaskZone zone) {
  switch (zone) {
    case KingdomTaskZone::home:
      return Loc::text("Maison");
    case KingdomTaskZone::errands:
      return Loc::text("Courses");
    case KingdomTaskZone::admin:
      return Loc::text("Admin");
    case KingdomTaskZone::routine:
      return Loc::text("Routines");
    case KingdomTaskZone::focus:
      return Loc::text("Focus");
    case KingdomTaskZone::board:
      return Loc::text("A répartir");
  }
  return {};
}

QString symbolName(KingdomTaskZone zone) {
  switch (zone) {
    case KingdomTaskZone::home:
      return QStringLiteral("house.fill");
    case KingdomTaskZone::errands:
      return QStringLiteral("basket.fill");
    case KingdomTaskZone::admin:
      return QStringLiteral("doc.text.fill");
    case KingdomTaskZone::routine:
      return QStringLiteral("leaf.fill");
    case KingdomTaskZone::focus:
      return QStringLiteral("hammer.fill");
    case KingdomTaskZone::board:
      return QStringLiteral("pin.fill");
  }
  return {};
}

KingdomTaskZone classify(const VaultSideQuest& task) {
  return classifyFoldedText(folded(task.title + QLatin1Char(' ') + task.sourceRel));
}

KingdomTaskZone classifyFolded(const QString& foldedTitle, const QString& foldedPath) {
  return classifyFoldedText(foldedTitle + QLatin1Char(' ') + foldedPath);
}

KingdomTaskZone classifyFoldedText(const QString& text) {
  for (const auto& [zone, keywords] : keywordLists()) {
    for (const QString& keyword : keywords) {
      if (text.contains(keyword)) return zone;
    }
  }
  return KingdomTaskZone::board;
}

}  // namespace KingdomTaskZones

#include "rules/kingdom/kingdom_task_zone.h"

#include <algorithm>
#include <array>
#include <utility>

#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

QString folded(const QString& text) { return Text::fold(Text::trimWhitespaceAndNewlines(text)); }

// The keywords of each list, folded, with the list's position: a text is
// searched once, each of its positions against the keywords that begin with
// its code unit, and the first list with a keyword found wins.
struct Keyword {
  QString text;
  int list;
};

class KeywordIndex {
 public:
  KeywordIndex() {
    // The accented and plain forms both stand in the lists; folded, they meet.
    const std::pair<KingdomTaskZone, const char*> written[] = {
        {KingdomTaskZone::errands,
         "liste listes course courses achat acheter pharmacie cadeau marche marché"},
        {KingdomTaskZone::admin, "admin papier facture impot impôt mail email rdv dossier"},
        {KingdomTaskZone::routine, "bain coucher dent soin routine ecole école creche crèche enfant"},
        {KingdomTaskZone::focus, "ecrire écrire lire devoir reviser réviser focus preparer préparer"},
        {KingdomTaskZone::home, "maison menage ménage linge repas cuisine ranger nettoyer"},
    };
    for (const auto& [zone, words] : written) {
      const int list = int(zones_.size());
      zones_.append(zone);
      for (const QString& word : QString::fromUtf8(words).split(u' ')) {
        const QString keyword = folded(word);
        if (keyword.isEmpty()) continue;
        const char16_t first = keyword.front().unicode();
        (first < byFirstUnit_.size() ? byFirstUnit_[first] : others_).append({keyword, list});
      }
    }
  }

  // The position of the first list with a keyword in text, or the number of
  // lists when none is; below `bound` only.
  int firstList(QStringView text, int bound) const {
    for (const Keyword& keyword : others_) {
      if (keyword.list < bound && text.contains(keyword.text)) bound = keyword.list;
    }
    for (qsizetype i = 0; i < text.size() && bound > 0; ++i) {
      const char16_t unit = text[i].unicode();
      if (unit >= byFirstUnit_.size()) continue;
      for (const Keyword& keyword : byFirstUnit_[unit]) {
        if (keyword.list < bound && keyword.text.size() <= text.size() - i &&
            std::equal(keyword.text.cbegin() + 1, keyword.text.cend(), text.cbegin() + i + 1)) {
          bound = keyword.list;
        }
      }
    }
    return bound;
  }

  int listCount() const { return int(zones_.size()); }
  KingdomTaskZone zone(int list) const {
    return list < zones_.size() ? zones_[list] : KingdomTaskZone::board;
  }

 private:
  QList<KingdomTaskZone> zones_;
  std::array<QList<Keyword>, 128> byFirstUnit_;  // ASCII first units
  QList<Keyword> others_;                        // any other first unit
};

const KeywordIndex& keywordIndex() {
  static const KeywordIndex index;
  return index;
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
      return Loc::text("À répartir");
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
  // No keyword holds a space: joined by one, the two hold the same keywords.
  const KeywordIndex& index = keywordIndex();
  return index.zone(index.firstList(foldedPath, index.firstList(foldedTitle, index.listCount())));
}

KingdomTaskZone classifyFoldedText(const QString& text) {
  const KeywordIndex& index = keywordIndex();
  return index.zone(index.firstList(text, index.listCount()));
}

}  // namespace KingdomTaskZones

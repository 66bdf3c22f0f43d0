/*
 * Builds a quest name by looking for a subject in the event title and placing it in a template, or
 * by picking a ready-made name when there is no subject. The title is cut into words, each word
 * becomes a candidate or is dropped, and the candidates are searched first for a capitalised name,
 * then for the longest usable word. Words are compared in normalized form but shown as the title
 * spelled them, apart from case. The choice of template or name rests on a hash of the seed, so
 * changing the hash, the seed suffixes or the order of a list renames existing quests.
 */
#include "rules/quest/title_composer.h"

#include <QList>

#include "rules/core/french_text.h"
#include "rules/core/grapheme_walk.h"
#include "rules/core/hashing.h"
#include "rules/core/loc.h"
#include "rules/core/per_language.h"
#include "rules/core/text.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/lore.h"
#include "rules/quest/title_composer_table.h"

namespace TitleComposer {
namespace {

QSet<QString> wordSet(const QList<const char*>& words) {
  QSet<QString> out;
  for (const char* word : words) out.insert(QString::fromUtf8(word));
  return out;
}

bool isLetterOrNumber(char32_t c) { return Text::isLetter(c) || Text::isNumber(c); }

// Two forms of one word: clean is what the name may show, norm is what the word lists and the
// length comparison use. A candidate keeps its original position, so gaps left by dropped words
// can still be seen.
struct Cand {
  QString clean;  // the word's letters, numbers, apostrophes and "-"
  QString norm;
  qsizetype i;  // position of the word in the title
  bool isCap;
};

QStringList words(const QString& title) {
  QStringList out;
  const QString trimmed = Text::trimSpacesAndTabs(title);
  qsizetype start = 0;
  qsizetype at = 0;
  // Positions count UTF-16 units, as sliced expects, while the walk goes by grapheme so that no
  // character is split. A run of several spaces yields no empty word, since nothing lies between
  // start and at.
  Text::forEachGrapheme(trimmed, [&](QStringView cluster, char32_t first) {
    if (Text::isWhitespace(first)) {
      if (at > start) out << trimmed.sliced(start, at - start);
      start = at + cluster.size();
    }
    at += cluster.size();
  });
  if (at > start) out << trimmed.sliced(start, at - start);
  return out;
}

// The typographic apostrophe (U+2019), which phones and word processors put
// in place of the straight one, is the same apostrophe: "d’échecs" is
// "d'échecs" written another way, not the word "déchecs".
constexpr char16_t kTypographicApostrophe = u'\u2019';

bool isApostrophe(QStringView cluster) {
  return cluster.size() == 1 && (cluster.front() == u'\'' || cluster.front() == kTypographicApostrophe);
}

// The text with its typographic apostrophes made straight, for comparisons.
QString straightApostrophes(const QString& text) {
  if (!text.contains(kTypographicApostrophe)) return text;
  return QString(text).replace(kTypographicApostrophe, u'\'');
}

std::optional<Cand> candidate(const QString& word, qsizetype index) {
  QString clean;
  clean.reserve(word.size());
  bool numeric = false;
  bool isCap = false;
  // The word keeps the apostrophe as the title wrote it.
  Text::forEachGrapheme(word, [&](QStringView cluster, char32_t first) {
    if (isLetterOrNumber(first) || isApostrophe(cluster) || cluster == QLatin1String("-")) {
      // The capital is judged on the first character kept, so an opening bracket or quotation mark
      // does not hide it.
      if (clean.isEmpty()) isCap = Text::isUppercase(first);
      clean += cluster;
      numeric = numeric || Text::isNumber(first);
    }
  });
  // One digit drops the whole word: "2024" and "B12" are both refused.
  if (clean.isEmpty() || numeric) return std::nullopt;
  const QString norm = normalize(straightApostrophes(clean));
  if (norm.size() < 2 || stop().contains(norm)) return std::nullopt;
  return Cand{clean, norm, index, isCap};
}

// An elided article or pronoun heading the subject ("d'équipe", "l'atelier")
// stays in lower case: the subject sits inside the quest's name
// ("Négociation d'équipe"), where "D'équipe" reads as a typo.
bool startsWithElision(const QString& word) {
  const QString lowered = straightApostrophes(word);
  static const QStringList elisions{
      QStringLiteral("c'"),     QStringLiteral("d'"),      QStringLiteral("j'"),
      QStringLiteral("l'"),     QStringLiteral("m'"),      QStringLiteral("n'"),
      QStringLiteral("s'"),     QStringLiteral("t'"),      QStringLiteral("qu'"),
      QStringLiteral("jusqu'"), QStringLiteral("lorsqu'"), QStringLiteral("puisqu'"),
      QStringLiteral("quoiqu'")};
  for (const QString& elision : elisions) {
    if (lowered.size() > elision.size() && lowered.startsWith(elision)) return true;
  }
  return false;
}

QString capitalised(const QString& text) {
  const QString lowered = Text::lowercased(text);
  if (startsWithElision(lowered)) return lowered;
  // The first grapheme may span several UTF-16 units, so the rest is sliced at its size and not at
  // 1: "dentiste" gives "Dentiste".
  const QString first = Text::prefixGraphemes(text, 1);
  return Text::uppercased(first) + Text::lowercased(text.sliced(first.size()));
}

// The list must not be empty and the hash must not be negative, or the index would be invalid.
QString pick(const QStringList& list, qint64 hashValue) { return list.at(hashValue % list.size()); }

}  // namespace

// The set is built on the first call and then shared. Its words are not normalized here, so the
// table must already hold them in that form.
const QSet<QString>& stop() {
  static const QSet<QString> words = wordSet(TitleComposerTable::stop());
  return words;
}

const QSet<QString>& weakSubjects() {
  static const QSet<QString> words = wordSet(TitleComposerTable::weakSubjects());
  return words;
}

QStringList subjectTemplates() {
  static const Loc::PerLanguage<QStringList> localised([] {
    QStringList out;
    const auto& templates = TitleComposerTable::subjectTemplates();
    for (qsizetype n = 0; n < templates.size(); ++n) {
      // The position in the table is part of the translation key: entry 2 is looked up as
      // "title.subjectTemplate.2", with the French text passed beside it.
      out << Loc::string(QStringLiteral("title.subjectTemplate.") + QString::number(n),
                         QString::fromUtf8(templates.at(n)));
    }
    return out;
  });
  return localised.get();
}

QString composeQuestName(const QString& rawTitle, const Archetype& archetype, const QString& seed,
                         RPGMode mode) {
  const std::optional<QString> subject = extractSubject(rawTitle);
  if (!subject) {
    QStringList names = Lore::questNames(mode, archetype.id).value_or(archetype.questNames);
    // The catalogue gives every archetype names; an empty list is treated as
    // absent rather than divided by.
    if (names.isEmpty()) names = Archetypes::fallback().questNames;
    if (names.isEmpty()) return Text::trimSpacesAndTabs(rawTitle);
    return stripLeadingArticle(pick(names, hash(seed + archetype.id)));
  }

  QStringList templates = Lore::subjectTemplates(mode).value_or(archetype.subjectTemplates);
  if (templates.isEmpty()) templates = subjectTemplates();
  const qsizetype count = templates.size();
  // The "subj" suffix gives templates a hash of their own, apart from the one that picks
  // ready-made names.
  const qint64 start = hash(seed + archetype.id + QStringLiteral("subj")) % count;
  std::optional<QString> shortest;
  qsizetype shortestLength = 0;
  // Tries each template once, wrapping at the end: with 8 templates and a start of 6, the order is
  // 6, 7, 0, up to 5.
  for (qsizetype step = 0; step < count; ++step) {
    // Elision is settled while {x} still marks where the subject goes; only then does the subject
    // replace it.
    QString name = FrenchText::elided(templates.at((start + step) % count), u"{x}", *subject);
    name = stripLeadingArticle(name.replace(QStringLiteral("{x}"), *subject));
    // The length is taken after the article is gone, so "Le " does not count against the budget.
    const qsizetype length = Text::graphemeCount(name);
    if (length <= lengthBudget) return name;
    // The strict comparison keeps the first of equally short names in the order tried.
    if (!shortest || length < shortestLength) {
      shortest = name;
      shortestLength = length;
    }
  }
  // Reached when no name fits; the loop ran at least once, so shortest holds a value.
  return *shortest;
}

// Only the seed changes, so the subject stays the same, and two variants can still land on the
// same name.
QString variantQuestName(const QString& rawTitle, const Archetype& archetype, const QString& seed,
                         RPGMode mode, qint64 variant) {
  return composeQuestName(rawTitle, archetype, seed + QStringLiteral("#reroll") + QString::number(variant),
                          mode);
}

std::optional<QString> extractSubject(const QString& title) {
  if (title.isEmpty()) return std::nullopt;
  QList<Cand> candidates;
  const QStringList all = words(title);
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (auto cand = candidate(all.at(i), i)) candidates << *cand;
  }
  if (candidates.isEmpty()) return std::nullopt;

  // A capital on the first word of a title says nothing: only later ones name someone.
  for (qsizetype n = 0; n < candidates.size(); ++n) {
    const Cand& cand = candidates.at(n);
    if (!cand.isCap || cand.i < 1) continue;
    // The two words must be neighbours in the title itself: in "Dîner avec Sophie et Martin" the
    // dropped "et" leaves a gap, and the subject is "Sophie".
    const bool nextIsName =
        n + 1 < candidates.size() && candidates.at(n + 1).i == cand.i + 1 && candidates.at(n + 1).isCap;
    return clip(nextIsName ? cand.clean + QLatin1Char(' ') + candidates.at(n + 1).clean : cand.clean);
  }

  QList<Cand> pool;
  for (const Cand& cand : candidates) {
    if (cand.i >= 1) pool << cand;
  }
  // The first word often states the kind of event, so it serves only when no later word is a
  // candidate.
  if (pool.isEmpty()) pool = candidates;
  const Cand* best = nullptr;
  for (const Cand& cand : pool) {
    // The weak list is matched against the whole word: "équipe" is passed over, but "d'équipe"
    // normalizes to "d'equipe" and is kept.
    if (weakSubjects().contains(cand.norm)) continue;
    if (!best || cand.norm.size() > best->norm.size()) best = &cand;
  }
  // With nothing but weak words left, the caller falls back to a ready-made name.
  if (!best) return std::nullopt;
  return clip(capitalised(best->clean));
}

QString normalize(const QString& text) {
  const QString folded = Text::fold(text);
  QString out;
  out.reserve(folded.size());
  // A gap is only noted here and written before the next kept character, which collapses runs and
  // leaves no space at either end.
  bool pendingSpace = false;
  Text::forEachGrapheme(folded, [&](QStringView cluster, char32_t first) {
    // A character that folding does not bring to plain ASCII becomes a gap, as "Œdipe" shows by
    // ending up as "dipe".
    const bool kept =
        cluster.size() == 1 && ((first >= U'a' && first <= U'z') || (first >= U'0' && first <= U'9') ||
                                first == U'\'' || first == U'-');
    if (!kept) {
      pendingSpace = true;
      return;
    }
    if (pendingSpace && !out.isEmpty()) out += QLatin1Char(' ');
    pendingSpace = false;
    out += cluster;
  });
  return out;
}

QString stripLeadingArticle(const QString& text) {
  const QString t = Text::trimSpacesAndTabs(text);
  // Only a capital L is treated as an article here, so "l'ombre" stays whole. Either apostrophe is
  // one UTF-16 unit, hence the slice at 2.
  if (t.startsWith(QStringLiteral("L'")) || t.startsWith(QStringLiteral("L\u2019"))) {
    const QString rest = Text::trimSpacesAndTabs(t.sliced(2));
    return rest.isEmpty() ? t : rest;
  }
  const qsizetype space = t.indexOf(QLatin1Char(' '));
  if (space < 0) return t;
  static const QSet<QString> articles = wordSet(TitleComposerTable::leadingArticles());
  if (!articles.contains(normalize(t.first(space)))) return t;
  const QString rest = Text::trimSpacesAndTabs(t.sliced(space + 1));
  return rest.isEmpty() ? t : rest;
}

QString clip(const QString& text) {
  const QString t = Text::trimSpacesAndTabs(text);
  if (Text::graphemeCount(t) < 25) return t;
  // The cut can fall just after a space, so the result is trimmed again and may be shorter than
  // 24.
  return Text::trimSpacesAndTabs(Text::prefixGraphemes(t, 24));
}

// The 64-bit result has room for 2147483648, the magnitude of the lowest signed 32-bit value.
qint64 hash(const QString& text) { return Hashing::absSigned32(Hashing::fnv1aUtf16(text)); }

}  // namespace TitleComposer

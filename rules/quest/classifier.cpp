/*
 * Turns an event's title, place, hour, attendees and intensity into an archetype, a biome and a
 * threat. Titles, places and keywords all go through normalize(), so they can be compared byte by
 * byte, and a cheap test on letters and letter pairs spares most searches. Titles are scored over
 * the whole archetype table, while places stop at the first matching row. Both keep only a row
 * position, which must mean the same row in the keyword lists and in the tables they come from.
 * Threats go from score to tier, and from tier to a monster.
 */
#include "rules/quest/classifier.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "rules/core/calendar_time.h"
#include "rules/core/grapheme_walk.h"
#include "rules/core/loc.h"
#include "rules/core/per_language.h"
#include "rules/core/text.h"
#include "rules/quest/archetype_table.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/bestiary.h"
#include "rules/quest/biome_table.h"
#include "rules/quest/lore.h"

namespace Classifier {
namespace {

bool isAsciiAlnum(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'); }

// A normalized text holds only a-z, 0-9 and spaces: matching works on its
// bytes, and the pairs of adjacent bytes it holds fit in a small bit set.
int symbolOf(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= '0' && c <= '9') return 26 + (c - '0');
  return 36;
}

// Gives each pair its own number from 0 to 37 * 37 - 1 = 1368. For "gy" that is 6 * 37 + 24 = 246,
// which Pairs keeps as bit 54 of word 3.
int pairOf(char first, char second) { return symbolOf(first) * 37 + symbolOf(second); }

// What a folded text holds, in two cheap forms: which symbols, and which
// pairs of adjacent symbols.
class Pairs {
 public:
  explicit Pairs(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      symbols_ |= std::uint64_t(1) << symbolOf(text.at(i));
      // The last byte has no neighbour, but its symbol still had to be noted.
      if (i + 1 == text.size()) break;
      const int pair = pairOf(text.at(i), text.at(i + 1));
      bits_[pair / 64] |= std::uint64_t(1) << (pair % 64);
    }
  }
  std::uint64_t symbols() const { return symbols_; }
  bool contains(int pair) const { return bits_[pair / 64] & (std::uint64_t(1) << (pair % 64)); }

 private:
  std::uint64_t symbols_ = 0;
  std::array<std::uint64_t, (37 * 37 + 63) / 64> bits_{};
};

struct FoldedKeyword {
  QByteArray text;
  bool severalWords;
  std::uint64_t symbols;
  int firstPair;  // -1 for a single letter

  // Cheap refusal, before any search: a text that lacks one of the keyword's
  // letters, or its first two letters side by side, cannot hold it.
  bool mayBeIn(const Pairs& textPairs) const {
    // A yes is only a maybe: the letters may be there in another order, so the caller still has to
    // search.
    return (symbols & ~textPairs.symbols()) == 0 && (firstPair < 0 || textPairs.contains(firstPair));
  }
};

// Keywords get the same treatment as the texts they are sought in. "grands-parents" becomes
// "grands parents" and so counts as several words, despite its hyphen.
QList<FoldedKeyword> folded(const QList<const char*>& keywords) {
  QList<FoldedKeyword> out;
  for (const char* keyword : keywords) {
    const QByteArray text = normalize(QString::fromUtf8(keyword)).toLatin1();
    // An empty keyword would be found in any text, so it must not enter the list.
    if (text.isEmpty()) continue;
    const Pairs own(text);
    out << FoldedKeyword{text, text.contains(' '), own.symbols(),
                         text.size() > 1 ? pairOf(text.at(0), text.at(1)) : -1};
  }
  return out;
}

// Keywords never change: they are folded once, not at every call.
const QList<QList<FoldedKeyword>>& archetypeKeywords() {
  // One list per table row, in the same order: classify() reads both by the same index.
  static const QList<QList<FoldedKeyword>> table = [] {
    QList<QList<FoldedKeyword>> out;
    for (const auto& row : ArchetypeTable::rows()) out << folded(row.keywords);
    return out;
  }();
  return table;
}

const QList<QList<FoldedKeyword>>& biomeKeywords() {
  static const QList<QList<FoldedKeyword>> table = [] {
    QList<QList<FoldedKeyword>> out;
    for (const auto& row : BiomeTable::biomes()) out << folded(row.kw);
    return out;
  }();
  return table;
}

bool containsBytes(const QByteArray& haystack, const QByteArray& needle) {
  return std::string_view(haystack.constData(), haystack.size())
             .find(std::string_view(needle.constData(), needle.size())) != std::string_view::npos;
}

// Whether word is one of the space-separated words of text.
bool containsWord(const QByteArray& text, const QByteArray& word) {
  const std::string_view haystack(text.constData(), text.size());
  const std::string_view needle(word.constData(), word.size());
  // A hit inside a longer word does not end the search: in "rebar bar" the first "bar" is refused
  // and the second accepted.
  for (auto at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) {
    const auto end = at + needle.size();
    if ((at == 0 || haystack[at - 1] == ' ') && (end == haystack.size() || haystack[end] == ' ')) return true;
  }
  return false;
}

std::optional<qsizetype> matchBiome(const std::optional<QString>& location) {
  if (!location || location->isEmpty()) return std::nullopt;
  const QByteArray folded = normalize(*location).toLatin1();
  const Pairs pairs(folded);
  const auto& rows = biomeKeywords();
  for (qsizetype row = 0; row < rows.size(); ++row) {
    for (const FoldedKeyword& keyword : rows.at(row)) {
      if (!keyword.mayBeIn(pairs)) continue;
      // Single words must stand alone: "centre commercial" contains "mer", and the park row is
      // searched before the supermarket one. Keywords of several words are sought as plain
      // substrings.
      if (keyword.severalWords ? containsBytes(folded, keyword.text) : containsWord(folded, keyword.text))
        return row;
    }
  }
  return std::nullopt;
}

}  // namespace

// Runs of other characters become one space, with none at either end: " Chez--moi! " gives "chez
// moi". The result is pure ASCII, which is why callers can use toLatin1() without loss.
QString normalize(const QString& text) {
  const QString folded = Text::fold(text);
  QString out;
  out.reserve(folded.size());
  // A space is only noted here and written before the next kept character, so a trailing one is
  // never written.
  bool pendingSpace = false;
  auto put = [&](char32_t c) {
    if (!isAsciiAlnum(c)) {
      pendingSpace = true;
      return;
    }
    if (pendingSpace && !out.isEmpty()) out += QLatin1Char(' ');
    pendingSpace = false;
    out += QChar(static_cast<char16_t>(c));
  };
  Text::forEachGrapheme(folded, [&](QStringView cluster, char32_t first) {
    // A character stays when its first code point is a letter or a number;
    // then each of its code points outside a-z and 0-9 becomes a space.
    if (Text::isLetter(first) || Text::isNumber(first)) {
      Text::forEachScalar(cluster, put);
    } else {
      pendingSpace = true;
    }
  });
  return out;
}

// A keyword counts once, however often it occurs: 3 points for several words, 2 for a single one,
// even inside a longer word. Two single words (4) thus beat one phrase (3).
Archetype classify(const QString& title) {
  const QByteArray folded = normalize(title).toLatin1();
  if (folded.isEmpty()) return Archetypes::fallback();
  const auto& rows = ArchetypeTable::rows();
  const auto& keywords = archetypeKeywords();
  qsizetype best = -1;
  qint64 bestScore = 0;
  // Most keywords are ruled out by their letter pairs, without a search.
  const Pairs pairs(folded);
  for (qsizetype row = 0; row < rows.size(); ++row) {
    qint64 score = 0;
    for (const FoldedKeyword& keyword : keywords.at(row)) {
      if (!keyword.mayBeIn(pairs)) continue;
      if (containsBytes(folded, keyword.text)) score += keyword.severalWords ? 3 : 2;
    }
    // Strictly greater, so on a tie the earlier row wins, and a score of 0 never replaces the
    // fallback.
    if (score > bestScore) {
      best = row;
      bestScore = score;
    }
  }
  if (best < 0) return Archetypes::fallback();
  // The catalogue keeps the table's order.
  return Archetypes::all().at(best);
}

// Runs from 0.7 at 0 or below to 1.6 at 1 or above, with 1.15 at 0.5. No value, or one that is not
// finite, gives no factor, which differs from 0: the score is then left alone instead of lowered.
std::optional<double> intensityFactor(std::optional<double> intensity) {
  if (!intensity || !std::isfinite(*intensity)) return std::nullopt;
  if (*intensity >= 1) return 1.6;
  return 0.7 + 0.9 * std::max(*intensity, 0.0);
}

qint64 attendeesBonus(qint64 attendees) {
  if (attendees < 1) return 0;
  // 4 x attendees stops mattering at 5; the clamp keeps huge counts from overflowing.
  return 4 * std::min<qint64>(attendees, 5);
}

double threatScore(double baseXp, qint64 attendees, Instant start, std::optional<double> intensity,
                   const QTimeZone& zone) {
  return threatScore(baseXp, attendees, timeOfDay(start, zone), intensity);
}

// The order of steps counts: intensity scales the base alone, night scales the attendees' bonus
// too. Base 20, intensity 0.5 and 3 attendees at night give 20 * 1.15 = 23, then 23 + 12 = 35,
// then 35 * 1.25 = 43.75, which is tier 3.
double threatScore(double baseXp, qint64 attendees, TimeOfDay startTimeOfDay,
                   std::optional<double> intensity) {
  double score = baseXp;
  if (const auto factor = intensityFactor(intensity)) score = score * *factor;
  if (attendees >= 1) score = score + static_cast<double>(attendeesBonus(attendees));
  if (startTimeOfDay == TimeOfDay::nuit) score = score * 1.25;
  return score;
}

// Upper bounds belong to the lower tier: 22 is still tier 1, 22.5 is tier 2.
qint64 threatTier(double score) {
  if (score <= 22) return 1;
  if (score <= 38) return 2;
  if (score <= 58) return 3;
  if (score <= 85) return 4;
  return 5;
}

Threat threatFor(double score, const std::optional<QString>& archetypeId, RPGMode mode) {
  const qint64 tier = threatTier(score);
  const Bestiary::Menace monster = Bestiary::menace(mode, archetypeId, tier);
  return Threat{tier, monster.label, monster.emoji};
}

// The zone matters: one instant can be night in one place and day in another.
TimeOfDay timeOfDay(Instant instant, const QTimeZone& zone) {
  return timeOfDayAtHour(CalendarTime::hour(instant.toDateTime(), zone));
}

// Night runs from 22 to 4, across midnight, so it is what remains after the other ranges.
TimeOfDay timeOfDayAtHour(int hour) {
  if (hour >= 5 && hour <= 8) return TimeOfDay::aube;
  if (hour >= 9 && hour <= 17) return TimeOfDay::jour;
  if (hour >= 18 && hour <= 21) return TimeOfDay::soir;
  return TimeOfDay::nuit;
}

std::optional<QString> biomeKey(const std::optional<QString>& location) {
  const auto row = matchBiome(location);
  if (!row) return std::nullopt;
  return QString::fromUtf8(BiomeTable::biomes().at(*row).key);
}

std::optional<QString> biomeFor(const std::optional<QString>& location, RPGMode mode) {
  const auto key = biomeKey(location);
  if (!key) return std::nullopt;
  return biomeName(*key, mode);
}

std::optional<QString> biomeName(const QString& key, RPGMode mode) {
  // The places' own names by key, in one language.
  static const Loc::PerLanguage<QHash<QString, QString>> names([] {
    QHash<QString, QString> out;
    for (const auto& entry : BiomeTable::biomes()) {
      const QString key = QString::fromUtf8(entry.key);
      if (!out.contains(key))
        out.insert(key,
                   Loc::string(QStringLiteral("classifier.biome.") + key, QString::fromUtf8(entry.biome)));
    }
    return out;
  });
  const auto& own = names.get();
  const auto found = own.constFind(key);
  // Unknown keys are refused before the mode's lore is asked.
  if (found == own.cend()) return std::nullopt;
  // A name from the mode's lore goes before the place's own name, which remains the default.
  if (auto named = Lore::biome(mode, key)) return named;
  return *found;
}

}  // namespace Classifier

/*
 * Turns the raw French rows into Archetype values in the current language, in two cached stages.
 * The first compiles each row once, pairing every translatable text with its lookup key; the
 * second resolves those pairs into one full catalogue per language. The accessors all, fallback,
 * byId and withId hand out copies from that catalogue. Type labels bypass both stages and are
 * looked up at each call, while emoji sit in a single table because they do not vary with the
 * language.
 */
#include "rules/quest/archetypes.h"

#include "rules/core/loc.h"
#include "rules/core/per_language.h"
#include "rules/core/text.h"
#include "rules/quest/archetype_table.h"

namespace Archetypes {
namespace {

QString text(const QString& key, const char* french) { return Loc::string(key, QString::fromUtf8(french)); }

// A text of a row with its key, both built once: at each access only the
// lookup in the current language remains.
struct Entry {
  // Dotted lookup key, such as archetype.sport.intro; the French text travels with it to each
  // lookup.
  QString key;
  QString french;
  QString localised() const { return Loc::string(key, french); }
};

struct CompiledChoice {
  Entry label;
  Entry consequence;
  StatMap statDelta;
  qint64 xpDelta;
  std::optional<Entry> realQuestTitle;
  // 0 when realQuestTitle is absent; localised() reads it only when there is a title.
  qint64 realQuestReward;
};

// Entry members are translated later. The id, keywords and emoji are plain strings because they
// stay the same in every language.
struct CompiledRow {
  QString id;
  QStringList keywords;
  QList<Entry> questNames;
  Entry intro;
  qint64 baseXp;
  Rarity rarity;
  QString emoji;
  StatMap statDelta;
  QList<CompiledChoice> choices;
  QList<Entry> subjectTemplates;
};

// The position in the list, counted from 0, ends the key: the first quest name of sport is
// archetype.sport.questName.0. Inserting or reordering texts in a row therefore shifts the keys of
// the others, and their translations must move along.
QList<Entry> entries(const QString& prefix, const QList<const char*>& frenchTexts) {
  QList<Entry> out;
  for (qsizetype n = 0; n < frenchTexts.size(); ++n)
    out << Entry{prefix + QString::number(n), QString::fromUtf8(frenchTexts.at(n))};
  return out;
}

CompiledRow compiled(const ArchetypeTable::ArchetypeRow& row) {
  const QString id = QString::fromUtf8(row.id);
  const QString base = QStringLiteral("archetype.") + id + QLatin1Char('.');
  CompiledRow out;
  out.id = id;
  for (const char* keyword : row.keywords) out.keywords << QString::fromUtf8(keyword);
  out.questNames = entries(base + QStringLiteral("questName."), row.questNames);
  out.intro = Entry{base + QStringLiteral("intro"), QString::fromUtf8(row.intro)};
  out.baseXp = row.baseXp;
  out.rarity = row.rarity;
  out.emoji = QString::fromUtf8(row.emoji);
  out.statDelta = row.statDelta;
  for (qsizetype n = 0; n < qsizetype(row.choices.size()); ++n) {
    const auto& choice = row.choices.at(n);
    // Gives keys such as archetype.sport.choice.0.label, so swapping a row's two choices swaps
    // their keys too.
    const QString choiceBase = base + QStringLiteral("choice.") + QString::number(n) + QLatin1Char('.');
    CompiledChoice c{Entry{choiceBase + QStringLiteral("label"), QString::fromUtf8(choice.label)},
                     Entry{choiceBase + QStringLiteral("consequence"), QString::fromUtf8(choice.consequence)},
                     choice.statDelta,
                     choice.xpDelta,
                     std::nullopt,
                     0};
    if (choice.realQuest) {
      c.realQuestTitle =
          Entry{choiceBase + QStringLiteral("realQuest"), QString::fromUtf8(choice.realQuest->title)};
      c.realQuestReward = choice.realQuest->reward;
    }
    out.choices << c;
  }
  out.subjectTemplates = entries(base + QStringLiteral("subjectTemplate."), row.subjectTemplates);
  return out;
}

const QList<CompiledRow>& compiledRows() {
  // A function-local static is initialised once, on first use, even when several threads arrive
  // together.
  static const QList<CompiledRow> rows = [] {
    QList<CompiledRow> out;
    for (const auto& row : ArchetypeTable::rows()) out << compiled(row);
    return out;
  }();
  return rows;
}

const CompiledRow& compiledFallback() {
  static const CompiledRow row = compiled(ArchetypeTable::fallback());
  return row;
}

QStringList localisedList(const QList<Entry>& list) {
  QStringList out;
  out.reserve(list.size());
  for (const Entry& entry : list) out << entry.localised();
  return out;
}

Archetype localised(const CompiledRow& row) {
  Archetype archetype;
  archetype.id = row.id;
  archetype.keywords = row.keywords;
  archetype.questNames = localisedList(row.questNames);
  archetype.intro = row.intro.localised();
  archetype.baseXp = row.baseXp;
  archetype.rarity = row.rarity;
  archetype.emoji = row.emoji;
  archetype.statDelta = row.statDelta;
  for (const CompiledChoice& choice : row.choices) {
    std::optional<RealQuest> realQuest;
    if (choice.realQuestTitle)
      realQuest = RealQuest{choice.realQuestTitle->localised(), choice.realQuestReward};
    archetype.choices << ArchetypeChoice{choice.label.localised(), choice.consequence.localised(),
                                         choice.statDelta, choice.xpDelta, realQuest};
  }
  archetype.subjectTemplates = localisedList(row.subjectTemplates);
  return archetype;
}

// The catalogue in one language: every quest forged reads its archetype's
// texts from here.
struct Localised {
  QList<Archetype> rows;
  Archetype fallback;
};

const Localised& localisedCatalogue() {
  static const Loc::PerLanguage<Localised> catalogue([] {
    Localised out;
    // Catalogue order is carried over unchanged from the raw table, as callers of all() rely on it
    // for tie-breaks.
    for (const CompiledRow& row : compiledRows()) out.rows << localised(row);
    out.fallback = localised(compiledFallback());
    return out;
  });
  return catalogue.get();
}

// First letter of every word upper case, the rest lower case; words are
// delimited by white space.
QString capitalisedWords(const QString& words) {
  QString out;
  bool wordStart = true;
  // Walking graphemes rather than QChars keeps a letter and its combining accent together when the
  // case changes.
  for (const QString& character : Text::graphemes(words)) {
    const bool space = Text::isWhitespace(Text::scalars(character).value(0));
    // White space is copied as it is, so runs of spaces survive. For "FOO bAR" the F and the b
    // follow a word start and become upper case, the rest lower case, giving "Foo Bar".
    out += space ? character : wordStart ? Text::uppercased(character) : Text::lowercased(character);
    wordStart = space;
  }
  return out;
}

}  // namespace

// The copy is cheap, as QList shares its data until one side is modified; a caller's changes do
// not reach the cached catalogue.
QList<Archetype> all() { return localisedCatalogue().rows; }

Archetype fallback() { return localisedCatalogue().fallback; }

// Builds a new hash at every call, so for a single id withId is the lighter choice: it scans the
// cached rows and copies only the match.
QHash<QString, Archetype> byId() {
  QHash<QString, Archetype> out;
  for (const Archetype& archetype : all()) out.insert(archetype.id, archetype);
  return out;
}

std::optional<Archetype> withId(const QString& id) {
  for (const Archetype& row : localisedCatalogue().rows) {
    if (id == row.id) return row;
  }
  return std::nullopt;
}

QHash<QString, QString> typeLabel() {
  QHash<QString, QString> out;
  for (const auto& [id, french] : ArchetypeTable::typeLabels()) {
    const QString key = QString::fromUtf8(id);
    out.insert(key, text(QStringLiteral("archetype.typeLabel.") + key, french));
  }
  return out;
}

// An id without a table entry gets a label made from the id itself, which is not translated:
// soin_couple becomes "Soin Couple" in every language.
QString label(const QString& id) {
  for (const auto& [tableId, french] : ArchetypeTable::typeLabels()) {
    if (id == QLatin1String(tableId)) return text(QStringLiteral("archetype.typeLabel.") + id, french);
  }
  return capitalisedWords(QString(id).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

// The returned reference stays valid for the life of the table, which is built once.
const QHash<QString, QString>& emoji() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> out;
    for (const auto& row : ArchetypeTable::rows())
      out.insert(QString::fromUtf8(row.id), QString::fromUtf8(row.emoji));
    const auto& fallbackRow = ArchetypeTable::fallback();
    out.insert(QString::fromUtf8(fallbackRow.id), QString::fromUtf8(fallbackRow.emoji));
    return out;
  }();
  return table;
}

}  // namespace Archetypes

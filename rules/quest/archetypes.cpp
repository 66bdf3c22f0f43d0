#include "rules/quest/archetypes.h"

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/archetype_table.h"

namespace Archetypes {
namespace {

QString text(const QString& key, const char* french) { return Loc::string(key, QString::fromUtf8(french)); }

QStringList localisedList(const QString& prefix, const QList<const char*>& frenchTexts) {
  QStringList out;
  for (qsizetype n = 0; n < frenchTexts.size(); ++n)
    out << text(prefix + QString::number(n), frenchTexts.at(n));
  return out;
}

Archetype localised(const ArchetypeTable::ArchetypeRow& row) {
  const QString id = QString::fromUtf8(row.id);
  const QString base = QStringLiteral("archetype.") + id + QLatin1Char('.');
  Archetype archetype;
  archetype.id = id;
  for (const char* keyword : row.keywords) archetype.keywords << QString::fromUtf8(keyword);
  archetype.questNames = localisedList(base + QStringLiteral("questName."), row.questNames);
  archetype.intro = text(base + QStringLiteral("intro"), row.intro);
  archetype.baseXp = row.baseXp;
  archetype.rarity = row.rarity;
  archetype.emoji = QString::fromUtf8(row.emoji);
  archetype.statDelta = row.statDelta;
  for (qsizetype n = 0; n < qsizetype(row.choices.size()); ++n) {
    const auto& choice = row.choices.at(n);
    const QString choiceBase = base + QStringLiteral("choice.") + QString::number(n) + QLatin1Char('.');
    std::optional<RealQuest> realQuest;
    if (choice.realQuest) {
      realQuest = RealQuest{text(choiceBase + QStringLiteral("realQuest"), choice.realQuest->title),
                            choice.realQuest->reward};
    }
    archetype.choices << ArchetypeChoice{text(choiceBase + QStringLiteral("label"), choice.label),
                                         text(choiceBase + QStringLiteral("consequence"), choice.consequence),
                                         choice.statDelta, choice.xpDelta, realQuest};
  }
  archetype.subjectTemplates = localisedList(base + QStringLiteral("subjectTemplate."), row.subjectTemplates);
  return archetype;
}

// First letter of every word upper case, the rest lower case; words are
// delimited by white space.
QString capitalisedWords(const QString& words) {
  QString out;
  bool wordStart = true;
  for (const QString& character : Text::graphemes(words)) {
    const bool space = Text::isWhitespace(Text::scalars(character).value(0));
    out += space ? character : wordStart ? Text::uppercased(character) : Text::lowercased(character);
    wordStart = space;
  }
  return out;
}

}  // namespace

QList<Archetype> all() {
  QList<Archetype> out;
  for (const auto& row : ArchetypeTable::rows()) out << localised(row);
  return out;
}

Archetype fallback() { return localised(ArchetypeTable::fallback()); }

QHash<QString, Archetype> byId() {
  QHash<QString, Archetype> out;
  for (const Archetype& archetype : all()) out.insert(archetype.id, archetype);
  return out;
}

QHash<QString, QString> typeLabel() {
  QHash<QString, QString> out;
  for (const auto& [id, french] : ArchetypeTable::typeLabels()) {
    const QString key = QString::fromUtf8(id);
    out.insert(key, text(QStringLiteral("archetype.typeLabel.") + key, french));
  }
  return out;
}

QString label(const QString& id) {
  for (const auto& [tableId, french] : ArchetypeTable::typeLabels()) {
    if (id == QLatin1String(tableId)) return text(QStringLiteral("archetype.typeLabel.") + id, french);
  }
  return capitalisedWords(QString(id).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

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

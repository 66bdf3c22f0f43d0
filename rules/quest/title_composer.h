#pragma once
// The name of a quest, made from the title of its event: a subject found in
// the title (a person, a place, a thing) put into one of the mode's templates
// and kept short, or, when the title holds no usable subject, one of the
// archetype's ready-made names. Every choice among variants hashes a seed the
// caller supplies, so the same event always gets the same name.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/quest/archetype.h"
#include "rules/quest/rpg_mode.h"

namespace TitleComposer {

// The longest composed name, in characters (grapheme clusters).
inline constexpr int lengthBudget = 30;

const QSet<QString>& stop();
const QSet<QString>& weakSubjects();
// The generic templates in the current language ("title.subjectTemplate.<n>").
QStringList subjectTemplates();

// Templates: the mode's, else the archetype's own, else the generic ones.
// Names: the mode's for the archetype, else the archetype's own.
QString composeQuestName(const QString& rawTitle, const Archetype& archetype, const QString& seed,
                         RPGMode mode);
// composeQuestName with the seed followed by "#reroll" and the variant.
QString variantQuestName(const QString& rawTitle, const Archetype& archetype, const QString& seed,
                         RPGMode mode, qint64 variant);

// A proper name after the first word (two capitalised words at most) as
// written; otherwise the longest word after the first that is neither a stop
// nor a weak word, capitalised; cut to 24 characters.
std::optional<QString> extractSubject(const QString& title);

// Accents off, lower case, any character but a-z, 0-9, "'" and "-" a space,
// spaces collapsed and trimmed.
QString normalize(const QString& text);
// Without a leading "L'", "L’" or first-word article; the text itself when
// nothing would be left.
QString stripLeadingArticle(const QString& text);
// Trimmed of spaces and tabs; 25 characters or more are cut to the first 24.
QString clip(const QString& text);
// FNV-1a over the UTF-16 units, read as signed 32 bits, made positive.
qint64 hash(const QString& text);

}  // namespace TitleComposer

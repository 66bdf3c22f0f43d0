#pragma once
// So that the same kind of event does not always tell the same ending, some
// answers have alternative consequence texts; one quest always shows the same
// text, picked by a stable hash of its seed.

#include <QString>
#include <QStringList>

namespace ChoiceConsequences {

// The consequence to show for the answer at choiceIndex (0 or more) of an
// archetype: the original text or one of its alternatives in the current
// language. Ids without alternatives, and indexes past them, keep the original.
QString consequence(const QString& archetypeId, qsizetype choiceIndex, const QString& original,
                    const QString& seed);

// Every alternative of that answer in the current language, in the order the
// pick counts them: all consequence() can show besides the original. Empty
// where it keeps the original.
QStringList alternatives(const QString& archetypeId, qsizetype choiceIndex);

}  // namespace ChoiceConsequences

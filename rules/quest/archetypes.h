#pragma once
// The catalogue of quest types: 29 archetypes and the fallback "inconnu".
// Every text is looked up in the language in force at each access, so a
// caller that keeps a row keeps the texts of that moment.

#include <QHash>
#include <QList>
#include <QString>

#include "rules/quest/archetype.h"

namespace Archetypes {

// The 29 archetypes in catalogue order (the classifier's tie-break order).
QList<Archetype> all();
// "inconnu", for events that match no archetype.
Archetype fallback();
// The 29 archetypes by id; "inconnu" is not in it.
QHash<QString, Archetype> byId();
// Short type labels by id (29 entries, "inconnu" included, "soin_couple" not).
QHash<QString, QString> typeLabel();
// The type label of an id, else the id with "_" as spaces, capitalised word by word.
QString label(const QString& id);
// Emoji by id: the 29 archetypes and "inconnu".
const QHash<QString, QString>& emoji();

}  // namespace Archetypes

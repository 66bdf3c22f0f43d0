#pragma once
// The catalogue of quest types: 29 archetypes and the fallback "inconnu".
// Every text is in the language in force at each access, so a caller that
// keeps a row keeps the texts of that moment; each language's rows are made
// once and shared.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "rules/quest/archetype.h"

namespace Archetypes {

// The 29 archetypes in catalogue order (the classifier's tie-break order).
QList<Archetype> all();
// "inconnu", for events that match no archetype.
Archetype fallback();
// The 29 archetypes by id; "inconnu" is not in it.
QHash<QString, Archetype> byId();
// One of the 29 by exact id; nothing for any other id ("inconnu" included).
std::optional<Archetype> withId(const QString& id);
// Short type labels by id (29 entries, "inconnu" included, "soin_couple" not).
QHash<QString, QString> typeLabel();
// The type label of an id, else the id with "_" as spaces, capitalised word by word.
QString label(const QString& id);
// Emoji by id: the 29 archetypes and "inconnu".
const QHash<QString, QString>& emoji();

}  // namespace Archetypes

#pragma once
// Decides whether a person just seen is a known inhabitant or a new one, and
// keeps the caller's list up to date. The list's order breaks ties; new
// inhabitants go at the end; nobody is ever removed, merged or renamed.
// Every operation normalises the keys it is given first.

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/kingdom/alias_key.h"
#include "rules/kingdom/inhabitant.h"

namespace InhabitantRegistry {

// Normalised, without empty values and duplicates, in order of first occurrence.
QList<AliasKey> normalizeKeys(const QList<AliasKey>& keys);

// The strongest key's prefix and value: the first kind in kind order, and
// within it the smallest value, whatever order the keys came in.
std::optional<QString> derivedID(const QList<AliasKey>& keys);

// Strong keys first: one shared strong key is enough, with no contradiction
// test. Then names, skipping a same-named inhabitant whose strong keys of some
// kind share nothing with the sighting's keys of that kind.
std::optional<Inhabitant> resolve(const QList<AliasKey>& keys, const QList<Inhabitant>& inhabitants);

// A known person gains the keys and a new lastSeenISO (display name, kind and
// first sighting stay); an unknown one is appended. `now` is an ISO 8601 text.
std::optional<QString> upsert(const QList<AliasKey>& keys, const QString& displayName, Inhabitant::Kind kind,
                              const QString& now, QList<Inhabitant>& inhabitants);

// Adds the keys to the inhabitant with that id, touching nothing else.
void link(const QList<AliasKey>& keys, const QString& inhabitantID, QList<Inhabitant>& inhabitants);

// True when, for some strong kind, both sides hold keys of that kind and share none.
bool strongContradiction(const QList<AliasKey>& seen, const QSet<AliasKey>& held);

}  // namespace InhabitantRegistry

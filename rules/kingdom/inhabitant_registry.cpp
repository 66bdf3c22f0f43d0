/*
 * Matches sightings to inhabitants by alias keys and updates the list in place. upsert runs the
 * keys through normalizeKeys, asks resolve for a match, then either extends that record or appends
 * one named by derivedID. Strong keys decide before names, and strongContradiction only guards the
 * name step. Searches run in list order, so the position of a record matters when several could
 * match.
 */
#include "rules/kingdom/inhabitant_registry.h"

#include <algorithm>

#include "rules/core/enum_coding.h"
#include "rules/core/text.h"

namespace InhabitantRegistry {

namespace {

// Returns a pointer into the caller's list, which an append may invalidate; null when no id
// matches.
Inhabitant* findByID(QList<Inhabitant>& inhabitants, const QString& id) {
  for (Inhabitant& inhabitant : inhabitants) {
    if (Text::canonicallyEqual(inhabitant.id, id)) return &inhabitant;
  }
  return nullptr;
}

bool holdsAny(const QSet<AliasKey>& aliases, const QList<AliasKey>& keys) {
  return std::any_of(keys.cbegin(), keys.cend(), [&](const AliasKey& k) { return aliases.contains(k); });
}

}  // namespace

QList<AliasKey> normalizeKeys(const QList<AliasKey>& keys) {
  QList<AliasKey> kept;
  QSet<AliasKey> seen;
  for (const AliasKey& key : keys) {
    const AliasKey normalized = key.normalized();
    if (normalized.value.isEmpty() || seen.contains(normalized)) continue;
    seen.insert(normalized);
    kept.append(normalized);
  }
  return kept;
}

std::optional<QString> derivedID(const QList<AliasKey>& keys) {
  const QList<AliasKey> normalized = normalizeKeys(keys);
  if (normalized.isEmpty()) return std::nullopt;
  const AliasKey& strongest = *std::min_element(normalized.cbegin(), normalized.cend(), aliasKeyLess);
  return strongest.idPrefix() + strongest.value;
}

// Kinds are judged one by one, and one clash is enough. With e-mails a and b held, seeing z and b
// is no clash, while seeing z alone is.
bool strongContradiction(const QList<AliasKey>& seen, const QSet<AliasKey>& held) {
  for (AliasKey::Kind kind : allCases<AliasKey::Kind>()) {
    // Different people can share a name, so names never count as a contradiction.
    if (kind == AliasKey::Kind::name) continue;
    bool seenAny = false;
    bool shared = false;
    for (const AliasKey& key : seen) {
      if (key.kind != kind) continue;
      seenAny = true;
      if (held.contains(key)) shared = true;
    }
    if (!seenAny || shared) continue;
    const bool heldAny =
        std::any_of(held.cbegin(), held.cend(), [kind](const AliasKey& key) { return key.kind == kind; });
    if (heldAny) return true;
  }
  return false;
}

std::optional<Inhabitant> resolve(const QList<AliasKey>& keys, const QList<Inhabitant>& inhabitants) {
  const QList<AliasKey> normalized = normalizeKeys(keys);
  if (normalized.isEmpty()) return std::nullopt;

  QList<AliasKey> strong;
  QList<AliasKey> names;
  for (const AliasKey& key : normalized) (key.isStrong() ? strong : names).append(key);
  // Stable, so keys of one kind keep the caller's order and the earlier one is tried first.
  std::stable_sort(strong.begin(), strong.end(),
                   [](const AliasKey& a, const AliasKey& b) { return a.kind < b.kind; });
  // Keys form the outer loop: a stronger key found late in the list beats a weaker one found at
  // its start.
  for (const AliasKey& key : strong) {
    for (const Inhabitant& inhabitant : inhabitants) {
      if (inhabitant.aliases.contains(key)) return inhabitant;
    }
  }

  if (names.isEmpty()) return std::nullopt;
  for (const Inhabitant& inhabitant : inhabitants) {
    // The test needs all the keys, since names alone could not contradict anything.
    if (holdsAny(inhabitant.aliases, names) && !strongContradiction(normalized, inhabitant.aliases)) {
      return inhabitant;
    }
  }
  return std::nullopt;
}

std::optional<QString> upsert(const QList<AliasKey>& keys, const QString& displayName, Inhabitant::Kind kind,
                              const QString& now, QList<Inhabitant>& inhabitants) {
  const QList<AliasKey> normalized = normalizeKeys(keys);
  if (normalized.isEmpty()) return std::nullopt;

  // resolve hands back a copy, so the record itself is looked up again by id before it is changed.
  if (const auto found = resolve(normalized, inhabitants)) {
    if (Inhabitant* known = findByID(inhabitants, found->id)) {
      for (const AliasKey& key : normalized) known->aliases.insert(key);
      known->lastSeenISO = now;
      return known->id;
    }
  }

  Inhabitant born;
  born.id = *derivedID(normalized);
  born.displayName = displayName;
  born.kind = kind;
  born.aliases = QSet<AliasKey>(normalized.cbegin(), normalized.cend());
  born.firstSeenISO = now;
  born.lastSeenISO = now;
  inhabitants.append(born);
  return born.id;
}

void link(const QList<AliasKey>& keys, const QString& inhabitantID, QList<Inhabitant>& inhabitants) {
  const QList<AliasKey> normalized = normalizeKeys(keys);
  if (normalized.isEmpty()) return;
  // An unknown id changes nothing, and a key already held by someone else stays there too.
  if (Inhabitant* inhabitant = findByID(inhabitants, inhabitantID)) {
    for (const AliasKey& key : normalized) inhabitant->aliases.insert(key);
  }
}

}  // namespace InhabitantRegistry

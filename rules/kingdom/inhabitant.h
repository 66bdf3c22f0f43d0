#pragma once
// A person of the kingdom: how to recognise them (alias keys), how to show
// them, what they are to the user, when they were seen, and the bonds their
// reputation is weighed from.
//
// Timestamps are ISO 8601 texts kept exactly as written; with one form
// everywhere ("2025-01-31T09:15:00Z") comparing them as text orders them in time.

#include <QJsonValue>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"
#include "rules/kingdom/alias_key.h"
#include "rules/kingdom/lien_tally.h"

struct Inhabitant {
  enum class Kind { colleague, family, external, current };

  QString id;  // the record's identity: a key's prefix and value, never changed
  QString displayName;
  std::optional<QString> pseudo;
  std::optional<QString> spriteAssetName;
  Kind kind = Kind::external;
  QSet<AliasKey> aliases;
  LienTally links;
  QString firstSeenISO;
  std::optional<QString> lastSeenISO;

  // Every field; texts compare canonically, aliases as sets.
  friend bool operator==(const Inhabitant& a, const Inhabitant& b);
};

template <>
struct EnumTable<Inhabitant::Kind> {
  static constexpr EnumCase<Inhabitant::Kind> cases[] = {
      {Inhabitant::Kind::colleague, "colleague"},
      {Inhabitant::Kind::family, "family"},
      {Inhabitant::Kind::external, "external"},
      {Inhabitant::Kind::current, "current"},
  };
};

// Aliases are written sorted (kind order, then value) so files are reproducible;
// on reading their order is ignored and duplicates collapse. Nothing is
// normalised or repaired on reading.
QJsonValue toJson(const Inhabitant& inhabitant);
template <>
Inhabitant fromJson<Inhabitant>(const QJsonValue& value, const QString& path);

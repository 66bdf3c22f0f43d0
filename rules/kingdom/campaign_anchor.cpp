/*
 * Maps anchor types to their kind texts and back through one table, which fromKind() and kind()
 * both search. A kind outside the table travels as an unknown anchor with its own text, so
 * toJson() writes back what was read.
 */
#include "rules/kingdom/campaign_anchor.h"

namespace Campaigns {

namespace {

struct KnownKind {
  Anchor::Type type;
  const char* raw;
};

// Type::unknown has no row on purpose: kind() finds no match for it and falls through to the
// stored text.
constexpr KnownKind kKnownKinds[] = {
    {Anchor::Type::linearProject, "linearProject"},
    {Anchor::Type::linearLabel, "linearLabel"},
    {Anchor::Type::calendar, "calendar"},
    {Anchor::Type::vaultList, "vaultList"},
    {Anchor::Type::manual, "manual"},
};

}  // namespace

Anchor Anchor::fromKind(const QString& kind, const QString& value) {
  for (const KnownKind& known : kKnownKinds) {
    if (kind != QLatin1String(known.raw)) continue;
    return known.type == Type::manual ? manual() : Anchor(known.type, {}, value);
  }
  return unknown(kind, value);
}

QString Anchor::kind() const {
  for (const KnownKind& known : kKnownKinds) {
    if (known.type == type_) return QString::fromLatin1(known.raw);
  }
  return unknownKind_;
}

}  // namespace Campaigns

QJsonValue toJson(const Campaigns::Anchor& anchor) {
  return Json::Writer().set("kind", anchor.kind()).set("value", anchor.value()).object();
}

template <>
Campaigns::Anchor fromJson<Campaigns::Anchor>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Only a missing or null value becomes ""; a number there is refused.
  return Campaigns::Anchor::fromKind(r.string("kind"), r.optString("value").value_or(QString()));
}

/*
 * Writes a combatant to JSON and reads it back under the same six keys, and gives its remaining
 * health as a fraction of the maximum.
 */
#include "rules/progression/combatant.h"

#include "rules/core/json_counter.h"

double Combatant::hpFraction() const {
  if (maxHp < 1) return 0.0;
  // Both sides are converted first, since the integer division 20 / 80 would give 0 instead of
  // 0.25. The result is not clamped.
  return static_cast<double>(hp) / static_cast<double>(maxHp);
}

QJsonValue toJson(const Combatant& combatant) {
  Json::Writer w;
  w.set("name", combatant.name);
  w.set("emoji", combatant.emoji);
  w.set("maxHp", combatant.maxHp);
  w.set("hp", combatant.hp);
  w.set("attack", combatant.attack);
  w.set("defense", combatant.defense);
  return w.object();
}

template <>
Combatant fromJson<Combatant>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Combatant c;
  c.name = r.string("name");
  c.emoji = r.string("emoji");
  c.maxHp = Json::counter(r, "maxHp");
  c.hp = Json::counter(r, "hp");
  c.attack = Json::counter(r, "attack");
  c.defense = Json::counter(r, "defense");
  return c;
}

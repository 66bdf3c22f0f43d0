/*
 * Turns a stored vocation identifier into a role and answers from the tables by role: display
 * texts, passive modifiers, starting stats. The overloads taking an optional identifier go through
 * role() first and return nothing when it finds none. changeVocation returns either an updated
 * copy or an error, leaving the given character untouched.
 */
#include "rules/quest/vocations.h"

#include <algorithm>

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/vocations_tables.h"

namespace Vocations {

std::optional<VocationRole> role(const std::optional<QString>& id) {
  if (!id) return std::nullopt;
  const auto& aliases = VocationsTables::aliases();
  const auto it = aliases.constFind(Text::lowercased(*id));
  if (it == aliases.constEnd()) return std::nullopt;
  return *it;
}

// The localization key is built from mode and role, as in "vocations.comic.gardien.name", and the
// table's French text is passed with it; the emoji is not localized.
VocationDisplay display(VocationRole role, RPGMode mode) {
  const auto& row = VocationsTables::display(mode, role);
  const QString prefix = QStringLiteral("vocations.%1.%2.").arg(toString(mode), toString(role));
  return VocationDisplay{Loc::string(prefix + QStringLiteral("name"), QString::fromUtf8(row.name)),
                         QString::fromUtf8(row.emoji),
                         Loc::string(prefix + QStringLiteral("tagline"), QString::fromUtf8(row.tagline))};
}

std::optional<VocationDisplay> display(const std::optional<QString>& id, RPGMode mode) {
  if (auto r = role(id)) return display(*r, mode);
  return std::nullopt;
}

ItemMods passive(VocationRole role) { return VocationsTables::passive(role); }

std::optional<ItemMods> passive(const std::optional<QString>& id) {
  if (auto r = role(id)) return passive(*r);
  return std::nullopt;
}

StatMap startDelta(VocationRole role) { return VocationsTables::startDelta(role); }

Stats startStats(VocationRole role) {
  Stats stats{0, 60, 0, 0, 20};
  const StatMap delta = startDelta(role);
  for (StatKey key : StatsCore::order()) stats[key] += delta.value(key, 0);
  return stats;
}

std::variant<Tovik, ChangeError> changeVocation(const Tovik& tovik, const QString& toId, qint64 cost) {
  const auto newRole = role(toId);
  if (!newRole) return ChangeError::unknownRole;
  const auto oldRole = role(tovik.vocation);
  // newRole is set here, so a character with an absent or unknown vocation never matches and may
  // pay for a first one.
  if (oldRole == newRole) return ChangeError::sameRole;
  if (tovik.gold < cost) return ChangeError::insufficientGold;

  StatMap net = startDelta(*newRole);
  if (oldRole) {
    const StatMap old = startDelta(*oldRole);
    // Taking back a negative delta adds: leaving erudit gives 4 chaos back.
    for (auto it = old.cbegin(); it != old.cend(); ++it) net[it.key()] = net.value(it.key(), 0) - it.value();
  }
  Tovik changed = tovik;
  for (StatKey key : StatsCore::order()) changed.stats[key] += net.value(key, 0);
  Stats& s = changed.stats;
  // Clamping comes after the net change: love 3 leaving gardien becomes -3, then 0.
  s.love = std::max<qint64>(s.love, 0);
  s.wisdom = std::max<qint64>(s.wisdom, 0);
  s.strength = std::max<qint64>(s.strength, 0);
  s.energy = std::clamp<qint64>(s.energy, 0, 100);
  s.chaos = std::clamp<qint64>(s.chaos, 0, 100);
  changed.vocation = toString(*newRole);
  changed.gold -= cost;
  return changed;
}

}  // namespace Vocations

#pragma once
// The end of a played day in a few facts for the closing screen: an emblem,
// the archetype played most, the boss, a level gained, a short night, the
// streak, a one-word epitaph and what comes next. No display text but the emblem.

#include <QString>
#include <optional>
#include <variant>

#include "rules/core/enum_coding.h"
#include "rules/quest/day_recap.h"
#include "rules/quest/tovik.h"

namespace DayClosing {

enum class Epitaph { legend, battle, restless, full, steady };

// A follow-up planned for tomorrow, by its title.
struct Tomorrow {
  QString quest;
  bool operator==(const Tomorrow&) const = default;
};
// The character's rivalry with its nemesis.
struct Nemesis {
  qint64 rivalry = 0;
  bool operator==(const Nemesis&) const = default;
};
struct NoTeaser {
  bool operator==(const NoTeaser&) const = default;
};
using Teaser = std::variant<Tomorrow, Nemesis, NoTeaser>;

struct Summary {
  QString emblem;
  std::optional<QString> dominantArchetypeId;
  qint64 questCount = 0;
  std::optional<QString> bossName;
  bool leveledUp = false;
  bool shortNight = false;  // known sleep below 6 hours
  std::optional<qint64> streak;
  Epitaph epitaph = Epitaph::steady;
  Teaser teaser = NoTeaser{};

  bool operator==(const Summary&) const = default;
};

// Ties between archetypes go to the smallest id. A boss quest id that no
// outcome carries counts as a day without a boss.
Summary summarize(const DayRecap& recap, const Tovik& tovik);

}  // namespace DayClosing

template <>
struct EnumTable<DayClosing::Epitaph> {
  using E = DayClosing::Epitaph;
  static constexpr EnumCase<E> cases[] = {{E::legend, "legend"},
                                          {E::battle, "battle"},
                                          {E::restless, "restless"},
                                          {E::full, "full"},
                                          {E::steady, "steady"}};
};

#pragma once
// The four kinds of what falls due within a day, in the order of the realm's
// sections, with the title, symbol and colour every view of the realm shares.

#include <QString>

#include "app/ui/color_pair.h"
#include "rules/core/enum_coding.h"

enum class KingdomDeadlineKind { tasks, reminders, tickets, appointments };

template <>
struct EnumTable<KingdomDeadlineKind> {
  static constexpr EnumCase<KingdomDeadlineKind> cases[] = {
      {KingdomDeadlineKind::tasks, "tasks"},
      {KingdomDeadlineKind::reminders, "reminders"},
      {KingdomDeadlineKind::tickets, "tickets"},
      {KingdomDeadlineKind::appointments, "appointments"},
  };
};

namespace KingdomDeadlineKinds {

QString title(KingdomDeadlineKind kind);
QString systemImage(KingdomDeadlineKind kind);
ColorPair tint(KingdomDeadlineKind kind);

}  // namespace KingdomDeadlineKinds

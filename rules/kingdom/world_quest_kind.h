#pragma once
// What a world-quest objective asks: its kind, the realm of the kingdom it
// belongs to, how it is judged, and what it pays.

#include <QtGlobal>

#include "rules/core/enum_coding.h"

namespace WorldQuests {

// Also the realm of campaigns, journey candidates and the weekly boss.
enum class Realm { personal, tickets, reminders, deadlines, family };

// `baseline` objectives are judged against the ids captured when the board
// was drawn; `live` ones against the counts of the moment.
enum class Family { baseline, live };

enum class ObjectiveKind {
  invitations,
  backlogTicket,
  ticketDone,
  remindersOverdue,
  remindersDone,
  deadlineClear,
  vaultTasks,
};

struct Reward {
  qint64 xp = 0;
  qint64 gold = 0;
  bool operator==(const Reward&) const = default;
};

Realm realm(ObjectiveKind kind);
Family family(ObjectiveKind kind);
// Kinds that count ids pay per target, a target below 1 paying as 1; the
// others pay a fixed amount. Saturates rather than overflowing on absurd targets.
Reward reward(ObjectiveKind kind, qint64 targetCount);

}  // namespace WorldQuests

template <>
struct EnumTable<WorldQuests::Realm> {
  static constexpr EnumCase<WorldQuests::Realm> cases[] = {
      {WorldQuests::Realm::personal, "personal"},   {WorldQuests::Realm::tickets, "tickets"},
      {WorldQuests::Realm::reminders, "reminders"}, {WorldQuests::Realm::deadlines, "deadlines"},
      {WorldQuests::Realm::family, "family"},
  };
};

template <>
struct EnumTable<WorldQuests::Family> {
  static constexpr EnumCase<WorldQuests::Family> cases[] = {
      {WorldQuests::Family::baseline, "baseline"},
      {WorldQuests::Family::live, "live"},
  };
};

template <>
struct EnumTable<WorldQuests::ObjectiveKind> {
  static constexpr EnumCase<WorldQuests::ObjectiveKind> cases[] = {
      {WorldQuests::ObjectiveKind::invitations, "invitations"},
      {WorldQuests::ObjectiveKind::backlogTicket, "backlogTicket"},
      {WorldQuests::ObjectiveKind::ticketDone, "ticketDone"},
      {WorldQuests::ObjectiveKind::remindersOverdue, "remindersOverdue"},
      {WorldQuests::ObjectiveKind::remindersDone, "remindersDone"},
      {WorldQuests::ObjectiveKind::deadlineClear, "deadlineClear"},
      {WorldQuests::ObjectiveKind::vaultTasks, "vaultTasks"},
  };
};

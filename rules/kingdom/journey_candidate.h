#pragma once
// A candidate for the day's main quest, gathered from every source the
// kingdom knows.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/kingdom/world_quest_kind.h"

namespace Journey {

// Declared in recommendation priority: the most urgent first.
enum class CandidateKind {
  overdueDeadline,
  campaignStep,
  ticketInProgress,
  invitation,
  reminderDueToday,
  backlogTicket,
  vaultTask,
  calendarUpcoming,
};

struct Candidate {
  QString id;  // the item's identity, prefixed with its source
  WorldQuests::Realm realm = WorldQuests::Realm::personal;
  CandidateKind kind = CandidateKind::calendarUpcoming;
  QString title;
  std::optional<Instant> dueAt;
  qint64 xpReward = 0;
  qint64 goldReward = 0;

  bool operator==(const Candidate&) const = default;
};

}  // namespace Journey

template <>
struct EnumTable<Journey::CandidateKind> {
  static constexpr EnumCase<Journey::CandidateKind> cases[] = {
      {Journey::CandidateKind::overdueDeadline, "overdueDeadline"},
      {Journey::CandidateKind::campaignStep, "campaignStep"},
      {Journey::CandidateKind::ticketInProgress, "ticketInProgress"},
      {Journey::CandidateKind::invitation, "invitation"},
      {Journey::CandidateKind::reminderDueToday, "reminderDueToday"},
      {Journey::CandidateKind::backlogTicket, "backlogTicket"},
      {Journey::CandidateKind::vaultTask, "vaultTask"},
      {Journey::CandidateKind::calendarUpcoming, "calendarUpcoming"},
  };
};

QJsonValue toJson(const Journey::Candidate& candidate);
template <>
Journey::Candidate fromJson<Journey::Candidate>(const QJsonValue& value, const QString& path);

#pragma once
// One interaction between the user and someone else that is worth
// reputation. The same interaction always carries the same id, so it is
// credited once however often it is seen. Not persisted.

#include <QList>
#include <QString>

#include "rules/kingdom/alias_key.h"

struct InhabitantReputationEvent {
  QString interactionID;
  QList<AliasKey> keys;  // the other person's
  qint64 sharedMeetings = 0;
  qint64 coHandledTickets = 0;
  qint64 completedForYou = 0;

  bool operator==(const InhabitantReputationEvent&) const = default;
};

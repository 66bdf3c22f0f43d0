#pragma once
// One entry of the live feed: what happened, a first line (for Linear
// events the ticket's identifier) and a second line, the Linear ticket it
// opens, and when it was made. Identified by `id`, fresh for every event.

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

#include "kingdom/live/kingdom_live_event_kind.h"

struct KingdomLiveEvent {
  QUuid id;
  KingdomLiveEventKind kind = KingdomLiveEventKind::linearCreated;
  QString title;
  QString detail;
  std::optional<QString> ticketID;  // Linear events only
  QDateTime createdAt;

  bool operator==(const KingdomLiveEvent&) const = default;
};

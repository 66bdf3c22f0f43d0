#pragma once
// One chapter of a campaign: the items it counts, how many must be done, and
// what completing it pays. A declared (manual) chapter is done at the user's
// word instead of being observed.

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/kingdom/campaign_anchor.h"

namespace Campaigns {

struct Chapter {
  QString id;  // unique within its campaign
  QString title;
  Anchor anchor = Anchor::manual();
  QStringList baselineIDs;  // fixed when the chapter becomes active; may repeat an id
  qint64 targetCount = 0;   // 0 or less (only from a file) never completes by observation
  std::optional<Instant> deadline;
  qint64 xpReward = 0;
  qint64 goldReward = 0;
  bool completed = false;
  bool credited = false;
  bool isManual = true;
  std::optional<Instant> completedAt;

  // A new chapter. `isManual` left out follows the anchor; any chapter may be
  // made manual explicitly. An observed chapter whose target is 0 or less
  // could never complete, so none is made.
  static std::optional<Chapter> make(QString id, QString title, Anchor anchor, QStringList baselineIDs,
                                     qint64 targetCount, std::optional<Instant> deadline, qint64 xpReward,
                                     qint64 goldReward, bool completed = false, bool credited = false,
                                     std::optional<bool> isManual = std::nullopt,
                                     std::optional<Instant> completedAt = std::nullopt);

  bool operator==(const Chapter&) const = default;
};

}  // namespace Campaigns

// "isManual" is required on reading: it is never guessed from the anchor.
QJsonValue toJson(const Campaigns::Chapter& chapter);
template <>
Campaigns::Chapter fromJson<Campaigns::Chapter>(const QJsonValue& value, const QString& path);

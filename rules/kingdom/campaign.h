#pragma once
// A long-running quest anchored on containers that already exist, cut into
// chapters played one after the other.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/kingdom/campaign_chapter.h"
#include "rules/kingdom/world_quest_kind.h"

namespace Campaigns {

struct Campaign {
  enum class Status { active, dormant, completed };

  QString id;
  QString title;
  QString intent;  // what the user wants the campaign for
  std::optional<Instant> targetDate;
  WorldQuests::Realm realm = WorldQuests::Realm::personal;
  QList<Chapter> chapters;  // in play order
  Status status = Status::active;
  bool finalCredited = false;
  std::optional<Instant> createdAt;
  std::optional<Instant> completedAt;

  // The first chapter not completed, whatever comes after it.
  std::optional<qint64> activeChapterIndex() const;
  std::optional<Chapter> activeChapter() const;
  // Every chapter completed; never for a campaign without chapters.
  bool isComplete() const;

  bool operator==(const Campaign&) const = default;
};

}  // namespace Campaigns

template <>
struct EnumTable<Campaigns::Campaign::Status> {
  static constexpr EnumCase<Campaigns::Campaign::Status> cases[] = {
      {Campaigns::Campaign::Status::active, "active"},
      {Campaigns::Campaign::Status::dormant, "dormant"},
      {Campaigns::Campaign::Status::completed, "completed"},
  };
};

// A status text other than "active" and "completed" reads as dormant, so a
// newer version's status puts the campaign to sleep instead of losing it; a
// realm must be one of the five. One bad chapter fails the whole campaign.
QJsonValue toJson(const Campaigns::Campaign& campaign);
template <>
Campaigns::Campaign fromJson<Campaigns::Campaign>(const QJsonValue& value, const QString& path);

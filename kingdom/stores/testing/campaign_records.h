#pragma once
// Campaigns and chapters for the tests of the campaign and journey stores.

#include "rules/kingdom/campaign.h"

namespace campaign_records {

// An observed chapter paying 50 XP and 10 gold unless told otherwise.
inline Campaigns::Chapter chapter(const QString& id, Campaigns::Anchor anchor, QStringList baseline,
                                  qint64 target, qint64 xp = 50, qint64 gold = 10) {
  return Campaigns::Chapter::make(id, QStringLiteral("Chapitre ") + id, std::move(anchor),
                                  std::move(baseline), target, std::nullopt, xp, gold)
      .value();
}

inline Campaigns::Chapter manual(const QString& id, qint64 xp = 50, qint64 gold = 10) {
  return Campaigns::Chapter::make(id, id, Campaigns::Anchor::manual(), {}, 1, std::nullopt, xp, gold).value();
}

inline Campaigns::Campaign campaign(
    const QString& id, QList<Campaigns::Chapter> chapters,
    WorldQuests::Realm realm = WorldQuests::Realm::tickets,
    Campaigns::Campaign::Status status = Campaigns::Campaign::Status::active) {
  Campaigns::Campaign c;
  c.id = id;
  c.title = id;
  c.realm = realm;
  c.chapters = std::move(chapters);
  c.status = status;
  return c;
}

}  // namespace campaign_records

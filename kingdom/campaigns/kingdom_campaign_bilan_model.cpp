#include "kingdom/campaigns/kingdom_campaign_bilan_model.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "rules/core/calendar_time.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"
#include "rules/kingdom/campaigns.h"
#include "rules/kingdom/world_quests_labels.h"

using KingdomCampaignChronicle::Entry;
using KingdomCampaignChronicle::Outcome;

namespace {

QString formatted(const char* french, const QList<Format::Arg>& args) {
  return Format::format(localized(french), args);
}

QString day(Instant instant, const QTimeZone& zone, const QString& localeName) {
  return DateSkeleton::mediumDate(instant.toDateTime(), zone, localeName);
}

}  // namespace

std::optional<qint64> KingdomCampaignBilanModel::durationDays(const Entry& entry, const QTimeZone& zone) {
  if (!entry.campaign.createdAt) return std::nullopt;
  const QDateTime start = entry.campaign.createdAt->toDateTime().toTimeZone(zone);
  const QDateTime end = entry.endedAt.toDateTime().toTimeZone(zone);
  if (!start.isValid() || !end.isValid()) return 1;
  // Completed days only: the last one counts once its wall time is reached.
  qint64 days = CalendarTime::daysBetween(start, end, zone);
  if (days > 0 && end.time() < start.time()) --days;
  return std::max<qint64>(days, 1);
}

QString KingdomCampaignBilanModel::chapterDateLabel(const Campaigns::Chapter& chapter, const QTimeZone& zone,
                                                    const QString& localeName) {
  if (!chapter.completed) return localized("resté ouvert");
  if (!chapter.completedAt) return localized("accompli");
  return formatted("accompli le %@", {day(*chapter.completedAt, zone, localeName)});
}

KingdomCampaignBilanModel KingdomCampaignBilanModel::make(const Entry& entry, const QTimeZone& zone,
                                                          const QString& localeName) {
  const Campaigns::Campaign& campaign = entry.campaign;
  const bool completed = entry.outcome == Outcome::completed;
  KingdomCampaignBilanModel m;
  m.headerSymbol = completed ? QStringLiteral("seal.fill") : QStringLiteral("seal");
  m.headerColor = completed ? Theme::amber : Theme::textDim;

  const QString ended = day(entry.endedAt, zone, localeName);
  const QString endPart = completed ? formatted("achevée le %@", {ended}) : formatted("close le %@", {ended});
  m.datesLabel = campaign.createdAt
                     ? formatted("lancée le %@ · %@", {day(*campaign.createdAt, zone, localeName), endPart})
                     : endPart;

  m.title = campaign.title;
  m.badge = completed ? localized("Accomplie") : localized("Close en chemin");
  m.badgeColor = completed ? Theme::amber : Theme::textDim;
  if (!campaign.intent.isEmpty()) m.intentLine = formatted("« %@ »", {campaign.intent});
  m.realmLabel = WorldQuestsLabels::realmName(campaign.realm);
  if (completed) m.memoryTitle = formatted("Mémoire de « %@ »", {campaign.title});

  const Campaigns::Summary summary = Campaigns::summary(campaign);
  m.facts << Fact{QStringLiteral("%1/%2").arg(summary.chaptersCompleted).arg(summary.chaptersTotal),
                  localized("chapitres")};
  if (summary.itemsCompleted >= 1) m.facts << Fact{QString::number(summary.itemsCompleted), localized("items réels")};
  if (summary.declaredChaptersCompleted >= 1)
    m.facts << Fact{QString::number(summary.declaredChaptersCompleted), localized("déclarés")};
  if (const auto days = durationDays(entry, zone)) m.facts << Fact{QString::number(*days), localized("jours")};

  for (const Campaigns::Chapter& chapter : campaign.chapters) {
    ChapterRow row;
    row.id = chapter.id;
    row.symbol = chapter.completed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle.dotted");
    row.symbolColor = chapter.completed ? WorldQuestsPalette::cyan : Theme::textFaint;
    row.title = chapter.title;
    row.bold = !chapter.completed;
    row.titleColor = chapter.completed ? Theme::text : Theme::textDim;
    row.dateLabel = chapterDateLabel(chapter, zone, localeName);
    row.declared = chapter.isManual;
    row.accessibilityLabel = formatted("Chapitre %@ : %@", {chapter.title, row.dateLabel});
    m.chapters << row;
  }

  if (completed && campaign.finalCredited) {
    m.footer = Footer::finalReward;
    m.footerText = formatted("Récompense finale : +%lld XP · +%lld or — déjà créditée, une seule fois.",
                             {KingdomCampaignStore::kFinalXP, KingdomCampaignStore::kFinalGold});
  } else {
    m.footer = Footer::keptRewards;
    m.footerText = localized("Ce qui a été accompli reste acquis — récompenses de chapitres conservées.");
  }
  return m;
}

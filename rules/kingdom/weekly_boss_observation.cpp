#include "rules/kingdom/weekly_boss_observation.h"

namespace KingdomWeeklyBossObservation {

namespace {

const QString kChapterPrefix = QStringLiteral("chap:");
const QString kRiskPrefix = QStringLiteral("risk:");

bool hasUnfinishedChapter(const Campaigns::Campaign& campaign) {
  for (const Campaigns::Chapter& chapter : campaign.chapters)
    if (!chapter.completed) return true;
  return false;
}

WeeklyBoss::Objective objective(const QString& id, const QString& title) {
  return WeeklyBoss::Objective(id, title, 1, false, false);
}

}  // namespace

QString chapterObjectiveID(const QString& campaignID, const QString& chapterID) {
  return kChapterPrefix + campaignID + QLatin1Char(':') + chapterID;
}

QString riskObjectiveID(const QString& riskID) { return kRiskPrefix + riskID; }

std::optional<Definition> define(const QList<Campaigns::Campaign>& campaigns, const QList<RiskItem>& overdueRisks,
                                 const QString& riskTitle) {
  for (const Campaigns::Campaign& campaign : campaigns) {
    if (campaign.status != Campaigns::Campaign::Status::active || !hasUnfinishedChapter(campaign)) continue;
    Definition definition{WeeklyBoss::Source::campaign(campaign.id), campaign.realm, campaign.title, {}};
    for (const Campaigns::Chapter& chapter : campaign.chapters) {
      if (chapter.completed) continue;
      definition.objectives.append(objective(chapterObjectiveID(campaign.id, chapter.id), chapter.title));
      if (definition.objectives.size() == kMaxObjectives) break;
    }
    return definition;
  }

  Definition definition{WeeklyBoss::Source::risk(), WorldQuests::Realm::deadlines, riskTitle, {}};
  QSet<QString> seen;
  for (const RiskItem& risk : overdueRisks) {
    if (definition.objectives.size() == kMaxObjectives) break;
    if (seen.contains(risk.id)) continue;
    seen.insert(risk.id);
    definition.objectives.append(objective(riskObjectiveID(risk.id), risk.title));
  }
  if (definition.objectives.isEmpty()) return std::nullopt;
  return definition;
}

QSet<QString> completedIDs(const WeeklyBoss::Boss& boss, const QList<Campaigns::Campaign>& campaigns,
                           const QSet<QString>& currentOverdueRiskIDs) {
  QSet<QString> completedChapters;
  for (const Campaigns::Campaign& campaign : campaigns)
    for (const Campaigns::Chapter& chapter : campaign.chapters)
      if (chapter.completed) completedChapters.insert(chapterObjectiveID(campaign.id, chapter.id));

  QSet<QString> done;
  for (const WeeklyBoss::Objective& objective : boss.objectives) {
    if (objective.id.startsWith(kChapterPrefix)) {
      if (completedChapters.contains(objective.id)) done.insert(objective.id);
    } else if (objective.id.startsWith(kRiskPrefix)) {
      if (!currentOverdueRiskIDs.contains(objective.id.mid(kRiskPrefix.size()))) done.insert(objective.id);
    }
  }
  return done;
}

}  // namespace KingdomWeeklyBossObservation

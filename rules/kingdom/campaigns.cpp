/*
 * Moves campaigns through their life with functions that take a campaign and return a copy,
 * changed or not, so the caller has to keep the result. For an observed chapter,
 * activateNextChapter() fixes the items to count and evaluate() later compares them with the live
 * state; until a baseline is set, an uncredited chapter cannot complete that way. Manual chapters
 * go through completeManualChapter() instead. Crediting is recorded separately, and the receipt
 * ids are built from the day, campaign and chapter.
 */
#include "rules/kingdom/campaigns.h"

#include <QSet>
#include <algorithm>

#include "rules/core/saturating.h"

namespace Campaigns {

namespace {

void complete(Chapter& chapter, Instant now) {
  chapter.completed = true;
  // A date already present is kept, so completing twice does not move it.
  if (!chapter.completedAt) chapter.completedAt = now;
}

// Call after complete(): it reads the chapter flags and does nothing while one chapter is still
// open.
void completeCampaignIfDone(Campaign& campaign, Instant now) {
  if (!campaign.isComplete()) return;
  campaign.status = Campaign::Status::completed;
  if (!campaign.completedAt) campaign.completedAt = now;
}

bool isActive(const Campaign& campaign) { return campaign.status == Campaign::Status::active; }

}  // namespace

QSet<QString> LiveState::completedIDs() const {
  // A set, so an id present in several of the lists is held once.
  QSet<QString> ids;
  for (const QStringList* list :
       {&ticketsDone, &remindersGone, &vaultTasksGone, &calendarEventsPassed, &pipelineItemsDone}) {
    for (const QString& id : *list) ids.insert(id);
  }
  return ids;
}

Evaluation evaluate(const Campaign& campaign, const LiveState& live, Instant now) {
  const auto index = campaign.activeChapterIndex();
  if (!isActive(campaign) || !index) return {campaign, {}};
  const Chapter& active = campaign.chapters.at(qsizetype(*index));
  if (active.isManual) return {campaign, {}};
  // A chapter already credited but not marked completed skips the count and is completed at once.
  if (!active.credited) {
    const QSet<QString> done = live.completedIDs();
    // Counts over the baseline, not the set, so a repeated id counts each time: baseline a, a with
    // a done gives 2 and meets a target of 2.
    const auto count = std::count_if(active.baselineIDs.cbegin(), active.baselineIDs.cend(),
                                     [&](const QString& id) { return done.contains(id); });
    if (active.targetCount < 1 || qint64(count) < active.targetCount) return {campaign, {}};
  }
  Evaluation result{campaign, {}};
  Chapter& chapter = result.campaign.chapters[qsizetype(*index)];
  complete(chapter, now);
  // Appended after complete(), so the reported chapter carries its flag and date. At most one
  // chapter completes per call; the next one is looked at on the next call.
  result.newlyCompleted.append(chapter);
  completeCampaignIfDone(result.campaign, now);
  return result;
}

Campaign activateNextChapter(const Campaign& campaign, const QStringList& candidates) {
  const auto index = campaign.activeChapterIndex();
  if (!isActive(campaign) || !index) return campaign;
  const Chapter& active = campaign.chapters.at(qsizetype(*index));
  // A baseline that has been set is never replaced, so items added later do not enter a chapter
  // under way.
  if (active.isManual || !active.baselineIDs.isEmpty()) return campaign;

  // Starts with the ids of all other chapters, earlier and later, so an item is not claimed twice.
  // Accepted ids join it too, which removes repeats: with a taken, candidates a, b, b, c give b,
  // c.
  QSet<QString> taken;
  for (qsizetype i = 0; i < campaign.chapters.size(); ++i) {
    if (i == *index) continue;
    for (const QString& id : campaign.chapters.at(i).baselineIDs) taken.insert(id);
  }
  QStringList baseline;
  for (const QString& id : candidates) {
    if (taken.contains(id)) continue;
    taken.insert(id);
    baseline.append(id);
  }
  Campaign result = campaign;
  result.chapters[qsizetype(*index)].baselineIDs = baseline;
  return result;
}

Campaign completeManualChapter(const Campaign& campaign, const QString& chapterID, Instant now) {
  const auto index = campaign.activeChapterIndex();
  if (!isActive(campaign) || !index) return campaign;
  const Chapter& active = campaign.chapters.at(qsizetype(*index));
  // Only the active chapter can be declared done; the id of a later one changes nothing.
  if (active.id != chapterID || !active.isManual) return campaign;
  Campaign result = campaign;
  complete(result.chapters[qsizetype(*index)], now);
  completeCampaignIfDone(result, now);
  return result;
}

Campaign markChapterCredited(const Campaign& campaign, const QString& chapterID, Instant now) {
  Campaign result = campaign;
  for (Chapter& chapter : result.chapters) {
    if (chapter.id != chapterID) continue;
    chapter.credited = true;
    // Credit implies completion, so a chapter credited while still open is closed here as well.
    complete(chapter, now);
    return result;
  }
  return campaign;
}

Campaign markFinalCredited(const Campaign& campaign) {
  Campaign result = campaign;
  result.finalCredited = true;
  return result;
}

Campaign makeDormant(const Campaign& campaign) {
  Campaign result = campaign;
  // A completed campaign stays completed.
  if (result.status != Campaign::Status::completed) result.status = Campaign::Status::dormant;
  return result;
}

Campaign wake(const Campaign& campaign, const QList<Campaign>& existing) {
  if (campaign.status != Campaign::Status::dormant || !canActivate(campaign, existing)) return campaign;
  Campaign result = campaign;
  result.status = Campaign::Status::active;
  return result;
}

bool canActivate(const Campaign& campaign, const QList<Campaign>& existing) {
  qint64 others = 0;
  for (const Campaign& other : existing) {
    // The campaign's own entry is skipped, so it does not block itself when it is already in the
    // list.
    if (!isActive(other) || other.id == campaign.id) continue;
    // One active campaign per realm; those in other realms only count towards the overall limit.
    if (other.realm == campaign.realm) return false;
    ++others;
  }
  return others < kMaxActiveCampaigns;
}

bool stalled(const Campaign& campaign, bool anchorAvailable) {
  if (!isActive(campaign) || anchorAvailable) return false;
  const auto active = campaign.activeChapter();
  // A manual chapter needs no anchor and so never stalls; neither does a campaign with no open
  // chapter.
  return active && !active->isManual;
}

Summary summary(const Campaign& campaign) {
  Summary out;
  out.chaptersTotal = campaign.chapters.size();
  QList<Instant> dates;
  for (const Chapter& chapter : campaign.chapters) {
    if (!chapter.completed) continue;
    ++out.chaptersCompleted;
    if (chapter.isManual) {
      ++out.declaredChaptersCompleted;
    } else {
      ++out.observedChaptersCompleted;
      // Adds the target, not the number of items really done: targets 3 and 5 give 8. The sum
      // saturates because targets read from a file can be huge.
      out.itemsCompleted = Numeric::saturatingAdd(out.itemsCompleted, chapter.targetCount);
    }
    if (chapter.completedAt) dates.append(*chapter.completedAt);
  }
  if (!dates.isEmpty()) {
    // Chapters need not have been completed in list order, so both ends are searched for.
    const auto [first, last] = std::minmax_element(dates.cbegin(), dates.cend());
    out.firstCompletedAt = *first;
    out.lastCompletedAt = *last;
  }
  return out;
}

QString chapterReceiptID(const QString& campaignID, const QString& chapterID, const QString& dayKey) {
  // The three texts are filled in by a single arg() call, so a "%1" inside an id is not replaced
  // again. Day d, campaign c1 and chapter ch1 give "campaign:d:c1:ch1".
  return QStringLiteral("campaign:%1:%2:%3").arg(dayKey, campaignID, chapterID);
}

QString finalReceiptID(const QString& campaignID, const QString& dayKey) {
  // The separate prefix keeps this id apart from those of chapters credited on the same day.
  return QStringLiteral("campaign-final:%1:%2").arg(dayKey, campaignID);
}

}  // namespace Campaigns

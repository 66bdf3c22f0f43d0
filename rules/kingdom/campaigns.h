#pragma once
// The rules that move a campaign through its life. Each takes a campaign and
// returns a changed copy (or an answer); a caller sees a change by comparing
// the result with what it passed. Nothing here fails: an operation whose
// conditions do not hold returns the campaign unchanged.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/core/instant.h"
#include "rules/kingdom/campaign.h"

namespace Campaigns {

inline constexpr qint64 kMaxActiveCampaigns = 3;

// What the sources show done, by item id (the ids chapters hold in their
// baselines, compared exactly).
struct LiveState {
  QStringList ticketsDone;
  QStringList remindersGone;
  QStringList vaultTasksGone;
  QStringList calendarEventsPassed;
  QStringList pipelineItemsDone;

  QSet<QString> completedIDs() const;

  bool operator==(const LiveState&) const = default;
};

struct Evaluation {
  Campaign campaign;
  QList<Chapter> newlyCompleted;  // empty or the one chapter completed, as updated

  bool operator==(const Evaluation&) const = default;
};

struct Summary {
  qint64 chaptersTotal = 0;
  qint64 chaptersCompleted = 0;
  qint64 observedChaptersCompleted = 0;
  qint64 declaredChaptersCompleted = 0;
  // The targets reached by observed chapters, not the items actually seen done.
  qint64 itemsCompleted = 0;
  std::optional<Instant> firstCompletedAt;
  std::optional<Instant> lastCompletedAt;

  bool operator==(const Summary&) const = default;
};

// Completes the active chapter of an active campaign when it is observed
// (not manual) and either credited already or with at least targetCount of
// its baseline entries done (a repeated id counts each time). At most one
// chapter per call; completing the last one completes the campaign.
// Completion dates already set stay.
Evaluation evaluate(const Campaign& campaign, const LiveState& live, Instant now);

// Fixes the baseline of the active observed chapter once, from the
// candidates in order, leaving out repeats and ids another chapter holds.
// An empty result leaves it to be tried again with fresh candidates.
Campaign activateNextChapter(const Campaign& campaign, const QStringList& candidates);

// Only the active chapter, only when it is manual, only in an active campaign.
Campaign completeManualChapter(const Campaign& campaign, const QString& chapterID, Instant now);

// The first chapter with that id becomes credited and completed, whatever the
// campaign's status; the campaign's own status and date are not touched.
Campaign markChapterCredited(const Campaign& campaign, const QString& chapterID, Instant now);
Campaign markFinalCredited(const Campaign& campaign);

// A completed campaign stays completed.
Campaign makeDormant(const Campaign& campaign);
// A dormant campaign becomes active when canActivate allows it.
Campaign wake(const Campaign& campaign, const QList<Campaign>& existing);
// At most three active campaigns and one per realm, not counting the
// campaign itself (by id); its own status is not looked at.
bool canActivate(const Campaign& campaign, const QList<Campaign>& existing);

// An active campaign whose active observed chapter lost its anchor.
bool stalled(const Campaign& campaign, bool anchorAvailable);

Summary summary(const Campaign& campaign);

// "campaign:<dayKey>:<campaignID>:<chapterID>": the day key comes first so
// receipts sort by day.
QString chapterReceiptID(const QString& campaignID, const QString& chapterID, const QString& dayKey);
// "campaign-final:<dayKey>:<campaignID>".
QString finalReceiptID(const QString& campaignID, const QString& dayKey);

}  // namespace Campaigns

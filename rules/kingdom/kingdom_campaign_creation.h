#pragma once
// The containers a new campaign can follow, each with its open items, and
// how one is cut into chapters of its own accord: packets of items, blocks of
// seven days for a calendar, or one declared step for a manual campaign.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "rules/integrations/vault_side_quest.h"
#include "rules/kingdom/campaign_anchor.h"
#include "rules/linear/linear_issue.h"

namespace KingdomCampaignCreation {

inline constexpr qsizetype kMaxAutoChapters = 8;
inline constexpr qsizetype kMaxChapterTarget = 30;
inline constexpr qsizetype kMinPacketSize = 5;

struct CalendarRef {
  QString id;
  QString title;
};

struct UpcomingEvent {
  QString id;
  QDateTime start;
};

struct VaultTaskRef {
  QString id;
  QString sourceRel;  // the list: the vault file's path from the vault root
};

struct AnchorOption {
  // "linearProject:<name>", "calendar:<id>", "vaultList:<path>" or "manual".
  QString id;
  Campaigns::Anchor anchor = Campaigns::Anchor::manual();
  QString displayName;
  qint64 openCount = 0;
  // A calendar's upcoming occurrences, so a repeating event's id repeats.
  QStringList openItemIDs;
  // Calendars only: each distinct event id with its earliest upcoming start.
  QHash<QString, QDateTime> eventStartByID;

  bool operator==(const AnchorOption&) const = default;
};

struct DraftChapter {
  QString id;  // the draft's place among its siblings, not carried into the campaign
  QString title;
  Campaigns::Anchor anchor = Campaigns::Anchor::manual();
  qint64 targetCount = 0;
  bool isManual = false;

  bool operator==(const DraftChapter&) const = default;
};

struct AutoChapters {
  QList<DraftChapter> chapters;
  qint64 uncovered = 0;  // open items no chapter covers

  bool operator==(const AutoChapters&) const = default;
};

// Projects with open issues (most open first, ties in order of first
// appearance), calendars with upcoming events, vault lists, then the manual
// option, always there and last. Labels are never offered.
QList<AnchorOption> anchorOptions(const QList<LinearIssue>& linearIssues, const QList<CalendarRef>& calendars,
                                  const QHash<QString, QList<UpcomingEvent>>& calendarUpcomingEvents,
                                  const QList<VaultTaskRef>& vaultTasks);

// At most eight chapters of at most 30 items. A calendar's distinct events
// still to start fall in blocks of seven days from today in the zone, one
// chapter per block that holds any; any other container is cut in packets
// of at least five.
AutoChapters autoChapters(const AnchorOption& option, const QDateTime& now, const QTimeZone& zone);

// The last piece of the path, without a final ".md" in any letter case.
QString listName(const QString& sourceRel);

}  // namespace KingdomCampaignCreation

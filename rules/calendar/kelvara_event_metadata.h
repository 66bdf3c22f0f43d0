#pragma once
// The machine-readable block written at the head of a time-blocked event's
// notes: one HTML comment holding "key=value" lines. It tells, whenever the
// event is read back, which task the event was made from, the task's own
// title, and whether the event's title holds the quest name instead.
//
// The block is read from any event's notes, including invitations other people
// wrote: see calendar_linked_item.h before acting on what it names.

#include <QHash>
#include <QString>
#include <optional>

#include "rules/calendar/calendar_linked_item.h"

struct CalendarDisplayTitleMetadata {
  QString realTitle;  // the task's own title
  bool eventTitleIsQuestName = false;
  bool operator==(const CalendarDisplayTitleMetadata&) const = default;
};

namespace KelvaraEventMetadata {

QString beginMarker();  // "<!-- KELVARA-METADATA"
QString endMarker();    // "KELVARA-METADATA-END -->"

// Writers: the block text, lines joined by LF, no LF after the end marker.
QString linearTimeBlock(const QString& blockID, const QString& issueID, const QString& identifier,
                        const std::optional<QString>& url, const std::optional<QString>& title,
                        bool eventTitleIsQuestName);
QString todoistTimeBlock(const QString& blockID, const QString& taskID, const QString& title,
                         const std::optional<QString>& url, bool eventTitleIsQuestName);
QString externalTimeBlock(const QString& provider, const QString& itemID, const QString& title,
                          const std::optional<QString>& url, bool eventTitleIsQuestName);

// Readers of the first block of the notes; a missing or malformed block is absent.
std::optional<LinearTimeBlockMetadata> linearTimeBlock(const std::optional<QString>& notes);
std::optional<TodoistTimeBlockMetadata> todoistTimeBlock(const std::optional<QString>& notes);
std::optional<CalendarDisplayTitleMetadata> displayTitle(const std::optional<QString>& notes);
std::optional<CalendarLinkedItem> linkedItem(const std::optional<QString>& notes);

// The notes without any block, runs of blank lines collapsed, ends trimmed.
QString removingMetadataBlocks(const QString& notes);

}  // namespace KelvaraEventMetadata

#pragma once
// The meetings of connected calendars that no quest of the store stands for.
// The quest store normally turns the pipeline's calendar items into quests;
// an open or scheduled timed item of the calendar grid that found none still
// shows in its day column as a plain block (its time and title) that opens
// the item's page. This model says which items of a day qualify, where their
// blocks go and which lines they show; the grid paints them above its lanes.
//
// Day and clock arithmetic is done in the screen's zone, an argument.

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "rules/calendar/display_preferences.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

namespace GoogleFallbackBlocks {

// Calendar items on the grid, open or scheduled, starting (startsAt) on
// `day`, whatever their provider; in the order given.
QList<IntegrationPipelineItem> calendarItems(const QList<IntegrationPipelineItem>& items, const QDate& day,
                                             const QTimeZone& zone);
// Of those, the ones not labelled all-day.
QList<IntegrationPipelineItem> timedCalendarItems(const QList<IntegrationPipelineItem>& items,
                                                  const QDate& day, const QTimeZone& zone);
// Of those, the ones no timed quest stands for: by the quest's id
// ("quest_integration:" or "integration:" with the item's id, or with its
// provider and provider item id), or, for a Google Calendar item, by the
// same title and times within a minute.
QList<IntegrationPipelineItem> fallbackTimedCalendarItems(const QList<IntegrationPipelineItem>& items,
                                                          const QList<Quest>& timedQuests, const QDate& day,
                                                          const QTimeZone& zone);

// The block's top in its column: the start's hours after `startH` at 56
// points an hour; 0 without a start.
double googleCalendarY(const IntegrationPipelineItem& item, int startH, const QTimeZone& zone);
// Minutes: between start and end (at least 15) when both are known, else
// the item's duration, else 45.
qint64 googleCalendarDuration(const IntegrationPipelineItem& item);
// "HH:mm–HH:mm", "HH:mm" without an end, "Google Calendar" without a start.
QString googleCalendarTimeRange(const IntegrationPipelineItem& item, const QTimeZone& zone);
// The duration's height less 4 points, at least 32.
double googleCalendarHeight(const IntegrationPipelineItem& item);

// What a block of that height shows: the title at 12 points on up to two
// lines from 44 points up, else at 11 on one; the quest name under it in
// title mode "both" from 64 points; the source label from 54.
struct Lines {
  int titleSize = 11;
  int titleLines = 1;
  bool questName = false;
  bool sourceLabel = false;
  bool operator==(const Lines&) const = default;
};
Lines linesFor(double height, CalendarTitleMode mode, bool hasSourceLabel);

// One block as the column draws it.
struct Block {
  QString id;  // the item's
  double y = 0;
  double height = 0;
  QString time;
  QString title;      // the line the title mode leads with
  QString questName;  // shown when `lines.questName`
  QString sourceLabel;
  Lines lines;
  std::optional<QUrl> url;
  bool operator==(const Block&) const = default;
};

// The blocks of `day`, titled by the quest name forged in `mode` (days
// counted in `zone`, `now` for an item without a start) and the item's
// title, the title mode choosing which leads.
QList<Block> blocksOfDay(const QList<IntegrationPipelineItem>& items, const QList<Quest>& timedQuests,
                         const QDate& day, int startH, CalendarTitleMode titleMode, RPGMode mode,
                         const QDateTime& now, const QTimeZone& zone);

// The block's rectangle in a column `colW` wide: the width less 2 points
// each side.
QRectF blockRect(const Block& block, double colW);
// The topmost block under a point of the column (the last drawn wins).
std::optional<Block> blockAt(const QList<Block>& blocks, const QPointF& inColumn, double colW);

}  // namespace GoogleFallbackBlocks

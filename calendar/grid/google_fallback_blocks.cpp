/*
 * Narrows the pipeline's items to the timed ones of a day that no quest stands for, then turns
 * each into a drawable block. The three filters nest, each calling the one before it; blocksOfDay
 * runs the last and fills a block from the helpers for position, height, time text and visible
 * lines. blockAt tests points against blockRect, so both share one geometry. Everything is worked
 * out from the arguments, and nothing is kept between calls.
 */
#include "calendar/grid/google_fallback_blocks.h"

#include <algorithm>

#include "calendar/grid/week_grid_model.h"

namespace {

constexpr double kHourHeight = WeekGrid::hourHeight;

// Whether a timed quest of the store stands for the item.
bool standsFor(const Quest& quest, const IntegrationPipelineItem& item) {
  const QString byId = QStringLiteral("integration:") + item.id;
  // Both markers are filled in one call, so a percent sign inside the provider name is not taken
  // for a marker.
  const QString byProvider = QStringLiteral("integration:%1:%2").arg(item.provider, item.providerItemId);
  for (const QString& id : {byId, byProvider})
    if (quest.id == id || quest.id == QStringLiteral("quest_") + id) return true;
  return item.matchesCalendarQuestContent(quest);
}

}  // namespace

namespace GoogleFallbackBlocks {

QList<IntegrationPipelineItem> calendarItems(const QList<IntegrationPipelineItem>& items, const QDate& day,
                                             const QTimeZone& zone) {
  QList<IntegrationPipelineItem> out;
  // The start is moved to the zone before its date is taken: 23:30 UTC on 17 March belongs to the
  // 18th in Paris. An item without a start is dropped here.
  for (const IntegrationPipelineItem& item : items)
    if (item.isGridCalendarItem() && item.startsAt && item.startsAt->toTimeZone(zone).date() == day)
      out.append(item);
  return out;
}

QList<IntegrationPipelineItem> timedCalendarItems(const QList<IntegrationPipelineItem>& items,
                                                  const QDate& day, const QTimeZone& zone) {
  QList<IntegrationPipelineItem> out = calendarItems(items, day, zone);
  out.removeIf([](const IntegrationPipelineItem& item) { return item.isAllDay(); });
  return out;
}

QList<IntegrationPipelineItem> fallbackTimedCalendarItems(const QList<IntegrationPipelineItem>& items,
                                                          const QList<Quest>& timedQuests, const QDate& day,
                                                          const QTimeZone& zone) {
  QList<IntegrationPipelineItem> out = timedCalendarItems(items, day, zone);
  // With no timed quests any_of is false, so all the day's items stay.
  out.removeIf([&](const IntegrationPipelineItem& item) {
    return std::any_of(timedQuests.cbegin(), timedQuests.cend(),
                       [&](const Quest& q) { return standsFor(q, item); });
  });
  return out;
}

double googleCalendarY(const IntegrationPipelineItem& item, int startH, const QTimeZone& zone) {
  if (!item.startsAt) return 0;
  const QTime t = item.startsAt->toTimeZone(zone).time();
  // Negative when the item starts before startH: 07:30 with startH 8 is -30 minutes, so -28
  // points. Seconds are ignored.
  return ((t.hour() - startH) * 60 + t.minute()) / 60.0 * kHourHeight;
}

qint64 googleCalendarDuration(const IntegrationPipelineItem& item) {
  // An end at or before the start gives zero or a negative count, which the floor also lifts to
  // 15.
  if (item.startsAt && item.endsAt) return std::max<qint64>(item.startsAt->secsTo(*item.endsAt) / 60, 15);
  // The floor does not apply here: a stored duration of 5 stays 5.
  return item.durationMin.value_or(45);
}

QString googleCalendarTimeRange(const IntegrationPipelineItem& item, const QTimeZone& zone) {
  if (!item.startsAt) return QStringLiteral("Google Calendar");
  const auto hhmm = [&](const QDateTime& at) {
    return at.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
  };
  if (!item.endsAt) return hhmm(*item.startsAt);
  return hhmm(*item.startsAt) + QChar(0x2013) + hhmm(*item.endsAt);
}

double googleCalendarHeight(const IntegrationPipelineItem& item) {
  // The floor decides up to 38 minutes; 45 minutes give 42 - 4 = 38 points. The cast keeps the
  // division from dropping part hours.
  return std::max(double(googleCalendarDuration(item)) / 60.0 * kHourHeight - 4, 32.0);
}

Lines linesFor(double height, CalendarTitleMode mode, bool hasSourceLabel) {
  const bool tall = height >= 44;
  // The values follow the field order of Lines. An hour's block is 52 points high, so it gets the
  // larger title but neither quest name nor source label.
  return {tall ? 12 : 11, tall ? 2 : 1, mode == CalendarTitleMode::both && height >= 64,
          hasSourceLabel && height >= 54};
}

QList<Block> blocksOfDay(const QList<IntegrationPipelineItem>& items, const QList<Quest>& timedQuests,
                         const QDate& day, int startH, CalendarTitleMode titleMode, RPGMode mode,
                         const QDateTime& now, const QTimeZone& zone) {
  QList<Block> out;
  // The filter has already required a start, so the fallbacks for a missing one in the helpers
  // below are not reached from here.
  for (const IntegrationPipelineItem& item : fallbackTimedCalendarItems(items, timedQuests, day, zone)) {
    const qint64 duration = googleCalendarDuration(item);
    const QuestDisplayTitle title = item.questDisplayTitle(item.startsAt, duration, mode, now, zone);
    Block block;
    block.id = item.id;
    block.y = googleCalendarY(item, startH, zone);
    block.height = googleCalendarHeight(item);
    block.time = googleCalendarTimeRange(item, zone);
    block.title = title.primaryLine(titleMode);
    block.questName = title.questName;
    block.sourceLabel = item.sourceLabel;
    // Reads block.height, so it must come after the height is set.
    block.lines = linesFor(block.height, titleMode, !item.sourceLabel.isEmpty());
    if (item.url) block.url = QUrl(*item.url);
    out.append(block);
  }
  return out;
}

QRectF blockRect(const Block& block, double colW) { return QRectF(2, block.y, colW - 4, block.height); }

std::optional<Block> blockAt(const QList<Block>& blocks, const QPointF& inColumn, double colW) {
  // Walks backwards because later blocks lie on top of earlier ones where they overlap.
  for (auto it = blocks.crbegin(); it != blocks.crend(); ++it) {
    if (blockRect(*it, colW).contains(inColumn)) return *it;
  }
  return std::nullopt;
}

}  // namespace GoogleFallbackBlocks

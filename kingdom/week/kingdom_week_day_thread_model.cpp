#include "kingdom/week/kingdom_week_day_thread_model.h"

#include "app/ui/localized.h"
#include "rules/core/capitalized_words.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"

namespace KingdomWeekDayThreadModel {

QList<StatusCount> statusRow(const KingdomWeekCalendarDaySummary& day, KingdomWeekCalendarScope scope,
                             const QDateTime& now, const QSet<QString>& allDayQuestIDs) {
  const auto wholeDayStatus = [&] {
    if (now < day.date) return KingdomWeekQuestStatus::upcoming;
    return now < day.date.addDays(1) ? KingdomWeekQuestStatus::inProgress
                                     : KingdomWeekQuestStatus::vanquished;
  };
  qsizetype counts[3] = {0, 0, 0};
  for (const Quest& quest : day.quests(scope)) {
    const KingdomWeekQuestStatus status =
        allDayQuestIDs.contains(quest.id) ? wholeDayStatus() : KingdomWeekQuestStatuses::of(quest, now);
    ++counts[int(status)];
  }
  QList<StatusCount> row;
  for (KingdomWeekQuestStatus status :
       {KingdomWeekQuestStatus::vanquished, KingdomWeekQuestStatus::inProgress, KingdomWeekQuestStatus::upcoming}) {
    if (counts[int(status)] > 0) row.append({status, counts[int(status)]});
  }
  return row;
}

std::optional<QString> demoNote(const KingdomWeekCalendarMapModel& model,
                                const KingdomWeekCalendarDaySummary& day, KingdomWeekCalendarScope scope) {
  const qint64 count = model.demoQuests ? day.quests(scope).size() : 0;
  if (count == 0) return std::nullopt;
  return Format::format(
      Loc::plural("kingdom.dayThread.demo", count, "aperçu (%lld quête démo)", "aperçu (%lld quêtes démo)"),
      {count});
}

QString panelTitle(const KingdomWeekCalendarMapModel& model, const std::optional<QString>& dayID,
                   const QString& localeName, KingdomWeekCalendarScope scope) {
  const KingdomWeekCalendarDaySummary* day = model.day(dayID);
  if (!day) return {};
  const QString date = DateSkeleton::formatPattern(day->date, model.zone, QStringLiteral("EEEE d"), localeName);
  return Text::capitalizedFirst(date) + QStringLiteral(" · ") +
         demoNote(model, *day, scope).value_or(localized("le fil du jour"));
}

std::optional<QString> calendarIDForQuest(const KingdomWeekCalendarMapModel& model, const Quest& quest) {
  const auto recorded = model.calendarIDsByQuestID.constFind(quest.id);
  if (recorded != model.calendarIDsByQuestID.constEnd()) return *recorded;
  if (const auto source = model.calendarSource(quest)) return source->id;
  return std::nullopt;
}

}  // namespace KingdomWeekDayThreadModel

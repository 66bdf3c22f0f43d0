#include "kingdom/week/kingdom_week_next_bubble.h"

#include <cmath>

#include "app/ui/localized.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"

namespace KingdomWeekNextBubble {

QString headline(const std::optional<KingdomWeekLiveModel::NextQuest>& next) {
  return next ? next->quest.name : localized("Repos bien mérité");
}

QString icon(const std::optional<KingdomWeekLiveModel::NextQuest>& next) {
  return next ? QStringLiteral("⚔️") : QStringLiteral("✦");
}

QString subline(const std::optional<KingdomWeekLiveModel::NextQuest>& next, const QDateTime& now,
                const QTimeZone& zone, const QString& localeName) {
  if (!next) return {};
  const QDateTime start = next->quest.startDate.toDateTime();
  const QString separator = QStringLiteral(" · ");
  QString text = localized("prochaine quête") + separator +
                 DateSkeleton::formatPattern(start, zone, QStringLiteral("HH:mm"), localeName);
  const double minutes = std::ceil(double(now.msecsTo(start)) / 60000.0);
  if (next->isTomorrow) {
    text += separator + localized("demain");
  } else if (minutes >= 1 && minutes <= 59) {
    text += separator + Format::format(localized("dans %lld min"), {qint64(minutes)});
  }
  if (next->demo) text += separator + localized("démo");
  return text;
}

}  // namespace KingdomWeekNextBubble

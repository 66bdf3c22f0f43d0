#pragma once
// The texts of the bubble over the player on the living week: the next
// quest's name and when it starts, or a rest when none is left.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "kingdom/week/kingdom_week_live_model.h"

namespace KingdomWeekNextBubble {

// The quest's name, else "Repos bien mérité".
QString headline(const std::optional<KingdomWeekLiveModel::NextQuest>& next);
// "⚔️" with a quest, "✦" without.
QString icon(const std::optional<KingdomWeekLiveModel::NextQuest>& next);
// "prochaine quête · 14:30", then "· demain" for tomorrow's quest or
// "· dans N min" while 1 ≤ N ≤ 59, N the minutes left rounded up, then
// "· démo" for a quest of the demo day; empty without a quest.
QString subline(const std::optional<KingdomWeekLiveModel::NextQuest>& next, const QDateTime& now,
                const QTimeZone& zone, const QString& localeName);

}  // namespace KingdomWeekNextBubble

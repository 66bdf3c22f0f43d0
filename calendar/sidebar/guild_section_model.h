#pragma once
// What the sidebar's guild block says, without widget code: the second line
// of a member's row (the week's boss and how far the guild got), the
// tooltip, and what a click opens.

#include <QString>
#include <optional>

#include "services/guild/guild_service.h"

namespace GuildSection {

// The boss's French name in a French interface ("fr", "fr-CA"...), its
// English one otherwise.
QString bossName(const GuildService::Board::Boss& boss, const QString& language);
// The share of the boss's points the guild dealt, capped at the whole,
// rounded to a whole percent (halves up); 0 for a boss under 1 point.
qint64 percent(const GuildService::Board::Season& season);
// "Salle de guilde" without a season; "🐉 <name> — 38 %" while the boss
// stands; "🐉 <name> — vaincu 🎉" once it has no points left.
QString subtitle(const std::optional<GuildService::Board::Season>& season, const QString& language);
QString tooltip(bool isMember);

}  // namespace GuildSection

#pragma once
// What the sidebar's guild block says, without widget code: the second line
// of a member's row (the week's boss and how far the guild got), the
// tooltip, and what a click opens.

#include <QString>
#include <optional>

#include "services/guild/guild_service.h"

namespace GuildSection {

// "Salle de guilde" without a season; "🐉 <name> — 38 %" while the boss
// stands; "🐉 <name> — vaincu 🎉" once it has no points left.
QString subtitle(const std::optional<GuildService::Board::Season>& season, const QString& language);
QString tooltip(bool isMember);

}  // namespace GuildSection

#pragma once
// A guild colleague as the kingdom draws them: the name the board carries,
// the sprite, the level and total XP, and whether that name is worn by
// another member too.

#include <QString>
#include <optional>

struct GuildMemberProfile {
  QString tovikName;  // as the board carries it, not trimmed
  std::optional<QString> spriteAssetName;
  std::optional<qint64> level;
  std::optional<qint64> totalXp;
  bool isPseudonymAmbiguous = false;

  bool operator==(const GuildMemberProfile&) const = default;
};

#pragma once
// The sprite choice of one person on the kingdom map: who they are, in which
// narrative mode and vocation they play, and whether they are the user.

#include <QString>
#include <optional>

struct KingdomLinearSpriteProfile {
  QString name;
  std::optional<QString> email;
  QString modeRaw;  // a narrative mode's raw value, as the person's own app sent it
  QString vocation;
  bool isCurrentUser = false;

  // The sprite of the person's character: their mode (heroicPapa when the
  // raw value names none) and vocation. None for an empty or unknown
  // vocation.
  std::optional<QString> spriteAssetName() const;

  bool operator==(const KingdomLinearSpriteProfile&) const = default;
};

#pragma once
// Names of the character's sprite images: "tovik_<mode>_<role>".

#include <QString>
#include <optional>

#include "rules/quest/rpg_mode.h"
#include "rules/quest/vocation_role.h"

namespace TovikSprites {

QString assetName(RPGMode mode, VocationRole role);
// Absent when the identifier names no vocation (see Vocations::role).
std::optional<QString> assetName(RPGMode mode, const std::optional<QString>& vocationId);

}  // namespace TovikSprites

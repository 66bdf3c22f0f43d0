#pragma once
// The "--mode MODE" option shared by the quest commands.

#include "rules/quest/rpg_mode.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {

// Throws UsageError for anything but a mode's raw value.
RPGMode modeOption(const Invocation& call);

}  // namespace kelvara_dev

#pragma once
// The parchment's state and assignee menus wear the chip of the deadlines
// realm's ticket menus: the same symbol, title and chevron.

#include "kingdom/deadlines/deadline_linear_menu_chip.h"

using ForgeParchmentMenuChip = DeadlineLinearMenuChip;

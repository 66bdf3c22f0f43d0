#pragma once
// The ménagerie's switches: the whole feature ("menagerieEnabled", off
// unless the user turns it on) and its peon scene ("menageriePeonEnabled",
// on unless stored false). A stored value that is not a Boolean counts as
// missing.

#include <QLatin1StringView>

#include "platform/preferences/preferences.h"

namespace MenageriePrefs {

inline constexpr QLatin1StringView enabledKey{"menagerieEnabled"};
inline constexpr QLatin1StringView peonEnabledKey{"menageriePeonEnabled"};

bool enabled(const Preferences& preferences);
bool peonEnabled(const Preferences& preferences);

}  // namespace MenageriePrefs

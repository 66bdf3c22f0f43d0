#pragma once
// Household preferences: only mirrored through the key-value store; nothing
// here reads their values.

#include <QLatin1StringView>
#include <QStringList>

namespace HouseholdKeys {

inline constexpr QLatin1StringView kids{"household.kids"};
inline constexpr QLatin1StringView partner{"household.partner"};

const QStringList& synced();

}  // namespace HouseholdKeys

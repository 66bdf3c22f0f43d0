#pragma once
// Preference keys of the secondary time zones. Every screen declares them with
// the same defaults: enabled false, zones "[]", scrubber true, workStart 9,
// workEnd 18; the two legacy keys are read only by the start-up migration.

#include <QLatin1StringView>
#include <QStringList>

namespace TimeTravelKeys {

inline constexpr QLatin1StringView enabled{"timeTravel.enabled"};
inline constexpr QLatin1StringView zones{"timeTravel.zones"};
inline constexpr QLatin1StringView scrubber{"timeTravel.scrubber"};
inline constexpr QLatin1StringView workStart{"timeTravel.workStart"};
inline constexpr QLatin1StringView workEnd{"timeTravel.workEnd"};
inline constexpr QLatin1StringView legacyTZ{"timeTravel.secondaryTZ"};
inline constexpr QLatin1StringView legacyLabel{"timeTravel.label"};

// The keys mirrored through the key-value store (the legacy keys are not).
const QStringList& synced();

}  // namespace TimeTravelKeys

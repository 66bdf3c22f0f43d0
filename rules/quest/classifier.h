#pragma once
// Turns the raw facts of a calendar event into the game's terms: the title
// into an archetype, a threat score into a tier and a monster, the start into
// a time of day, the location into a place of the game world.

#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/core/instant.h"
#include "rules/quest/archetype.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

namespace Classifier {

// From this intensity up an event counts as hot.
inline constexpr double intensityHotThreshold = 0.5;

// The archetype whose keywords score highest in the folded title: 3 for a
// keyword of several words, 2 otherwise, each keyword once; plain substrings,
// so "bar" is found in "barbecue". Ties go to the earlier archetype; no match
// or a title that folds to nothing gives the fallback.
Archetype classify(const QString& title);

// Accents off, lower case, every character that is not a letter or a number
// (any script) a space, then anything outside a-z and 0-9 a space, spaces
// collapsed and trimmed.
QString normalize(const QString& text);

// The factor the intensity applies to the XP part of the threat score:
// 0.7 at 0 or less up to 1.6 at 1 or more; nothing when the intensity is
// absent or not finite.
std::optional<double> intensityFactor(std::optional<double> intensity);
// min(4 x attendees, 20) for 1 attendee or more, else 0.
qint64 attendeesBonus(qint64 attendees);

// (baseXp x intensity factor + attendees bonus), x 1.25 when the start falls
// at night in zone.
double threatScore(double baseXp, qint64 attendees, Instant start, std::optional<double> intensity,
                   const QTimeZone& zone);
// The same, for a caller that already knows the time of day of the start.
double threatScore(double baseXp, qint64 attendees, TimeOfDay startTimeOfDay,
                   std::optional<double> intensity);
// <= 22 gives 1, <= 38 gives 2, <= 58 gives 3, <= 85 gives 4, anything else
// (not-a-number included) 5.
qint64 threatTier(double score);
Threat threatFor(double score, const std::optional<QString>& archetypeId, RPGMode mode);

// By the hour in zone: 5-8 aube, 9-17 jour, 18-21 soir, 22-4 nuit.
TimeOfDay timeOfDay(Instant instant, const QTimeZone& zone);
// The same from the local hour (0...23), for a caller that has it already.
TimeOfDay timeOfDayAtHour(int hour);

// The key of the first place whose keyword the location holds (a keyword of
// several words as a substring, a single word as a whole word).
std::optional<QString> biomeKey(const std::optional<QString>& location);
// That place's name in the mode, in the current language.
std::optional<QString> biomeFor(const std::optional<QString>& location, RPGMode mode);
// The name of a place by its key (what biomeFor gives once the key is known);
// nothing for a key that is no place.
std::optional<QString> biomeName(const QString& key, RPGMode mode);

}  // namespace Classifier

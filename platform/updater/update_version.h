#pragma once
// Versions of the app as the update feed and the build write them: numbers
// separated by dots ("1.4", "2.0.3"). Two versions compare part by part as
// numbers, a missing part counting as 0: "1.10" is newer than "1.9", and
// "1.0" equals "1". Leading zeros are allowed ("1.05" is "1.5") and parts may
// be longer than any integer type.

#include <QString>

namespace UpdateVersion {

// Digits and single dots only, a digit at both ends, at most 64 characters.
bool isValid(const QString& version);

// Negative, zero or positive as `a` is older than, the same as or newer than
// `b`; both must be valid.
int compare(const QString& a, const QString& b);

// Whether `candidate` is newer than `current`; false when either is not a
// valid version.
bool isNewer(const QString& candidate, const QString& current);

}  // namespace UpdateVersion

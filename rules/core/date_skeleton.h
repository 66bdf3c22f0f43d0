#pragma once
// Dates written the way a locale writes them: a skeleton names the fields
// ("Hm" hours and minutes, "dMMMM" day and full month) and the locale gives
// their order, separators and forms (ICU's pattern generator): "14:05" and
// "5 mars" in French, "14:05" and "March 5" in English.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace DateSkeleton {

// The locale's pattern for the skeleton ("HH:mm" for "Hm" in French). A
// locale ICU does not know falls back to its root forms.
QString pattern(const QString& skeleton, const QString& localeName);

// `instant` on the wall clock of `zone`, written with the locale's pattern
// for the skeleton. An invalid instant gives the empty text.
QString format(const QDateTime& instant, const QTimeZone& zone, const QString& skeleton,
               const QString& localeName);

// `instant` on the wall clock of `zone` written with a fixed pattern ("d MMM",
// "EEEE d") whose names come from the locale: "3 mars" in French, "3 Mar" in
// English. An invalid instant gives the empty text.
QString formatPattern(const QDateTime& instant, const QTimeZone& zone, const QString& pattern,
                      const QString& localeName);

// `instant` on the wall clock of `zone` in the locale's medium date style
// and short time style ("4 mars 2025, 10:00" in French).
// `instant`'s day on the wall clock of `zone` in the locale's medium date
// style, without the time ("4 mars 2025" in French, "Mar 4, 2025" in English).
QString mediumDate(const QDateTime& instant, const QTimeZone& zone, const QString& localeName);

QString mediumDateShortTime(const QDateTime& instant, const QTimeZone& zone, const QString& localeName);

}  // namespace DateSkeleton

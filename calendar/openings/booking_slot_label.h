#pragma once
// How a booked slot reads in a row: the weekday, the day, the month and the
// 24-hour time in the order and punctuation of the locale ("mar. 18 mars,
// 15:00" in French, "Tue, Mar 18, 15:00" in English), in the given zone.

#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace BookingSlotLabel {

// A slot the backend wrote as an internet date-time, with or without
// fractional seconds; any other text (a bare day) comes back unchanged. The
// locale's pattern comes from ICU's pattern generator for the template
// "EEE d MMM HH:mm"; the formatter of a locale and zone is built once.
QString text(const QString& slot, const QLocale& locale, const QTimeZone& zone);

}  // namespace BookingSlotLabel

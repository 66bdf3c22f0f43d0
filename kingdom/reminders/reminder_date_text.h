#pragma once
// The tower's dates in the app language and time zone: medium date with a
// short time, or the medium date alone. A text is made once per instant,
// zone and language and kept, so painting never builds a formatter.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace ReminderDateText {

QString withTime(const QDateTime& instant, const QTimeZone& zone);
QString dateOnly(const QDateTime& instant, const QTimeZone& zone);

}  // namespace ReminderDateText

#pragma once
// A day clicked in the forge's mini month written into the typed sentence:
// the sentence's date words give way to the day ("le 12 juillet", with the
// year when it is not the current one), or the day is appended when the
// sentence names none. Only a candidate that parses back to that very day
// is taken.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace ForgeDateRewrite {

// "12 juillet", or "12 juillet 2026" for a day outside the current year.
QString phrase(const QDate& day, const QDateTime& now, const QTimeZone& zone, const QLocale& locale);

// The sentence naming `day`; none when the sentence does not parse or no
// candidate parses to that day (the text then stays as it is).
std::optional<QString> rewrite(const QString& text, const QDate& day, const QDateTime& now,
                               const QTimeZone& zone, const QLocale& locale);

}  // namespace ForgeDateRewrite

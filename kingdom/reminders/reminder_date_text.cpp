/*
 * Both public functions share one table that lives as long as the program, filled the first time a
 * text is asked for.
 */
#include "kingdom/reminders/reminder_date_text.h"

#include <QHash>

#include "rules/core/date_skeleton.h"
#include "rules/core/loc.h"

namespace ReminderDateText {
namespace {

// Screens run on the main thread only; the cache is bounded by the
// reminders shown during a session.
QString cached(bool time, const QDateTime& instant, const QTimeZone& zone) {
  static QHash<QString, QString> texts;
  const QString language = Loc::currentLanguage();
  // The leading 1 or 0 keeps the two forms of one instant apart, and the language gives a switched
  // app its own entries. Instants count as milliseconds since the epoch, so equal ones share a
  // text whatever zone their `QDateTime` carries.
  const QString key = QStringLiteral("%1|%2|%3|%4")
                          .arg(time ? 1 : 0)
                          .arg(instant.toMSecsSinceEpoch())
                          .arg(QString::fromUtf8(zone.id()), language);
  const auto found = texts.constFind(key);
  if (found != texts.constEnd()) return *found;
  const QString text = time ? DateSkeleton::mediumDateShortTime(instant, zone, language)
                            : DateSkeleton::format(instant, zone, QStringLiteral("yMMMd"), language);
  texts.insert(key, text);
  return text;
}

}  // namespace

QString withTime(const QDateTime& instant, const QTimeZone& zone) { return cached(true, instant, zone); }
QString dateOnly(const QDateTime& instant, const QTimeZone& zone) { return cached(false, instant, zone); }

}  // namespace ReminderDateText

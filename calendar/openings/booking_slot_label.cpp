/*
 * Turns a slot's date-time text into a localised label through ICU. text() parses the slot, finds
 * or builds the formatter for the locale and zone, and formats the instant with it. Parsing,
 * building and formatting can each fail, and the slot text is then returned as it came. The
 * formatters sit in one map shared by all callers.
 */
#include "calendar/openings/booking_slot_label.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

#include "rules/core/calendar_time.h"

namespace BookingSlotLabel {
namespace {

// The template's letters, as the pattern generator takes them.
constexpr char16_t kSkeleton[] = u"EEEdMMMHHmm";

struct FormatCloser {
  void operator()(UDateFormat* format) const { udat_close(format); }
};
using Formatter = std::unique_ptr<UDateFormat, FormatCloser>;

Formatter makeFormatter(const QByteArray& locale, const QString& zoneId) {
  UErrorCode status = U_ZERO_ERROR;
  UDateTimePatternGenerator* generator = udatpg_open(locale.constData(), &status);
  if (U_FAILURE(status)) return nullptr;
  UChar pattern[64];
  const int32_t length = udatpg_getBestPattern(generator, reinterpret_cast<const UChar*>(kSkeleton), -1,
                                               pattern, int32_t(std::size(pattern)), &status);
  udatpg_close(generator);
  if (U_FAILURE(status)) return nullptr;
  // UDAT_PATTERN in both style arguments makes ICU use the pattern passed below instead of a
  // predefined style.
  UDateFormat* format = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(),
                                  reinterpret_cast<const UChar*>(zoneId.utf16()), int32_t(zoneId.size()),
                                  pattern, length, &status);
  if (U_FAILURE(status)) {
    udat_close(format);
    return nullptr;
  }
  return Formatter(format);
}

}  // namespace

QString text(const QString& slot, const QLocale& locale, const QTimeZone& zone) {
  const std::optional<QDateTime> instant = CalendarTime::parseIso8601(slot);
  if (!instant) return slot;

  static QMutex mutex;
  static QHash<QString, std::shared_ptr<UDateFormat>> formatters;  // "<locale> <zone>"
  const QString zoneId = QString::fromUtf8(zone.id());
  const QString key = locale.name() + u' ' + zoneId;
  // Held until the return, so it covers the formatting as well as the map: an ICU date formatter
  // has internal state and must not be used by two threads at once.
  QMutexLocker lock(&mutex);
  auto it = formatters.find(key);
  // A failed build is stored too, as null, so it is not tried again at each call.
  if (it == formatters.end())
    it =
        formatters.insert(key, std::shared_ptr<UDateFormat>(makeFormatter(locale.name().toLatin1(), zoneId)));
  UDateFormat* format = it.value().get();
  if (!format) return slot;

  UErrorCode status = U_ZERO_ERROR;
  UChar out[128];
  const int32_t length = udat_format(format, UDate(instant->toMSecsSinceEpoch()), out,
                                     int32_t(std::size(out)), nullptr, &status);
  // A label longer than the 128 units of `out` ends up here as well.
  if (U_FAILURE(status)) return slot;
  return QString(reinterpret_cast<const QChar*>(out), length);
}

}  // namespace BookingSlotLabel

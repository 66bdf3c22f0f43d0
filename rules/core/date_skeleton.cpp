#include "rules/core/date_skeleton.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace DateSkeleton {
namespace {

// Both libraries hold UTF-16, so the units are copied as they are.
icu::UnicodeString toIcu(const QString& text) {
  return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

// ICU's buffer need not end in a null, so the length is passed along.
QString fromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// On failure the skeleton itself serves as the pattern, so the caller always has something to
// format with.
icu::UnicodeString icuPattern(const QString& skeleton, const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status) || !generator) return toIcu(skeleton);
  const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
  return U_FAILURE(status) ? toIcu(skeleton) : best;
}

}  // namespace

QString pattern(const QString& skeleton, const QString& localeName) {
  return fromIcu(icuPattern(skeleton, icu::Locale(localeName.toUtf8().constData())));
}

namespace {

// The wall clock of the zone, written as if it were UTC: the zone's rules
// stay Qt's, whatever time-zone data ICU carries.
QString onWallClock(icu::DateFormat& formatter, const QDateTime& instant, const QTimeZone& zone) {
  const QDateTime wall = instant.toTimeZone(zone);
  // Relabels the local time as UTC: 13:05 UTC is 14:05 in Paris, and becomes 14:05 UTC here.
  const QDateTime asUtc(wall.date(), wall.time(), QTimeZone::utc());
  // The formatter must be on UTC too, or it would shift the time a second time. It takes ownership
  // of the new zone object.
  formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
  icu::UnicodeString out;
  formatter.format(UDate(asUtc.toMSecsSinceEpoch()), out);
  return fromIcu(out);
}

}  // namespace

QString format(const QDateTime& instant, const QTimeZone& zone, const QString& skeleton,
               const QString& localeName) {
  if (!instant.isValid()) return {};
  const icu::Locale locale(localeName.toUtf8().constData());
  UErrorCode status = U_ZERO_ERROR;
  // One locale serves twice: for the order of the fields and for the names of months and days.
  icu::SimpleDateFormat formatter(icuPattern(skeleton, locale), locale, status);
  if (U_FAILURE(status)) return {};
  return onWallClock(formatter, instant, zone);
}

QString mediumDate(const QDateTime& instant, const QTimeZone& zone, const QString& localeName) {
  if (!instant.isValid()) return {};
  // This factory takes no status argument; a null pointer is its sign of failure.
  std::unique_ptr<icu::DateFormat> formatter(
      icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icu::Locale(localeName.toUtf8().constData())));
  if (!formatter) return {};
  return onWallClock(*formatter, instant, zone);
}

QString formatPattern(const QDateTime& instant, const QTimeZone& zone, const QString& pattern,
                      const QString& localeName) {
  if (!instant.isValid()) return {};
  UErrorCode status = U_ZERO_ERROR;
  // The pattern goes to ICU unchanged, so the locale supplies names but cannot reorder the fields.
  icu::SimpleDateFormat formatter(toIcu(pattern), icu::Locale(localeName.toUtf8().constData()), status);
  if (U_FAILURE(status)) return {};
  return onWallClock(formatter, instant, zone);
}

QString mediumDateShortTime(const QDateTime& instant, const QTimeZone& zone, const QString& localeName) {
  if (!instant.isValid()) return {};
  std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
      icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale(localeName.toUtf8().constData())));
  if (!formatter) return {};
  return onWallClock(*formatter, instant, zone);
}

}  // namespace DateSkeleton

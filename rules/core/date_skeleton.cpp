#include "rules/core/date_skeleton.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace DateSkeleton {
namespace {

icu::UnicodeString toIcu(const QString& text) {
  return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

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

QString formatWith(const icu::UnicodeString& pattern, const icu::Locale& locale, const QDateTime& instant,
                   const QTimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat formatter(pattern, locale, status);
  if (U_FAILURE(status)) return {};
  // The wall clock of the zone, written as if it were UTC: the zone's rules
  // stay Qt's, whatever time-zone data ICU carries.
  const QDateTime wall = instant.toTimeZone(zone);
  const QDateTime asUtc(wall.date(), wall.time(), QTimeZone::utc());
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
  return formatWith(icuPattern(skeleton, locale), locale, instant, zone);
}

QString mediumDateShortTime(const QDateTime& instant, const QTimeZone& zone, const QString& localeName) {
  if (!instant.isValid()) return {};
  const icu::Locale locale(localeName.toUtf8().constData());
  const std::unique_ptr<icu::DateFormat> styled(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get());
  if (!simple) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return formatWith(pattern, locale, instant, zone);
}

}  // namespace DateSkeleton

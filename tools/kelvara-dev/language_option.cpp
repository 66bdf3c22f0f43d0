/*
 * Reads --lang with French as the default; a bare "--lang" is stored as an empty value and so is
 * refused, not defaulted.
 */
#include "tools/kelvara-dev/language_option.h"

namespace kelvara_dev {

QString languageOption(const Invocation& call) {
  const QString language = call.optionalOption(QStringLiteral("lang")).value_or(QStringLiteral("fr"));
  if (language != QLatin1String("fr") && language != QLatin1String("en"))
    throw UsageError(QStringLiteral("--lang must be fr or en"));
  return language;
}

}  // namespace kelvara_dev

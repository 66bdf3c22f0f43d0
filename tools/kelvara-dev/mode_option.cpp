/*
 * Turns the raw "--mode" text into an RPGMode, or throws a UsageError that quotes the text and
 * lists the raw values it knows.
 */
#include "tools/kelvara-dev/mode_option.h"

#include <QStringList>

namespace kelvara_dev {

RPGMode modeOption(const Invocation& call) {
  const QString raw = call.option(QStringLiteral("mode"));
  if (const auto mode = fromString<RPGMode>(raw)) return *mode;
  QStringList known;
  for (RPGMode mode : allCases<RPGMode>()) known << toString(mode);
  throw UsageError(
      QStringLiteral("unknown mode \"%1\" (one of %2)").arg(raw, known.join(QStringLiteral(", "))));
}

}  // namespace kelvara_dev

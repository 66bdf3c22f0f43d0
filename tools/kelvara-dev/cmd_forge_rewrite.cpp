// forge-rewrite: the sentence once a day is clicked in the forge's mini month.
#include <QJsonObject>

#include "rules/calendar/forge_date_rewrite.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// The options are checked first and the sentence last, so a bad day is reported before a missing
// sentence.
int runForgeRewrite(Invocation& call) {
  const QDateTime now = instantOption(call, QStringLiteral("now"));
  const QTimeZone zone = zoneOption(call);
  const QLocale locale(call.optionalOption(QStringLiteral("locale")).value_or(QStringLiteral("fr_FR")));
  const QString dayText = call.option(QStringLiteral("day"));
  // Impossible dates fail as well as malformed ones: "2026-02-30" parses to an invalid QDate.
  const QDate day = QDate::fromString(dayText, Qt::ISODate);
  if (!day.isValid()) throw UsageError(QStringLiteral("\"%1\" is not a day (YYYY-MM-DD)").arg(dayText));
  // Unquoted, the shell splits a sentence into several arguments, and argument 0 would hold just
  // its first word.
  if (call.positional.size() > 1) throw UsageError(QStringLiteral("quote the sentence as one argument"));
  const QString sentence = call.argument(0, QStringLiteral("SENTENCE"));

  const auto text = ForgeDateRewrite::rewrite(sentence, day, now, zone, locale);
  // When rewrite returns no text, the "text" key is still printed, with null, so a reader can tell
  // that from an empty sentence.
  call.printJson(
      QJsonObject{{QStringLiteral("text"), text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("forge-rewrite",
                    "forge-rewrite --now INSTANT --tz ZONE [--locale NAME] --day YYYY-MM-DD SENTENCE",
                    runForgeRewrite)

}  // namespace kelvara_dev

// quickadd-preview: what the quick-add card shows of a sentence.
#include <QJsonArray>
#include <QJsonObject>

#include "rules/calendar/quick_add_preview_rows.h"
#include "rules/calendar/quick_parse.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Shows how one sentence would appear on the quick-add card for a chosen instant, zone, language
// and locale. The options are checked first, and a bad one ends in a UsageError before any
// parsing. The sentence is then parsed, the rows are built from that parse with the same instant
// and zone, and a signature is taken from the parse and the rows.
int runQuickaddPreview(Invocation& call) {
  const QString nowText = call.option(QStringLiteral("now"));
  const auto now = CalendarTime::parseIso8601(nowText);
  if (!now)
    throw UsageError(QStringLiteral("\"%1\" is not an ISO 8601 date-time with an offset").arg(nowText));
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  const QString language = call.optionalOption(QStringLiteral("lang")).value_or(QStringLiteral("fr"));
  if (language != QLatin1String("fr") && language != QLatin1String("en"))
    throw UsageError(QStringLiteral("--lang must be fr or en"));
  const QLocale locale(call.optionalOption(QStringLiteral("locale")).value_or(QStringLiteral("fr_FR")));
  // A sentence typed without quotes arrives as several arguments, so two or more are refused
  // instead of previewing the first word alone.
  if (call.positional.size() > 1) throw UsageError(QStringLiteral("quote the sentence as one argument"));
  const QString sentence = call.argument(0, QStringLiteral("SENTENCE"));
  const std::optional<QString> place = call.optionalOption(QStringLiteral("place"));

  // A named variable keeps the scope alive to the end of the function; a temporary would be gone
  // before the parse and the rows below.
  Loc::LanguageScope scope(language);
  const auto parsed = QuickParse::parse(sentence, *now, *zone);
  const auto rows = QuickAddPreviewRows::rows(parsed, place, *now, *zone, locale);
  QJsonArray rowsJson;
  for (const auto& row : rows) {
    rowsJson.append(QJsonObject{{QStringLiteral("id"), row.id},
                                {QStringLiteral("icon"), row.icon},
                                {QStringLiteral("text"), row.text},
                                {QStringLiteral("rolls"), row.rolls}});
  }
  // An empty parse is not an error here: the title is then null, and the rows and signature are
  // still computed from it.
  call.printJson(QJsonObject{
      {QStringLiteral("title"), parsed ? QJsonValue(parsed->title) : QJsonValue(QJsonValue::Null)},
      {QStringLiteral("rows"), rowsJson},
      {QStringLiteral("signature"), QuickAddPreviewRows::signature(parsed, rows, {})}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND(
    "quickadd-preview",
    "quickadd-preview --now INSTANT --tz ZONE [--lang fr|en] [--locale NAME] [--place TEXT] SENTENCE",
    runQuickaddPreview)

}  // namespace kelvara_dev

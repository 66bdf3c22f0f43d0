// vault-parse: a vault markdown file on stdin -> one JSON line per task.
#include <QJsonObject>
#include <QTimeZone>

#include "rules/calendar/vault_tasks.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"

namespace {

// Parses markdown from standard input and prints each task as its own JSON object, in the order
// the parser returns them. The system zone is used both to read the days and to write them back.
int runVaultParse(kelvara_dev::Invocation& call) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  // The zone must be the one given to the parser: a day that starts at midnight in Paris is still
  // the evening before in UTC, and would print one day early there.
  const auto day = [&](const QDateTime& start) { return QJsonValue(CalendarTime::dayKey(start, zone)); };
  const auto text = [](const QString& s) { return QJsonValue(s); };
  for (const VaultTask& task : VaultTasks::parseFile(call.readStdin(), zone)) {
    call.printJson(Json::Writer()
                       .set(QStringLiteral("text"), task.text)
                       .set(QStringLiteral("done"), task.done)
                       .setOptional(QStringLiteral("due"), task.due, day)
                       .setOptional(QStringLiteral("completed"), task.completed, day)
                       .setOptional(QStringLiteral("recurrence"), task.recurrence, text)
                       .setOptional(QStringLiteral("xp"), task.xp, [](qint64 xp) { return QJsonValue(xp); })
                       .object());
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("vault-parse", "vault-parse  (markdown on stdin; days in the system time zone)",
                    runVaultParse)

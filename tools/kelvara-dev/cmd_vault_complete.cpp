// vault-complete: completes the task of one line of a vault markdown file, the
// way the vault service does: the line's title and due day name the task, and
// the first open "-" line with that title and day is the one rewritten.
#include <QStringList>
#include <QTextStream>
#include <QTimeZone>
#include <cstdio>

#include "rules/calendar/vault_tasks.h"
#include "rules/calendar/vault_tasks_write.h"
#include "rules/core/calendar_time.h"
#include "rules/core/integer_text.h"
#include "tools/kelvara-dev/command.h"

namespace {

[[noreturn]] void refuse(const VaultTasksWrite::NotUtf8& invalid) {
  throw std::runtime_error(
      QStringLiteral("the file is not UTF-8 text (line %1, byte %2): it is left as it is")
          .arg(invalid.lineIndex + 1)
          .arg(invalid.byteOffset)
          .toStdString());
}

int runVaultComplete(kelvara_dev::Invocation& call) {
  const auto number = IntegerText::parse(call.option(QStringLiteral("line")));
  if (!number || *number < 1)
    throw kelvara_dev::UsageError(QStringLiteral("--line takes a line number from 1"));
  const auto day = CalendarTime::dateFromDayKey(call.option(QStringLiteral("day")));
  if (!day) throw kelvara_dev::UsageError(QStringLiteral("--day takes a day as YYYY-MM-DD"));

  const QTimeZone zone = QTimeZone::systemTimeZone();
  // Bytes in, bytes out: the lines that are not completed come back as they were.
  const QByteArray contents = call.readStdinBytes();
  const auto text = VaultTasksWrite::fileText(contents);
  if (const auto* invalid = std::get_if<VaultTasksWrite::NotUtf8>(&text)) refuse(*invalid);
  const QStringList lines = std::get<QString>(text).split(QLatin1Char('\n'));
  if (*number > lines.size())
    throw kelvara_dev::UsageError(QStringLiteral("the file has no line %1").arg(*number));
  QString line = lines.at(*number - 1);
  if (line.endsWith(u'\r')) line.chop(1);
  const auto task = VaultTasks::parse(line, zone);
  if (!task) throw std::runtime_error(QStringLiteral("line %1 is not a task").arg(*number).toStdString());

  const QDateTime today = CalendarTime::startOfDay(*day, zone);
  const auto completion =
      VaultTasksWrite::completeFile(contents, VaultTask{task->text, false, task->due}, today, zone);
  const auto* rewrite = std::get_if<VaultTasksWrite::FileRewrite>(&completion);
  if (!rewrite) {
    throw std::runtime_error(
        QStringLiteral("no open \"-\" task line matches line %1").arg(*number).toStdString());
  }
  call.writeBytes(rewrite->contents);
  if (rewrite->change.kind == VaultTasksWrite::Change::Kind::unsupportedRecurrence) {
    QTextStream(stderr) << "kelvara-dev vault-complete: line " << rewrite->lineIndex + 1
                        << " left unchanged: cannot compute the recurrence \"" << rewrite->change.text
                        << "\"\n";
    return 1;
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("vault-complete",
                    "vault-complete --line N --day YYYY-MM-DD  (markdown on stdin; N from 1)",
                    runVaultComplete)

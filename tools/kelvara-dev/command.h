#pragma once
// The command registry of kelvara-dev. Each command lives in its own
// cmd_<name>.cpp and registers itself:
//
//   int runFold(Invocation& call) { ... call.out << ...; return 0; }
//   KELVARA_DEV_COMMAND("fold", "fold TEXT", runFold)
//
// The handler is named after its command: the files are compiled a few at a
// time in one translation unit, where two helpers of the same name in their
// anonymous namespaces would keep them apart.
//
// Bad input: throw UsageError (printed on stderr, exit status 1).

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace kelvara_dev {

struct UsageError : std::runtime_error {
  explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct Invocation {
  QStringList positional;           // arguments that are not options
  QHash<QString, QString> options;  // "--tz ZONE" -> {"tz", "ZONE"}; flags map to ""
  QTextStream& out;

  // An option's value; throws UsageError when required and missing.
  QString option(const QString& name) const;
  std::optional<QString> optionalOption(const QString& name) const;
  // The n-th positional argument; throws UsageError when missing.
  QString argument(qsizetype index, const QString& what) const;
  // Everything on standard input, as UTF-8 text.
  QString readStdin() const;
  // Everything on standard input, as it came.
  QByteArray readStdinBytes() const;
  // Bytes on standard output, as they are (after any text already written to `out`).
  void writeBytes(const QByteArray& bytes) const;
  // Non-empty lines of standard input.
  QStringList stdinLines() const;
  // Writes compact JSON and a line feed.
  void printJson(const QJsonValue& value) const;
};

using Handler = int (*)(Invocation&);

struct Registration {
  Registration(const char* name, const char* usage, Handler handler);
};

}  // namespace kelvara_dev

#define KELVARA_DEV_CONCAT2(a, b) a##b
#define KELVARA_DEV_CONCAT(a, b) KELVARA_DEV_CONCAT2(a, b)
// Numbered with __COUNTER__ rather than the line: two files compiled as one
// may register a command on the same line.
#define KELVARA_DEV_COMMAND(name, usage, handler)                                                    \
  static const ::kelvara_dev::Registration KELVARA_DEV_CONCAT(kelvaraDevRegistration_, __COUNTER__)( \
      name, usage, handler);

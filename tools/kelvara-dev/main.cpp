// kelvara-dev: the rules on the command line, JSON in and JSON out.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <cstdio>
#include <exception>
#ifdef KELVARA_DEV_HANDS_OVER_TO
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#endif

#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

struct Entry {
  QString usage;
  Handler handler;
};

// The map is built at the first call, so a Registration constructed during static initialisation
// finds it ready whatever order the source files are initialised in. QMap keeps the names sorted,
// and the help text follows that order.
QMap<QString, Entry>& registry() {
  static QMap<QString, Entry> commands;
  return commands;
}

}  // namespace

// A second registration under the same name replaces the first.
Registration::Registration(const char* name, const char* usage, Handler handler) {
  registry().insert(QString::fromUtf8(name), Entry{QString::fromUtf8(usage), handler});
}

// Only absence is an error: an option given without a value is returned as an empty string.
QString Invocation::option(const QString& name) const {
  auto it = options.constFind(name);
  if (it == options.constEnd()) throw UsageError(QStringLiteral("missing option --%1").arg(name));
  return *it;
}

std::optional<QString> Invocation::optionalOption(const QString& name) const {
  auto it = options.constFind(name);
  if (it == options.constEnd()) return std::nullopt;
  return *it;
}

QString Invocation::argument(qsizetype index, const QString& what) const {
  if (index >= positional.size()) throw UsageError(QStringLiteral("missing argument %1").arg(what));
  return positional.at(index);
}

QString Invocation::readStdin() const { return QString::fromUtf8(readStdinBytes()); }

// Reads up to the end of the input, so a second call in the same run finds a pipe already empty.
QByteArray Invocation::readStdinBytes() const {
  QFile in;
  if (!in.open(stdin, QIODevice::ReadOnly)) throw UsageError(QStringLiteral("cannot read standard input"));
  return in.readAll();
}

// Text already written to out may still be in its buffer; flushing it first keeps it ahead of the
// bytes. A short write or a failed flush throws, which main turns into status 1.
void Invocation::writeBytes(const QByteArray& bytes) const {
  out.flush();
  QFile stdOut;
  if (!stdOut.open(stdout, QIODevice::WriteOnly) || stdOut.write(bytes) != bytes.size() || !stdOut.flush())
    throw std::runtime_error("cannot write standard output");
}

QStringList Invocation::stdinLines() const {
  QStringList lines;
  // Lines are kept untrimmed and only blank ones are dropped: "a\n\n b\n" gives "a" and " b",
  // without an empty entry for the final newline.
  for (const QString& line : readStdin().split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty()) lines.append(line);
  }
  return lines;
}

void Invocation::printJson(const QJsonValue& value) const {
  out << QString::fromUtf8(Json::serialize(value)) << '\n';
}

#ifdef KELVARA_DEV_HANDS_OVER_TO
namespace {

// Starts the program with every command, found beside this one, in this
// process's place with the same arguments: it answers (usage, unknown
// commands included) as if it had been started itself.
int handOver(char** argv) {
  char self[PATH_MAX];
  // readlink does not end its result with a null byte, so the string is built from the returned
  // length. If the call fails, argv[0] is used.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string program = length > 0 ? std::string(self, size_t(length)) : std::string(argv[0]);
  // Keeps the directory with its slash: "/opt/bin/x" gives "/opt/bin/". Without a slash, rfind
  // returns npos, npos + 1 wraps to 0, and the bare program name remains.
  program = program.substr(0, program.rfind('/') + 1) + KELVARA_DEV_HANDS_OVER_TO;
  ::execv(program.c_str(), argv);
  // Reached only when execv has failed, since on success it does not return.
  std::fprintf(stderr, "kelvara-dev: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace
#endif

}  // namespace kelvara_dev

int main(int argc, char** argv) {
#ifdef KELVARA_DEV_HANDS_OVER_TO
  // Decided before QCoreApplication exists, so argv is passed on untouched. A missing command and
  // "--help" are not in the registry and are handed over too.
  if (argc < 2 || !kelvara_dev::registry().contains(QString::fromLocal8Bit(argv[1])))
    return kelvara_dev::handOver(argv);
#endif
  QCoreApplication app(argc, argv);
  using namespace kelvara_dev;
  QStringList args = app.arguments();
  args.removeFirst();
  QTextStream err(stderr);
  if (args.isEmpty() || args.first() == QLatin1String("--help")) {
    err << "usage: kelvara-dev <command> [options]\ncommands:\n";
    for (auto it = registry().cbegin(); it != registry().cend(); ++it) err << "  " << it->usage << '\n';
    // The same text is printed in both cases, but only a request for help counts as success.
    return args.isEmpty() ? 1 : 0;
  }
  const QString name = args.takeFirst();
  auto it = registry().constFind(name);
  if (it == registry().constEnd()) {
    err << "kelvara-dev: unknown command " << name << '\n';
    return 1;
  }
  QTextStream out(stdout);
  Invocation call{{}, {}, out};
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    // A bare "--" and words with a single dash are positional arguments.
    if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
      const QString key = a.mid(2);
      const qsizetype eq = key.indexOf(QLatin1Char('='));
      // Splits at the first "=", so "--a=b=c" gives a the value "b=c". This form is also the way
      // to pass a value that itself begins with "--".
      if (eq >= 0) {
        call.options.insert(key.left(eq), key.mid(eq + 1));
      } else if (i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1String("--"))) {
        // The next word is taken as the value whatever the option means, so a positional argument
        // placed right after a switch is consumed by it.
        call.options.insert(key, args.at(++i));
      } else {
        call.options.insert(key, QString());
      }
    } else {
      call.positional.append(a);
    }
  }
  // Handlers are tried in order, so the two errors with their own wording come before the general
  // one. Each flushes out first, which puts the command's partial output ahead of the message.
  try {
    const int status = it->handler(call);
    out.flush();
    return status;
  } catch (const UsageError& e) {
    out.flush();
    err << "kelvara-dev " << name << ": " << e.what() << "\nusage: kelvara-dev " << it->usage << '\n';
    return 1;
  } catch (const DecodingError& e) {
    out.flush();
    err << "kelvara-dev " << name << ": invalid input: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    out.flush();
    err << "kelvara-dev " << name << ": " << e.what() << '\n';
    return 1;
  }
}

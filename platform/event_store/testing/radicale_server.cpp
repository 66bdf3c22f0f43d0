#include "platform/event_store/testing/radicale_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/event_store/testing/child_process.h"

namespace {

constexpr int kStopGraceMs = 15000;

}  // namespace

RadicaleServer::RadicaleServer(const QString& folder) : folder_(folder) {}

RadicaleServer::~RadicaleServer() { stop(); }

QString RadicaleServer::program() { return ChildProcess::find(QStringLiteral("radicale")); }

QString RadicaleServer::start(int timeoutMs) {
  const QDir dir(folder_);
  dir.mkpath(QStringLiteral("storage"));
  dir.mkpath(QStringLiteral("home"));
  // Port 0: the system picks a free one, which the log then names. Only our
  // own configuration is read, never the machine's.
  const QString config = dir.filePath(QStringLiteral("radicale.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write %1").arg(config);
  file.write(QStringLiteral("[server]\nhosts = 127.0.0.1:0\n"
                            "[auth]\ntype = none\n"
                            "[rights]\ntype = owner_only\n"
                            "[storage]\nfilesystem_folder = %1\n"
                            "[web]\ntype = none\n"
                            "[logging]\nlevel = info\n")
                 .arg(dir.filePath(QStringLiteral("storage")))
                 .toUtf8());
  file.close();

  // The log goes to a file: a pipe nobody reads while a test waits on
  // another program would fill up and stall the server.
  process_.setProcessEnvironment(ChildProcess::isolated(dir.filePath(QStringLiteral("home"))));
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(dir.filePath(QStringLiteral("radicale.log")));
  ChildProcess::endWithTest(process_);
  process_.start(program(), {QStringLiteral("--config"), config});
  if (!process_.waitForStarted(timeoutMs))
    return QStringLiteral("radicale did not start: ") + process_.errorString();

  static const QRegularExpression listening(QStringLiteral("Listening on '\\[?127\\.0\\.0\\.1\\]?:(\\d+)'"));
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    const auto found = listening.match(log());
    if (found.hasMatch()) {
      port_ = found.captured(1).toInt();
      return {};
    }
    // Waiting for the end doubles as the pause between two looks at the log.
    if (process_.waitForFinished(50)) return QStringLiteral("radicale ended at start:\n") + log();
  }
  stop();
  return QStringLiteral("radicale did not listen within %1 ms:\n%2").arg(timeoutMs).arg(log());
}

bool RadicaleServer::stop() { return ChildProcess::stop(process_, kStopGraceMs); }

QUrl RadicaleServer::url(const QString& path) const {
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(QStringLiteral("127.0.0.1"));
  url.setPort(port_);
  url.setPath(path);
  return url;
}

QString RadicaleServer::log() const {
  QFile file(QDir(folder_).filePath(QStringLiteral("radicale.log")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

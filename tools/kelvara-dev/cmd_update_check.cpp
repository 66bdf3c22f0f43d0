// update-check: reads an update feed as the app does (items missing a
// version, an https URL, a length or a signature are skipped), gives the
// newest item's version and whether it is newer than --current, and with
// --archive whether that file's signature verifies against --key (the
// build's Ed25519 public key, base64). Nothing is downloaded.
#include <QFile>
#include <QJsonObject>

#include "platform/updater/appcast.h"
#include "platform/updater/update_signature.h"
#include "platform/updater/update_version.h"
#include "tools/kelvara-dev/command.h"

namespace {

using namespace kelvara_dev;

constexpr qint64 kLargestFeed = 4 * 1024 * 1024;

QByteArray readFeed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw UsageError(QStringLiteral("cannot read ") + path);
  const QByteArray bytes = file.read(kLargestFeed + 1);
  if (bytes.size() > kLargestFeed) throw UsageError(path + QStringLiteral(" is larger than 4 MiB"));
  return bytes;
}

int run(Invocation& call) {
  if (!call.positional.isEmpty()) throw UsageError(QStringLiteral("no positional argument expected"));
  const QByteArray feed = readFeed(call.option(QStringLiteral("feed")));
  const std::optional<QByteArray> key =
      UpdateSignature::publicKeyFromBase64(call.option(QStringLiteral("key")));
  if (!key) throw UsageError(QStringLiteral("--key must be an Ed25519 public key in base64 (raw or DER)"));
  const QString current = call.option(QStringLiteral("current"));
  if (!UpdateVersion::isValid(current))
    throw UsageError(QStringLiteral("--current must be numbers and dots"));

  std::optional<AppcastItem> newest;
  try {
    newest = Appcast::newest(Appcast::read(feed));
  } catch (const AppcastError& e) {
    throw UsageError(QStringLiteral("unreadable feed: ") + QString::fromUtf8(e.what()));
  }
  QJsonObject out{{QStringLiteral("version"), newest ? QJsonValue(newest->version) : QJsonValue()},
                  {QStringLiteral("newer"), newest && UpdateVersion::isNewer(newest->version, current)}};
  if (const std::optional<QString> archive = call.optionalOption(QStringLiteral("archive"))) {
    if (!QFile::exists(*archive)) throw UsageError(QStringLiteral("cannot read ") + *archive);
    out.insert(QStringLiteral("verified"),
               newest.has_value() && UpdateSignature::verifyFile(*key, *archive, newest->signature));
  }
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("update-check",
                    "update-check --feed FILE --key BASE64 --current VERSION [--archive FILE]", run)

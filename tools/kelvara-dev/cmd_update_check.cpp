// update-check: reads an update feed as the app does (items missing a
// version, a build, an https URL, a length, a digest or a signature are
// skipped), gives the greatest version whose signature by --key (the build's
// Ed25519 public key, base64) covers its version, build and digest, whether
// it is newer than --current, the versions whose signature does not cover
// them, and with --archive whether the key signed that file for that version
// and build. Nothing is downloaded.
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "platform/updater/appcast.h"
#include "platform/updater/release_statement.h"
#include "platform/updater/update_signature.h"
#include "platform/updater/update_version.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

constexpr qint64 kLargestFeed = 4 * 1024 * 1024;

QByteArray readFeed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw UsageError(QStringLiteral("cannot read ") + path);
  const QByteArray bytes = file.read(kLargestFeed + 1);
  if (bytes.size() > kLargestFeed) throw UsageError(path + QStringLiteral(" is larger than 4 MiB"));
  return bytes;
}

int runUpdateCheck(Invocation& call) {
  if (!call.positional.isEmpty()) throw UsageError(QStringLiteral("no positional argument expected"));
  const QByteArray feed = readFeed(call.option(QStringLiteral("feed")));
  const std::optional<QByteArray> key =
      UpdateSignature::publicKeyFromBase64(call.option(QStringLiteral("key")));
  if (!key) throw UsageError(QStringLiteral("--key must be an Ed25519 public key in base64 (raw or DER)"));
  const QString current = call.option(QStringLiteral("current"));
  if (!UpdateVersion::isValid(current))
    throw UsageError(QStringLiteral("--current must be numbers and dots"));

  QList<AppcastItem> items;
  try {
    items = Appcast::read(feed);
  } catch (const AppcastError& e) {
    throw UsageError(QStringLiteral("unreadable feed: ") + QString::fromUtf8(e.what()));
  }
  const std::optional<AppcastItem> newest = ReleaseStatement::newestSigned(items, *key);
  QJsonArray notCovered;
  for (const AppcastItem& item : items) {
    if (!ReleaseStatement::isSigned(item, *key)) notCovered.append(item.version);
  }
  QJsonObject out{{QStringLiteral("version"), newest ? QJsonValue(newest->version) : QJsonValue()},
                  {QStringLiteral("newer"), newest && UpdateVersion::isNewer(newest->version, current)},
                  {QStringLiteral("unsigned"), notCovered}};
  if (const std::optional<QString> archive = call.optionalOption(QStringLiteral("archive"))) {
    if (!QFile::exists(*archive)) throw UsageError(QStringLiteral("cannot read ") + *archive);
    out.insert(QStringLiteral("verified"),
               newest.has_value() && ReleaseStatement::coversFile(*newest, *key, *archive));
  }
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("update-check",
                    "update-check --feed FILE --key BASE64 --current VERSION [--archive FILE]",
                    runUpdateCheck)

}  // namespace kelvara_dev

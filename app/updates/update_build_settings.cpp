/*
 * Gathers the feed address, key, version and build number from macros fixed at compile time, and
 * decides whether they are enough to check for updates. Reading them reports no error: an unusable
 * value shows up later, when hasFeed() refuses it.
 */
#include "app/updates/update_build_settings.h"

#include "platform/updater/appcast.h"
#include "platform/updater/update_signature.h"
#include "platform/updater/update_version.h"

#ifndef KELVARA_UPDATE_FEED_URL
#define KELVARA_UPDATE_FEED_URL ""
#endif
#ifndef KELVARA_UPDATE_PUBLIC_KEY
#define KELVARA_UPDATE_PUBLIC_KEY ""
#endif
#ifndef KELVARA_APP_VERSION
#define KELVARA_APP_VERSION ""
#endif
#ifndef KELVARA_BUILD_NUMBER
#define KELVARA_BUILD_NUMBER ""
#endif

namespace {

// Blank text counts as absent: " 1.4 " gives "1.4", while a lone space gives nullopt.
std::optional<QString> given(const char* text) {
  const QString value = QString::fromUtf8(text).trimmed();
  if (value.isEmpty()) return std::nullopt;
  return value;
}

}  // namespace

bool UpdateBuildSettings::hasFeed() const {
  return Appcast::isAllowedUrl(feed) && publicKey.size() == 32 && version && UpdateVersion::isValid(*version);
}

UpdateBuildSettings UpdateBuildSettings::fromBuild() {
  UpdateBuildSettings settings;
  settings.feed = QUrl(QStringLiteral(KELVARA_UPDATE_FEED_URL), QUrl::StrictMode);
  // A key that does not decode becomes an empty array, which fails the 32-byte test in hasFeed().
  settings.publicKey =
      UpdateSignature::publicKeyFromBase64(QStringLiteral(KELVARA_UPDATE_PUBLIC_KEY)).value_or(QByteArray());
  settings.version = given(KELVARA_APP_VERSION);
  settings.buildNumber = given(KELVARA_BUILD_NUMBER);
  return settings;
}

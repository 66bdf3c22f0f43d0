#pragma once
// What the build says about updates: the feed, the key that signs the
// files it offers, and the running version. They are settings of the build,
// never preferences: whatever can write the preferences must not be able to
// pick the key. Empty by default, and then nothing is ever checked.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

struct UpdateBuildSettings {
  QUrl feed;
  QByteArray publicKey;  // the raw 32 bytes
  std::optional<QString> version;
  std::optional<QString> buildNumber;

  // A feed the transport may reach, a 32-byte key and a version to compare
  // with: only then does the app check for updates.
  bool hasFeed() const;

  // The values this build was made with; empty texts are absent.
  static UpdateBuildSettings fromBuild();
};

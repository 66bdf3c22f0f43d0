#pragma once
// The backend's bearer key together with the origin (scheme, host, port) of
// the root that issued it. The key is sent only to that origin: a backend
// address changed since means a new sign-up there, never the old key.
//
// It is kept in the secret store as one item, so that the key and its origin
// are written together or not at all. A key kept before keys were bound is
// plain text there (decode() gives nothing for it): the account decides
// whether it may adopt it.

#include <QString>
#include <QUrl>
#include <optional>

struct BackendKey {
  QString apiKey;  // may be empty when the backend handed out an empty key
  QUrl origin;     // scheme, host and port only

  // Bound to the origin of `root`; its path does not matter.
  static BackendKey issuedBy(const QString& apiKey, const QUrl& root);
  bool isFor(const QUrl& root) const;

  // {"apiKey": text, "origin": text}; nothing for anything else, a plain
  // unbound key among them. A record whose origin is no usable root gives a
  // key that is for no root at all.
  QString encode() const;
  static std::optional<BackendKey> decode(const QString& stored);

  bool operator==(const BackendKey&) const = default;
};

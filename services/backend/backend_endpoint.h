#pragma once
// The URLs of the backend: a path under the installation's root.
//
// Fixed path text is split on "/" and its empty pieces dropped, so leading,
// trailing and doubled slashes vanish. An identifier from outside (a calendar,
// an event, a booking link) is exactly one segment: a "/" in it is sent as
// %2F and can never choose another path. Every segment is percent-encoded
// (a space becomes %20). An empty identifier, ".", or ".." anywhere throws
// BackendPathError before anything is sent.

#include <QStringList>
#include <QUrl>
#include <stdexcept>

struct BackendPathError : std::invalid_argument {
  BackendPathError();  // "Identifiant invalide dans l'adresse du backend."
};

class BackendPath {
 public:
  BackendPath() = default;
  // "api/asana/connections"
  explicit BackendPath(QStringView fixed);

  // A copy with more fixed text after this path.
  BackendPath fixed(QStringView text) const;
  // A copy with one identifier segment after this path.
  BackendPath identifier(const QString& id) const;

  const QStringList& segments() const { return segments_; }

 private:
  QStringList segments_;
};

namespace BackendEndpoint {

// The root with the path's segments after the root's own path ("/base" stays
// in front). An empty path gives the root unchanged.
QUrl url(const BackendPath& path, const QUrl& root);

}  // namespace BackendEndpoint

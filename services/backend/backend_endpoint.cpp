#include "services/backend/backend_endpoint.h"

#include "rules/core/loc.h"
#include "rules/core/url_path.h"

namespace {

void appendSegment(QStringList& segments, const QString& segment) {
  if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
    throw BackendPathError();
  }
  segments.append(segment);
}

}  // namespace

BackendPathError::BackendPathError()
    : std::invalid_argument(Loc::text("Identifiant invalide dans l'adresse du backend.").toStdString()) {}

BackendPath::BackendPath(QStringView fixed) { *this = BackendPath().fixed(fixed); }

BackendPath BackendPath::fixed(QStringView text) const {
  BackendPath out = *this;
  for (QStringView piece : text.split(u'/', Qt::SkipEmptyParts))
    appendSegment(out.segments_, piece.toString());
  return out;
}

BackendPath BackendPath::identifier(const QString& id) const {
  BackendPath out = *this;
  appendSegment(out.segments_, id);
  return out;
}

namespace BackendEndpoint {

QUrl url(const BackendPath& path, const QUrl& root) {
  if (path.segments().isEmpty()) return root;
  QString encoded = root.path(QUrl::FullyEncoded);
  while (encoded.endsWith(u'/')) encoded.chop(1);
  for (const QString& segment : path.segments()) encoded += u'/' + UrlPath::encodedSegment(segment);
  QUrl out = root;
  out.setPath(encoded, QUrl::StrictMode);
  return out;
}

}  // namespace BackendEndpoint

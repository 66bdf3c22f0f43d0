/*
 * Builds the text of each vigil failure and sorts refused answers into those failures. The
 * constructor calls text once, so what() stays in the language that was current when the error was
 * made.
 */
#include "services/vigil/vigil_error.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "rules/core/format.h"
#include "rules/core/loc.h"

// The base class is initialised first, so text reads detail before it is moved into detail_.
VigilError::VigilError(VigilErr err, QString detail)
    : std::runtime_error(text(err, detail).toStdString()), err_(err), detail_(std::move(detail)) {}

QString VigilError::text(VigilErr err, const QString& detail) {
  switch (err) {
    case VigilErr::server:
      return Format::format(Loc::text("Erreur serveur (%@)."), {detail});
    case VigilErr::notConfigured:
      return Loc::text("Backend non configuré.");
    case VigilErr::notEnlisted:
      return Loc::text("Hisse d'abord ta bannière du Fléau.");
    case VigilErr::rateLimited:
      return Loc::text("Trop d'appels — on ralentit un instant.");
    case VigilErr::locked:
      return Loc::text("La veillée se scelle — réessaie dans un instant.");
  }
  return {};
}

VigilError VigilError::mapError(const QByteArray& body, int status) {
  if (status == 503) return VigilError(VigilErr::locked);
  const QJsonDocument document = QJsonDocument::fromJson(body);
  // An empty or broken body parses to a null document and an array is no object; both leave code
  // null, so the status is reported instead.
  const QJsonValue code =
      document.isObject() ? document.object().value(QStringLiteral("error")) : QJsonValue();
  if (!code.isString()) return VigilError(VigilErr::server, QStringLiteral("HTTP %1").arg(status));
  const QString text = code.toString();
  if (text == QLatin1String("rate_limited")) return VigilError(VigilErr::rateLimited);
  if (text == QLatin1String("locked")) return VigilError(VigilErr::locked);
  return VigilError(VigilErr::server, text);
}

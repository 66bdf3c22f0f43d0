#include "services/http/http_transport_error.h"

namespace {

QString fixedText(HttpTransportError::Kind kind) {
  switch (kind) {
    case HttpTransportError::Kind::timedOut:
      return QStringLiteral("La requête a expiré.");
    case HttpTransportError::Kind::unreachable:
      return QStringLiteral("Connexion au serveur impossible.");
    case HttpTransportError::Kind::tls:
      return QStringLiteral("Connexion sécurisée impossible.");
    case HttpTransportError::Kind::refused:
      return QStringLiteral("Requête refusée : adresse non autorisée.");
    case HttpTransportError::Kind::other:
      break;
  }
  return QStringLiteral("Erreur réseau.");
}

}  // namespace

HttpTransportError::HttpTransportError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}

HttpTransportError::HttpTransportError(Kind kind) : HttpTransportError(kind, fixedText(kind)) {}

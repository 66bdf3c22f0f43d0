/*
 * Pairs each kind of failure with a fixed sentence and stores the message as UTF-8 in the
 * std::runtime_error base, where message() reads it back.
 */
#include "services/http/http_transport_error.h"
#include "rules/core/loc.h"

namespace {

QString fixedText(HttpTransportError::Kind kind) {
  switch (kind) {
    case HttpTransportError::Kind::timedOut:
      return Loc::text("La requête a expiré.");
    case HttpTransportError::Kind::unreachable:
      return Loc::text("Connexion au serveur impossible.");
    case HttpTransportError::Kind::tls:
      return Loc::text("Connexion sécurisée impossible.");
    case HttpTransportError::Kind::refused:
      return Loc::text("Requête refusée : adresse non autorisée.");
    case HttpTransportError::Kind::other:
      break;
  }
  // Reached by `other`. The switch has no default case, so a compiler can warn when a new kind is
  // left out.
  return Loc::text("Erreur réseau.");
}

}  // namespace

HttpTransportError::HttpTransportError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}

HttpTransportError::HttpTransportError(Kind kind) : HttpTransportError(kind, fixedText(kind)) {}

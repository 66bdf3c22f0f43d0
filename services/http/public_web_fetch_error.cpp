#include "services/http/public_web_fetch_error.h"
#include "rules/core/loc.h"

namespace {

QString text(PublicWebFetchError::Kind kind) {
  using Kind = PublicWebFetchError::Kind;
  switch (kind) {
    case Kind::refused:
      return Loc::text("Adresse refusée.");
    case Kind::redirect:
      return Loc::text("Redirection refusée.");
    case Kind::status:
      return Loc::text("Réponse inattendue du serveur.");
    case Kind::contentType:
      return Loc::text("Type de contenu refusé.");
    case Kind::tooLarge:
      return Loc::text("Réponse trop volumineuse.");
    case Kind::timedOut:
      return Loc::text("La requête a expiré.");
    case Kind::unreachable:
      return Loc::text("Connexion au serveur impossible.");
    case Kind::tls:
      return Loc::text("Connexion sécurisée impossible.");
    case Kind::malformed:
      return Loc::text("Réponse illisible.");
    case Kind::imageTooLarge:
      return Loc::text("Image trop grande.");
    case Kind::notAnImage:
      return Loc::text("Image illisible.");
    case Kind::cancelled:
      return Loc::text("Requête abandonnée.");
  }
  return Loc::text("Erreur réseau.");
}

}  // namespace

PublicWebFetchError::PublicWebFetchError(Kind kind, int status)
    : std::runtime_error(text(kind).toStdString()), kind_(kind), status_(status) {}

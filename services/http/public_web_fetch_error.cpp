#include "services/http/public_web_fetch_error.h"

namespace {

const char* text(PublicWebFetchError::Kind kind) {
  using Kind = PublicWebFetchError::Kind;
  switch (kind) {
    case Kind::refused:
      return "Adresse refusée.";
    case Kind::redirect:
      return "Redirection refusée.";
    case Kind::status:
      return "Réponse inattendue du serveur.";
    case Kind::contentType:
      return "Type de contenu refusé.";
    case Kind::tooLarge:
      return "Réponse trop volumineuse.";
    case Kind::timedOut:
      return "La requête a expiré.";
    case Kind::unreachable:
      return "Connexion au serveur impossible.";
    case Kind::tls:
      return "Connexion sécurisée impossible.";
    case Kind::malformed:
      return "Réponse illisible.";
    case Kind::imageTooLarge:
      return "Image trop grande.";
    case Kind::notAnImage:
      return "Image illisible.";
    case Kind::cancelled:
      return "Requête abandonnée.";
  }
  return "Erreur réseau.";
}

}  // namespace

PublicWebFetchError::PublicWebFetchError(Kind kind, int status)
    : std::runtime_error(text(kind)), kind_(kind), status_(status) {}

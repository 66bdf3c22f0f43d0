#pragma once
// A request that got no HTTP answer. what() and message() hold a text fit for
// the user after a store's own prefix; it never holds a URL, a header, a key
// or a body.

#include <QString>
#include <stdexcept>

class HttpTransportError : public std::runtime_error {
 public:
  enum class Kind {
    timedOut,     // "La requête a expiré."
    unreachable,  // "Connexion au serveur impossible.": refused, unknown host, no network
    tls,          // "Connexion sécurisée impossible."
    refused,      // never sent: the address or a secret's origin breaks the transport's rules
    other,        // Qt's own text, without the URL
  };

  HttpTransportError(Kind kind, const QString& message);
  // The error of `kind` with its fixed text (timedOut, unreachable, tls).
  explicit HttpTransportError(Kind kind);

  Kind kind() const { return kind_; }
  QString message() const { return QString::fromUtf8(what()); }

 private:
  Kind kind_;
};

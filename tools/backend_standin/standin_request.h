#pragma once
// One request the backend stand-in received, as it came.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

struct StandinRequest {
  QByteArray method;                                 // "GET", "POST"...
  QString path;                                      // as sent, percent-encoding kept ("/api/a%2Fb")
  QString query;                                     // as sent, without "?"; empty when none
  QList<std::pair<QByteArray, QByteArray>> headers;  // names in lower case, in order
  QByteArray body;

  std::optional<QByteArray> header(const QByteArray& name) const;
  // One line for a person to read, with every secret masked: this line may
  // be printed. Masked are the values of "authorization", "cookie" and
  // "x-signup-secret", and of the query's, a form body's or a JSON body's
  // items that carry one (OAuth codes and states, PKCE verifiers, tokens,
  // client secrets, keys, passwords).
  QString maskedLine() const;
};

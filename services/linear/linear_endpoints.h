#pragma once
// Where Linear is reached: its public addresses by default; tests point the
// GraphQL endpoint at the loopback stand-in.

#include <QString>
#include <QUrl>

#include "rules/linear/linear_pictures.h"

struct LinearEndpoints {
  QUrl graphQL{QStringLiteral("https://api.linear.app/graphql")};
  QUrl token{QStringLiteral("https://api.linear.app/oauth/token")};
  QUrl authorize{QStringLiteral("https://linear.app/oauth/authorize")};
  // The host of uploaded files, the only one a picture request may carry the
  // Linear credential to (it and its subdomains).
  QString uploadHost = QString::fromLatin1(LinearPictures::kUploadHost);
};

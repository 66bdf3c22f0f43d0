#pragma once
// Linear's OAuth token endpoint: the authorization code of the local flow
// exchanged for a token (with the PKCE verifier), and a token renewed with
// its refresh token. One form-encoded POST each, through the one transport,
// 20 s, no authorization header, no client secret, no redirect followed.
// Nothing is stored here.
//
// Failures are thrown inside the task: LinearOAuthError for any status
// outside 200-299, DecodingError for an accepted answer without a string
// "access_token", HttpTransportError unchanged.

#include <QCoroTask>
#include <QMap>
#include <QString>

#include "platform/clock/clock.h"
#include "rules/linear/linear_oauth_token.h"
#include "services/http/http_transport.h"
#include "services/linear/linear_endpoints.h"

class LinearTokenEndpoint {
 public:
  // The transport and the clock must outlive every task.
  LinearTokenEndpoint(HttpTransport& transport, const Clock& clock, LinearEndpoints endpoints = {});

  // grant_type=authorization_code with the code, the callback address, the
  // client identifier and the verifier.
  QCoro::Task<LinearOAuthToken> exchangeAuthorizationCode(QString clientID, QString code,
                                                          QString verifier) const;
  // grant_type=refresh_token. The new token is the answer's alone: without a
  // "refresh_token" in it, it has none.
  QCoro::Task<LinearOAuthToken> refreshOAuthToken(QString clientID, QString refreshToken) const;

 private:
  QCoro::Task<LinearOAuthToken> tokenRequest(QMap<QString, QString> parameters) const;

  HttpTransport& transport_;
  const Clock& clock_;
  LinearEndpoints endpoints_;
};

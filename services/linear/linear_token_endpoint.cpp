/*
 * Turns an authorization code or a refresh token into a new token. The two public methods only
 * choose the form's fields; tokenRequest() does the sending, judges the status and reads the
 * answer, so a change there affects both grants.
 */
#include "services/linear/linear_token_endpoint.h"

#include "rules/core/json.h"
#include "rules/linear/linear_oauth_form.h"
#include "services/linear/linear_oauth_config.h"
#include "services/linear/linear_oauth_error.h"

namespace {

constexpr std::chrono::seconds kTimeout{20};

}  // namespace

LinearTokenEndpoint::LinearTokenEndpoint(HttpTransport& transport, const Clock& clock,
                                         LinearEndpoints endpoints)
    : transport_(transport), clock_(clock), endpoints_(std::move(endpoints)) {}

QCoro::Task<LinearOAuthToken> LinearTokenEndpoint::exchangeAuthorizationCode(QString clientID, QString code,
                                                                             QString verifier) const {
  // The order written here does not matter, since a QMap iterates by key: client_id, code,
  // code_verifier, grant_type, redirect_uri. The callback has to be the one the authorization page
  // was given, hence the shared constant.
  return tokenRequest({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("redirect_uri"), QString::fromLatin1(LinearOAuthConfig::kRedirectURI)},
                       {QStringLiteral("client_id"), clientID},
                       {QStringLiteral("code_verifier"), verifier}});
}

QCoro::Task<LinearOAuthToken> LinearTokenEndpoint::refreshOAuthToken(QString clientID,
                                                                     QString refreshToken) const {
  return tokenRequest({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                       {QStringLiteral("refresh_token"), refreshToken},
                       {QStringLiteral("client_id"), clientID}});
}

// Takes the parameters by value, because a coroutine's frame keeps its own copy of them while a
// reference could dangle after a suspension.
QCoro::Task<LinearOAuthToken> LinearTokenEndpoint::tokenRequest(QMap<QString, QString> parameters) const {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoints_.token;
  request.headers = {
      {QByteArrayLiteral("content-type"), QByteArrayLiteral("application/x-www-form-urlencoded")}};
  request.body = LinearOAuthForm::encode(parameters);
  request.timeout = kTimeout;
  // Bound before the suspension, so nothing after the co_await goes through `this`; the clock
  // itself must still be alive then.
  const Clock& clock = clock_;
  const HttpAnswer answer = co_await transport_.send(std::move(request));
  // Comes before the parsing, so a refused answer fails by its status even if its body holds a
  // token. A redirect such as 302 ends here too.
  if (answer.status < 200 || answer.status > 299) throw LinearOAuthError(answer.status);
  // The lifetime counts from the moment the answer arrived.
  co_return LinearOAuthToken::fromTokenAnswer(Json::parse(answer.body), clock.now());
}

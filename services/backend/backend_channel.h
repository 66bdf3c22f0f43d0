#pragma once
// The road every backend client operation runs: ask the account for the root
// and the key, build the URL from the request's path, send it through the
// transport with the single header "authorization: Bearer <key>" (plus
// "content-type: application/json" with a JSON body), and judge the status.
//
// perform() throws, unchanged: the account's OpeningsError or registration
// failure, BackendPathError, HttpTransportError, BackendHttpError. Nothing is
// retried or logged. The application object makes one channel; the account,
// the transport and the clock must outlive every task it starts.

#include <QByteArray>
#include <QCoroTask>
#include <QTimeZone>
#include <QUrl>
#include <chrono>

#include "platform/clock/clock.h"
#include "services/backend/backend_account.h"
#include "services/backend/backend_request.h"
#include "services/http/http_transport.h"

class BackendChannel {
 public:
  BackendChannel(BackendAccount& account, HttpTransport& transport, const Clock& clock);

  // The body of a 2xx answer, maybe empty.
  //
  // Callers inside a coroutine build the request as a named local and move
  // it in: GCC 12 destroys a braced temporary written in the operand of
  // co_await twice (`co_await channel.perform({...})` corrupts the heap).
  QCoro::Task<QByteArray> perform(BackendRequest request);

  // For a request the backend describes by a whole address (an item's
  // action) rather than by one of its paths: the account's root and key
  // first, then the request sent to `url` with no body, the key only when
  // `url` is on the root's origin, no redirect followed, the status judged
  // as perform() does.
  QCoro::Task<BackendAuth> auth();
  QCoro::Task<QByteArray> performAt(QByteArray method, QUrl url, BackendAuth auth,
                                    std::chrono::milliseconds timeout);

  // The request sent for `request` with that root and key.
  static HttpRequest httpRequest(const BackendRequest& request, const BackendAuth& auth);

  // Whether the account names a usable backend (see BackendAccount).
  bool isConfigured() const { return account_.isConfigured(); }

  // The zone a bare day of an answer is read in: the user's.
  QTimeZone timeZone() const { return clock_.timeZone(); }

 private:
  BackendAccount& account_;
  HttpTransport& transport_;
  const Clock& clock_;
};

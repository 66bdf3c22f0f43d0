/*
 * Posts one payload and reduces the relay's reply to a plain return or an exception.
 */
#include "services/invitations/invite_sender_post.h"

namespace InviteSender {

QCoro::Task<> post(HttpTransport& transport, SendPayload payload, QUrl endpoint,
                   std::chrono::milliseconds timeout) {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoint;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = toJson(payload);
  request.timeout = timeout;
  request.maxBodyBytes = kMaxReplyBytes;
  QCoro::Task<HttpAnswer> sent = transport.send(request);
  const HttpAnswer answer = co_await sent;
  // Any 2xx ends quietly, whatever its body; everything else, a 307 included, throws with the text
  // statusFailure makes.
  if (answer.status >= 200 && answer.status < 300) co_return;
  throw InviteError(statusFailure(answer.status, answer.body));
}

}  // namespace InviteSender

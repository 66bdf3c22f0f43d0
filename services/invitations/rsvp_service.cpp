#include "services/invitations/rsvp_service.h"

#include "rules/calendar/invite_sender.h"
#include "rules/core/json.h"

namespace RSVPService {

QCoro::Task<std::optional<RSVPRecord>> fetch(HttpTransport& transport, std::optional<QUrl> readEndpoint,
                                             QString uid, QString token, std::chrono::milliseconds timeout) {
  if (!readEndpoint) co_return std::nullopt;
  HttpRequest request;
  request.url = InviteSender::answersQuery(*readEndpoint, token, uid);
  request.timeout = timeout;
  request.maxBodyBytes = kMaxReplyBytes;
  HttpAnswer answer;
  try {
    QCoro::Task<HttpAnswer> sent = transport.send(request);
    answer = co_await sent;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  if (answer.status < 200 || answer.status >= 300) co_return std::nullopt;
  try {
    const RSVPRecord record = RSVPRecord::fromRelayAnswer(Json::parse(answer.body), uid);
    co_return record;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace RSVPService

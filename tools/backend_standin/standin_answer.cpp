#include "tools/backend_standin/standin_answer.h"

#include "rules/core/json.h"

StandinAnswer StandinAnswer::json(int status, const QByteArray& json) {
  return text(status, json, QByteArrayLiteral("application/json"));
}

StandinAnswer StandinAnswer::json(int status, const QJsonValue& value) {
  return json(status, Json::serialize(value));
}

StandinAnswer StandinAnswer::empty(int status) {
  StandinAnswer answer;
  answer.status = status;
  return answer;
}

StandinAnswer StandinAnswer::text(int status, const QByteArray& body, const QByteArray& contentType) {
  StandinAnswer answer = empty(status);
  answer.body = body;
  answer.headers = {{QByteArrayLiteral("content-type"), contentType}};
  return answer;
}

StandinAnswer StandinAnswer::redirect(int status, const QUrl& location) {
  StandinAnswer answer = empty(status);
  answer.headers = {{QByteArrayLiteral("location"), location.toEncoded()}};
  return answer;
}

StandinAnswer StandinAnswer::none() {
  StandinAnswer answer;
  answer.missing = true;
  return answer;
}

StandinAnswer StandinAnswer::late(std::chrono::milliseconds after) const {
  StandinAnswer answer = *this;
  answer.delay = after;
  return answer;
}

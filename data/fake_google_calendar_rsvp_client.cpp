#include "data/fake_google_calendar_rsvp_client.h"

#include <QCoroFuture>
#include <stdexcept>

bool FakeGoogleCalendarRSVPClient::answerNext(bool accepted) {
  if (held_.isEmpty()) return false;
  const std::shared_ptr<QPromise<bool>> next = held_.takeFirst();
  next->addResult(accepted);
  next->finish();
  return true;
}

QCoro::Task<> FakeGoogleCalendarRSVPClient::respond(QString calendarId, QString eventId,
                                                    InviteRSVP response) {
  requests_.append({calendarId, eventId, response});
  emit requested();
  bool accepted = !refuseAll_;
  if (holding_) {
    auto answer = std::make_shared<QPromise<bool>>();
    answer->start();
    held_.append(answer);
    QFuture<bool> outcome = answer->future();
    accepted = co_await outcome;
  }
  if (!accepted) throw std::runtime_error("Google Calendar : réponse refusée (500)");
}

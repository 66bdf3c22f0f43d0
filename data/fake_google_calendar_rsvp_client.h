#pragma once
// A stand-in for the backend's Google Calendar answering client, for tests:
// it records every request and either answers it at once (accepted, or
// refused when told so) or holds it until the test answers it.

#include <QList>
#include <QObject>
#include <QPromise>
#include <memory>

#include "data/google_calendar_rsvp_responding.h"

class FakeGoogleCalendarRSVPClient : public QObject, public GoogleCalendarRSVPResponding {
  Q_OBJECT

 public:
  struct Request {
    QString calendarId;
    QString eventId;
    InviteRSVP response = InviteRSVP::accepted;
    bool operator==(const Request&) const = default;
  };

  using QObject::QObject;

  // While holding, requests wait for answerNext(); otherwise each is
  // answered at once, accepted unless refuseAll is set.
  void setHolding(bool holding) { holding_ = holding; }
  void setRefuseAll(bool refuse) { refuseAll_ = refuse; }
  // Answers the oldest request still held; false when none is.
  bool answerNext(bool accepted);

  const QList<Request>& requests() const { return requests_; }
  qsizetype held() const { return held_.size(); }

  QCoro::Task<> respond(QString calendarId, QString eventId, InviteRSVP response) override;

 signals:
  void requested();

 private:
  bool holding_ = false;
  bool refuseAll_ = false;
  QList<Request> requests_;
  QList<std::shared_ptr<QPromise<bool>>> held_;
};

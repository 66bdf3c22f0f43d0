#pragma once
// Stands in for the backend's calendar writes where the quest store was
// given none: every write fails at once with a reason the user can read.

#include <stdexcept>

#include "data/google_calendar_meet_creating.h"
#include "data/google_calendar_time_updating.h"
#include "data/microsoft_calendar_time_updating.h"
#include "rules/core/loc.h"

class UnwiredCalendarBackend final : public GoogleCalendarTimeUpdating,
                                     public GoogleCalendarMeetCreating,
                                     public MicrosoftCalendarTimeUpdating {
 public:
  static UnwiredCalendarBackend& shared() {
    static UnwiredCalendarBackend backend;
    return backend;
  }

  QCoro::Task<> updateEventTime(QString, QString, QDateTime, QDateTime, QTimeZone) override {
    throw unwired();
    co_return;
  }
  QCoro::Task<GoogleCalendarMeetEvent> createMeetEvent(GoogleCalendarMeetEventRequest) override {
    throw unwired();
    co_return GoogleCalendarMeetEvent{};
  }
  QCoro::Task<> updateEventTime(QString, QDateTime, QDateTime) override {
    throw unwired();
    co_return;
  }

 private:
  static std::runtime_error unwired() {
    return std::runtime_error(
        Loc::string("questStore.noBackend", "aucun backend Kelvara n'est configuré").toStdString());
  }
};

#pragma once
// The booking links over a backend stand-in on loopback: an account that
// already holds its key, a calendar store in memory with one writable
// calendar, and a clock at Friday 2025-03-14 10:05 in Paris.

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <memory>

#include "platform/clock/manual_clock.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "services/openings/openings_service.h"
#include "services/testing/recording_transport.h"
#include "services/testing/standin_test_bed.h"

struct OpeningsTestBed {
  static constexpr const char* kKey = "key-openings";
  static constexpr const char* kSignup = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

  OpeningsTestBed() {
    standin.listen();
    keychain.set(QString::fromLatin1(kKey), QString::fromLatin1(OpeningsService::kApiKeyItem));
    StoreCalendar home;
    home.id = QStringLiteral("home");
    home.title = QStringLiteral("Maison");
    home.writable = true;
    calendars.setCalendars({home});
    // Comes last, so the service is built with the key, the calendar and the server's address
    // already there.
    service = make(standin.root().toString());
  }

  // Returns the service without keeping it, so a test can replace `service`, hold a second one
  // over the same stores, or aim one at another root.
  std::unique_ptr<OpeningsService> make(const QString& root) {
    return std::make_unique<OpeningsService>(preferences, keychain, transport, calendars, clock,
                                             BackendSettings{root, QString::fromLatin1(kSignup)});
  }

  // Links as if published from here, in this order.
  void published(const QList<PublishedOpening>& links) {
    preferences.set(QString::fromLatin1(OpeningsService::kPublishedPreference),
                    PublishedOpenings::encode(links));
  }
  void answerBookings(const QString& openingID, const QJsonArray& bookings) {
    standin.answer("GET", bookingsPath(openingID),
                   StandinAnswer::json(200, QJsonObject{{QStringLiteral("bookings"), bookings}}));
  }
  static QString bookingsPath(const QString& openingID) {
    return QStringLiteral("/api/openings/%1/bookings").arg(openingID);
  }
  // An omitted email or note still has its key, with an empty string. The default createdAt, 08:00
  // UTC, lies 65 minutes before the clock's 09:05 UTC.
  static QJsonObject booking(const QString& id, const QString& status, const QString& slot,
                             const QString& name = QStringLiteral("Camille"),
                             const QString& email = QString(), const QString& note = QString(),
                             const QString& createdAt = QStringLiteral("2025-03-14T08:00:00Z")) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("slot"), slot},
            {QStringLiteral("name"), name},
            {QStringLiteral("email"), email},
            {QStringLiteral("note"), note},
            {QStringLiteral("status"), status},
            {QStringLiteral("createdAt"), createdAt}};
  }

  QList<StandinRequest> logged(const QByteArray& method) const {
    QList<StandinRequest> out;
    for (const StandinRequest& r : standin.log())
      if (r.method == method) out.append(r);
    return out;
  }
  // Waits for requests nobody awaits (the "imported" reports) to reach the stand-in.
  void untilLogged(const QByteArray& method, int count) {
    QSignalSpy spy(&standin, &BackendStandin::requestLogged);
    // Any logged request ends a wait, whatever its method, hence the recount. Five seconds without
    // one end the loop with the count unmet, so callers still have to check what arrived.
    while (logged(method).size() < count && spy.wait(5000)) {
    }
  }
  QStringList imported() const {
    // A preference not yet written reads as an empty list.
    return preferences.stringListValue(QString::fromLatin1(OpeningsService::kImportedPreference))
        .value_or(QStringList());
  }

  BackendStandin standin;
  MemoryPreferences preferences;
  MemoryKeychain keychain;
  RecordingTransport transport;
  FakeEventStore calendars;
  ManualClock clock{QDateTime(QDate(2025, 3, 14), QTime(9, 5), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  // Last member, so it is destroyed before the stores, clock and transport it was built with.
  std::unique_ptr<OpeningsService> service;
};

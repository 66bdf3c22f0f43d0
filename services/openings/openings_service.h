#pragma once
// The installation's account with the maker's backend and the booking links,
// held once for the whole app.
//
// The account is a root, from
// the installation's settings, and a bearer key the backend hands out when
// the installation registers; the key lives in the secret store under
// "openings.apiKey", bound to the origin that issued it (BackendKey), and,
// once known, in memory for the rest of the run.
//
// Traps:
// - The root follows the preference "openings.baseURL": a change made while
//   the app runs (kelvara-dev backend-setup, a hand edit of the preferences'
//   file) takes effect from the next call on, and baseURLChanged says so.
//   The system never writes it.
// - A key is given only for the origin that issued it. Once the root names
//   another origin, the account registers there as if it had no key, and
//   the new key replaces the old one in the secret store.
// - A key kept before keys were bound has no origin. It is taken as issued
//   by the root, and bound to it, only when the root is the build's own
//   backend. Who issued it cannot be known (a person may have named another
//   root in "openings.baseURL" since), but sent to the build's own backend
//   it reaches at worst the maker, never a third party. With any other root
//   it is never sent: the account registers there.
// - Registration is single-flight: backendAuth() calls that arrive while one
//   is in flight wait for it and share its outcome.
// - A key the secret store refuses to keep is used from memory for the run
//   and never written anywhere else; the next start registers again.
// - An older version kept the key in the preference "openings.apiKey": it is
//   moved into the secret store on first read (under the rule above) and
//   removed once stored there, left in place when the store fails or the
//   root is not the build's own, and never written back.
// - The key is never cleared or rotated: a key the backend stops accepting
//   shows as the calling client's HTTP error.
//
// The booking links: the user's free slots of the coming days, published as
// a link whose public page the backend serves; the bookings made on the
// links, listed for the screens; the confirmed ones imported into the
// calendar, each once. Traps:
// - Busy time is every event of every calendar from now to now + horizon,
//   all-day, free or declined ones included, each at least one minute long.
//   Publishing never asks for calendar access: without it nothing is sent,
//   not even a registration.
// - Only status 200 counts for the booking calls; any other status is
//   `server`, and its body is not read.
// - "openings.imported" is what keeps a booking from becoming two events: it
//   is written after each import, before the backend is told. One import run
//   at a time; a run asked for meanwhile waits for the one under way, then
//   reads the set afresh.
// - An unreadable "openings.published" or "openings.imported" value is kept
//   under "<key>.unreadable" and reported before anything replaces it.
// - Calendar reads and writes run on a worker, and so do the secret store's
//   calls: a secret service slow to answer never freezes the screens.
// Main thread only.

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <exception>
#include <memory>
#include <optional>

#include "data/load_chain.h"
#include "platform/clock/clock.h"
#include "platform/event_store/event_store.h"
#include "platform/keychain/keychain.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/availability.h"
#include "rules/core/date_interval.h"
#include "services/backend/backend_account.h"
#include "services/backend/backend_key.h"
#include "services/backend/backend_request.h"
#include "services/backend/backend_settings.h"
#include "services/backend/openings_error.h"
#include "services/http/http_transport.h"
#include "services/openings/booking_dto.h"
#include "services/openings/booking_request.h"
#include "services/openings/published_opening.h"
#include "services/secrets/secret_calls.h"

class OpeningsService : public QObject, public BackendAccount {
  Q_OBJECT
  Q_PROPERTY(QString baseURL READ baseURL NOTIFY baseURLChanged)
  Q_PROPERTY(QList<BookingRequest> bookingRequests READ bookingRequests NOTIFY bookingRequestsChanged)
  Q_PROPERTY(bool isRefreshingBookings READ isRefreshingBookings NOTIFY isRefreshingBookingsChanged)
  Q_PROPERTY(std::optional<QString> bookingsError READ bookingsError NOTIFY bookingsErrorChanged)

 public:
  using Err = OpeningsErr;

  static constexpr const char* kApiKeyItem = "openings.apiKey";  // secret store; also the legacy preference
  static constexpr const char* kUserIdPreference = "openings.userId";
  static constexpr const char* kPublishedPreference = "openings.published";
  static constexpr const char* kImportedPreference = "openings.imported";

  // The calendars give the busy time and take the imported bookings; the
  // clock gives now and the user's zone.
  OpeningsService(Preferences& preferences, Keychain& keychain, HttpTransport& transport,
                  EventStore& calendars, const Clock& clock, BackendSettings settings,
                  QObject* parent = nullptr);

  QString baseURL() const { return baseURL_; }
  // True when the base URL names a usable root (BackendSettings::usableRoot).
  bool isConfigured() const override;

  // Registers on first need (POST <root>/api/register with the sign-up value),
  // then gives the root and the key. Throws OpeningsError::notConfigured when
  // the root is unusable or, with no key yet, the sign-up value is empty
  // (nothing sent); OpeningsError::server for an answer other than 200 with
  // {"userId": text, "apiKey": text}; the transport's error unchanged.
  QCoro::Task<BackendAuth> backendAuth() override;

  // --- Publishing ---
  // Publishes the free slots `config` finds as a new link (POST
  // api/openings), remembers it and gives its page's address. Throws
  // OpeningsError (notConfigured; calendarAccess, nothing sent; noSlots,
  // nothing sent; server for an answer other than 200 with a text "id" and a
  // text "url" that is a URL), the registration's failure, or the
  // transport's error.
  QCoro::Task<QUrl> publish(QString title, qint64 durationMin, QString approval, AvailabilityConfig config);
  // The links published from here, oldest first.
  QList<PublishedOpening> published();

  // --- Bookings ---
  // Whether the user's calendar folder is set at all: until then the week
  // screen imports nothing.
  bool calendarAccessDecided() const { return calendars_.access() != CalendarAccess::notDetermined; }
  // Imports every confirmed booking of every link that is not imported yet
  // and gives how many this run imported. Never fails: a link whose bookings
  // cannot be fetched is skipped, a booking that cannot be saved is tried
  // again by a later run. Does nothing without an account key.
  QCoro::Task<int> pollAndImport();
  // Gathers the bookings of every link into `bookingRequests`. Never fails:
  // a failure keeps the previous list and sets `bookingsError`.
  QCoro::Task<> refreshBookingRequests();
  // Confirms a pending booking on the backend, then imports and refreshes;
  // gives the number the import brought in. Throws as publish() does
  // (notConfigured, server, the registration's or transport's error).
  QCoro::Task<int> approve(BookingRequest request);
  // Declines it, then refreshes. Never touches the calendar.
  QCoro::Task<> decline(BookingRequest request);

  // Sorted as BookingRequests::sorted.
  QList<BookingRequest> bookingRequests() const { return bookingRequests_; }
  bool isRefreshingBookings() const { return isRefreshingBookings_; }
  std::optional<QString> bookingsError() const { return bookingsError_; }
  int pendingBookingCount() const { return BookingRequests::pendingCount(bookingRequests_); }

  // The last stored value found unreadable and kept aside, or empty.
  const QString& lastProblem() const { return lastProblem_; }

 signals:
  void baseURLChanged();
  // A registration ended, well or not; its waiters read the outcome.
  void registrationSettled();
  void bookingRequestsChanged();
  void isRefreshingBookingsChanged();
  void bookingsErrorChanged();
  // A stored value could not be read and was kept aside.
  void problemReported(const QString& message);

 private:
  struct Flight {
    std::exception_ptr failure;
  };

  // The key issued by `root`'s origin: from memory, else from the secret
  // store (read on a worker), else moved there from the legacy preference;
  // empty when there is none, or when the one kept was issued elsewhere.
  QCoro::Task<QString> apiKey(QUrl root);
  // Whether a key kept without its origin may be taken as issued by `root`.
  bool mayAdoptUnboundKey(const QUrl& root) const;
  QCoro::Task<> ensureRegistered(QUrl root);
  QCoro::Task<> registerInstallation(QUrl root, QString signupSecret);

  // One booking call: only status 200 passes, with its body.
  QCoro::Task<QByteArray> sendBookingCall(BackendAuth auth, BackendRequest request);
  QCoro::Task<QList<BookingDTO>> fetchBookings(BackendAuth auth, QString openingID);
  QCoro::Task<> updateBookingStatus(BackendAuth auth, QString openingID, QString bookingID, QString status);
  // Tells the backend a booking is imported; nobody waits and a failure is dropped.
  void reportImported(BackendAuth auth, QString openingID, QString bookingID);
  QCoro::Task<int> importRun();
  QCoro::Task<QList<DateInterval>> busyIntervals(QDateTime now, qint64 horizonDays);
  QCoro::Task<bool> createEvent(QString title, QDateTime start, qint64 durationMin, BookingDTO attendee);
  QCoro::Task<> answerBooking(BookingRequest request, QString status);

  void setPublished(const QList<PublishedOpening>& openings);
  QSet<QString> imported();
  void setImported(const QSet<QString>& ids);
  // Keeps an unreadable value of `key` aside under "<key>.unreadable", once.
  void keepUnreadable(const QString& key, const QVariant& raw);
  void setBookingRequests(const QList<BookingRequest>& requests);
  void setRefreshing(bool refreshing);
  void setBookingsError(const std::optional<QString>& error);

  Preferences& preferences_;
  HttpTransport& transport_;
  EventStore& calendars_;
  const Clock& clock_;
  BackendSettings settings_;
  QString baseURL_;
  std::optional<BackendKey> cachedKey_;
  std::shared_ptr<Flight> flight_;  // the registration in flight, if any

  QList<BookingRequest> bookingRequests_;
  bool isRefreshingBookings_ = false;
  std::optional<QString> bookingsError_;
  LoadChain importLine_;  // one import run at a time
  QString lastProblem_;
  // Last, so that destroying the service waits for a call under way before
  // anything it was handed can go.
  SecretCalls secrets_;
};

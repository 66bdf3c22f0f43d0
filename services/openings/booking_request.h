#pragma once
// One booking as the screens show it: the booking and the link it was made on.

#include <QList>
#include <QMetaType>
#include <QString>

#include "services/openings/booking_dto.h"
#include "services/openings/published_opening.h"

struct BookingRequest {
  QString id;
  QString openingID;
  QString openingTitle;
  qint64 durationMin = 0;
  QString slot;  // as the backend wrote it
  QString name;
  QString email;
  QString note;
  QString status;
  QString createdAt;

  static BookingRequest of(const PublishedOpening& opening, const BookingDTO& booking);

  bool operator==(const BookingRequest&) const = default;
};

namespace BookingRequests {

// Statuses compared exactly: "Pending" is another status.
inline constexpr const char* kPending = "pending";
inline constexpr const char* kConfirmed = "confirmed";
inline constexpr const char* kImported = "imported";
inline constexpr const char* kDeclined = "declined";

// Pending first, then confirmed, imported, declined and any other status;
// within one status the latest `createdAt` first (texts in scalar order).
// Equal statuses created at the same text keep their order. Statuses outside
// the four are grouped by status, the groups in the order each first
// appears (a strict order: "keep them as they came" and "newest first" cannot
// both hold when such statuses are mixed).
QList<BookingRequest> sorted(QList<BookingRequest> requests);
// The requests whose status is exactly "pending".
int pendingCount(const QList<BookingRequest>& requests);

}  // namespace BookingRequests

Q_DECLARE_METATYPE(BookingRequest)

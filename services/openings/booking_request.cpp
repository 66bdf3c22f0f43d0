/*
 * Joins a decoded booking with the published link it belongs to, then orders and counts such
 * requests. The sort compares status groups first and creation texts second, while the count looks
 * at the status alone.
 */
#include "services/openings/booking_request.h"

#include <QHash>
#include <algorithm>
#include <utility>

#include "rules/core/text.h"

BookingRequest BookingRequest::of(const PublishedOpening& opening, const BookingDTO& booking) {
  // Filled by position: the booking's id comes before the opening's, and as both are texts a swap
  // would compile.
  return {booking.id,   opening.id,    opening.title, opening.durationMin, booking.slot,
          booking.name, booking.email, booking.note,  booking.status,      booking.createdAt};
}

namespace BookingRequests {
namespace {

constexpr int kOtherRank = 4;

int rank(const QString& status) {
  if (status == QLatin1String(kPending)) return 0;
  if (status == QLatin1String(kConfirmed)) return 1;
  if (status == QLatin1String(kImported)) return 2;
  if (status == QLatin1String(kDeclined)) return 3;
  return kOtherRank;
}

}  // namespace

QList<BookingRequest> sorted(QList<BookingRequest> requests) {
  // Statuses outside the four share one rank: each keeps the place where it
  // first appears, so that newest-first within a status stays a strict order.
  QHash<QString, int> firstSeen;
  for (const BookingRequest& r : requests)
    if (!firstSeen.contains(r.status)) firstSeen.insert(r.status, int(firstSeen.size()));
  const auto group = [&firstSeen](const BookingRequest& r) {
    const int statusRank = rank(r.status);
    // For the statuses expired, waiting, expired the groups are (4, 0), (4, 1), (4, 0), so both
    // expired requests come before the waiting one.
    return std::pair(statusRank, statusRank == kOtherRank ? firstSeen.value(r.status) : 0);
  };
  std::stable_sort(requests.begin(), requests.end(),
                   [&group](const BookingRequest& a, const BookingRequest& b) {
                     const auto ga = group(a);
                     const auto gb = group(b);
                     if (ga != gb) return ga < gb;
                     // Equal texts give false both ways, which lets the stable sort keep their
                     // order.
                     return Text::compareScalars(a.createdAt, b.createdAt) > 0;
                   });
  return requests;
}

int pendingCount(const QList<BookingRequest>& requests) {
  return int(std::count_if(requests.begin(), requests.end(),
                           [](const BookingRequest& r) { return r.status == QLatin1String(kPending); }));
}

}  // namespace BookingRequests

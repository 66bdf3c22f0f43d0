/*
 * Checks the order and the pending count of booking requests on small handmade lists. The sort
 * cases compare ids alone, so an expected order reads as a short list of names.
 */
#include "services/openings/booking_request.h"

#include <gtest/gtest.h>

namespace {

// The other members keep their defaults, since neither the sort nor the count reads them.
BookingRequest request(const char* id, const char* status, const char* createdAt) {
  BookingRequest r;
  r.id = QString::fromLatin1(id);
  r.status = QString::fromLatin1(status);
  r.createdAt = QString::fromLatin1(createdAt);
  return r;
}

QStringList ids(const QList<BookingRequest>& requests) {
  QStringList out;
  for (const BookingRequest& r : requests) out.append(r.id);
  return out;
}

// Creation times are compared as text, so "9" is later than "1". The capital case gives "Pending"
// the later text, and a sort by time alone would put it first.
TEST(BookingRequests, SortByStatusThenNewestFirst) {
  const struct {
    const char* name;
    QList<BookingRequest> in;
    QStringList out;
  } cases[] = {
      {"the four statuses in their order, then the others",
       {request("x", "expired", "5"), request("d", "declined", "5"), request("i", "imported", "5"),
        request("c", "confirmed", "5"), request("p", "pending", "5")},
       {"p", "c", "i", "d", "x"}},
      {"newest first within a status",
       {request("old", "pending", "2025-03-10T08:00:00Z"), request("new", "pending", "2025-03-12T08:00:00Z"),
        request("mid", "pending", "2025-03-11T08:00:00Z")},
       {"new", "mid", "old"}},
      {"the same moment keeps the order",
       {request("a", "confirmed", "1"), request("b", "confirmed", "1")},
       {"a", "b"}},
      {"a capital is another status",
       {request("P", "Pending", "9"), request("p", "pending", "1")},
       {"p", "P"}},
      {"other statuses keep their first place, newest first within each",
       {request("x1", "expired", "1"), request("w", "waiting", "9"), request("x2", "expired", "2")},
       {"x2", "x1", "w"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(BookingRequests::sorted(c.in)), c.out) << c.name;
}

// a counts; b differs by a capital, c by a trailing space, and d has another status.
TEST(BookingRequests, OnlyTheExactPendingStatusCounts) {
  EXPECT_EQ(BookingRequests::pendingCount({request("a", "pending", ""), request("b", "Pending", ""),
                                           request("c", "pending ", ""), request("d", "confirmed", "")}),
            1);
}

}  // namespace

/*
 * Parses the body of a bookings answer and reads the list under "bookings", building one
 * BookingDTO per element with decodeBooking.
 */
#include "services/openings/booking_dto.h"

#include "rules/core/json.h"

namespace {

BookingDTO decodeBooking(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled by position, so the order must follow the members of BookingDTO: swapped texts would
  // still compile.
  return {r.string(QStringLiteral("id")),       r.string(QStringLiteral("slot")),
          r.string(QStringLiteral("name")),     r.string(QStringLiteral("email")),
          r.string(QStringLiteral("note")),     r.string(QStringLiteral("status")),
          r.string(QStringLiteral("createdAt"))};
}

}  // namespace

namespace BookingDTOs {

QList<BookingDTO> decodeAnswer(const QByteArray& body) {
  return Json::Reader(Json::parse(body), QString()).list(QStringLiteral("bookings"), decodeBooking);
}

}  // namespace BookingDTOs

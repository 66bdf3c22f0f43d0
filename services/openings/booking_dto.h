#pragma once
// One booking as the backend sends it in the answer of
// GET api/openings/<id>/bookings: {"bookings": [BookingDTO...]}. Every member
// is a required text; a missing or null member makes the whole answer
// undecodable. Other members, of a booking or of the answer, are ignored.

#include <QByteArray>
#include <QList>
#include <QString>

struct BookingDTO {
  QString id;
  QString slot;  // the booked start: an internet date-time, with or without fractional seconds
  QString name;
  QString email;   // may be empty
  QString note;    // may be empty
  QString status;  // "pending", "confirmed", "declined", "imported", or another text
  QString createdAt;

  bool operator==(const BookingDTO&) const = default;
};

namespace BookingDTOs {

// The bookings of one answer, in the backend's order; throws DecodingError.
QList<BookingDTO> decodeAnswer(const QByteArray& body);

}  // namespace BookingDTOs

#include "data/inhabitant_book.h"

#include <algorithm>

QJsonValue toJson(const InhabitantBook& book) {
  // Sorted so that equal books write equal bytes; by UTF-16 units, which is
  // far cheaper than normalising each id, and this device's ledger holds every
  // interaction of the calendar.
  QStringList ledger = book.countedInteractions.values();
  std::sort(ledger.begin(), ledger.end());
  return Json::Writer()
      .setList(QStringLiteral("inhabitants"), book.inhabitants,
               [](const Inhabitant& inhabitant) { return toJson(inhabitant); })
      .set(QStringLiteral("version"), book.version)
      .setList(QStringLiteral("countedInteractions"), ledger,
               [](const QString& id) { return QJsonValue(id); })
      .object();
}

template <>
InhabitantBook fromJson<InhabitantBook>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  InhabitantBook book;
  book.inhabitants = r.listOf<Inhabitant>(QStringLiteral("inhabitants"));
  book.version = r.integer(QStringLiteral("version"));
  const auto ledger = r.optList(QStringLiteral("countedInteractions"),
                                [](const QJsonValue& v, const QString& p) { return Json::toString(v, p); });
  if (ledger) book.countedInteractions = QSet<QString>(ledger->cbegin(), ledger->cend());
  return book;
}

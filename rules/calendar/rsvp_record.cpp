/*
 * Counts, words and merges the answers to an invitation, and converts them from and to JSON. The
 * same type has two readers: fromRelayAnswer fills in a missing uid or sequence and tolerates an
 * unknown status, while fromJson requires all three keys and pairs with toJson.
 */
#include "rules/calendar/rsvp_record.h"

#include <QMap>
#include <algorithm>

#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

qint64 RSVPRecord::respondedCount() const {
  return std::count_if(invitees.cbegin(), invitees.cend(),
                       [](const RSVPEntry& e) { return hasResponded(e.status); });
}

QString RSVPRecord::summary(qint64 totalInvited) const {
  // Taking the larger number keeps the fraction at or below one: two invitees against a
  // totalInvited of 1 give "1/2" when one has answered.
  const qint64 total = std::max(qint64(invitees.size()), totalInvited);
  if (total == 0) return Loc::string("rsvp.summary.none", "Aucun invité");
  const qint64 responded = respondedCount();
  if (responded > 0) {
    return Format::format(Loc::string("rsvp.summary.count", "%lld/%lld ont répondu"), {responded, total});
  }
  return Loc::string("rsvp.summary.pending", "Personne n'a encore répondu");
}

QList<RSVPEntry> RSVPRecord::merged(const QHash<QString, RSVPStatus>& eventKit) const {
  // Keyed by lower-cased address, in the order each address first appears.
  QList<QString> order;
  QHash<QString, RSVPEntry> byId;
  for (const RSVPEntry& entry : invitees) {
    const QString id = entry.id();
    if (!byId.contains(id)) order.append(id);
    // insert replaces the earlier value, while order keeps the address a single time.
    byId.insert(id, entry);
  }
  // A hash has no order of its own: walk its addresses sorted, so that two
  // spellings of one address always resolve the same way.
  QStringList addresses = eventKit.keys();
  std::sort(addresses.begin(), addresses.end(), Text::scalarLess);
  for (const QString& email : addresses) {
    const QString id = Text::lowercased(email);
    // Covers both an invitee of the record and a second spelling from the calendar.
    if (byId.contains(id)) continue;
    order.append(id);
    // The status is looked up by the original spelling, the hash's own key; the id might not be
    // found there.
    byId.insert(id, RSVPEntry{email, std::nullopt, eventKit.value(email), std::nullopt, std::nullopt});
  }
  QList<RSVPEntry> out;
  for (const QString& id : order) out.append(byId.value(id));
  // Having answered decides first; the address matters between two entries of the same kind.
  std::stable_sort(out.begin(), out.end(), [](const RSVPEntry& a, const RSVPEntry& b) {
    if (hasResponded(a.status) != hasResponded(b.status)) return hasResponded(a.status);
    return Text::scalarLess(a.id(), b.id());
  });
  return out;
}

RSVPRecord RSVPRecord::fromRelayAnswer(const QJsonValue& body, const QString& askedUid) {
  const Json::Reader r(body, QString());
  RSVPRecord record;
  record.uid = r.optString(QStringLiteral("uid")).value_or(askedUid);
  record.sequence = r.optInteger(QStringLiteral("sequence")).value_or(0);
  record.invitees = r.list(QStringLiteral("invitees"), [](const QJsonValue& value, const QString& path) {
    const Json::Reader answer(value, path);
    RSVPEntry entry;
    entry.email = answer.string(QStringLiteral("email"));
    entry.name = answer.optString(QStringLiteral("name"));
    // An unknown status is tolerated, but a missing one still throws, because string() requires
    // the key.
    entry.status =
        fromString<RSVPStatus>(answer.string(QStringLiteral("status"))).value_or(RSVPStatus::needsAction);
    if (const auto text = answer.optString(QStringLiteral("respondedAt"))) {
      entry.respondedAt = CalendarTime::parseIso8601(*text);
      if (!entry.respondedAt) {
        // The path carries the list index, as in "invitees[1].respondedAt", so the failing entry
        // can be found.
        throw DecodingError(answer.pathOf(QStringLiteral("respondedAt")),
                            QStringLiteral("Date ISO8601 invalide : ") + *text);
      }
    }
    entry.comment = answer.optString(QStringLiteral("comment"));
    return entry;
  });
  return record;
}

QJsonValue toJson(const RSVPRecord& record) {
  return Json::Writer()
      .set(QStringLiteral("uid"), record.uid)
      .set(QStringLiteral("sequence"), record.sequence)
      .setList(QStringLiteral("invitees"), record.invitees, [](const RSVPEntry& e) { return toJson(e); })
      .object();
}

template <>
RSVPRecord fromJson<RSVPRecord>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // A braced list is evaluated left to right, so of several bad keys uid is reported first.
  return {r.string(QStringLiteral("uid")), r.integer(QStringLiteral("sequence")),
          r.listOf<RSVPEntry>(QStringLiteral("invitees"))};
}

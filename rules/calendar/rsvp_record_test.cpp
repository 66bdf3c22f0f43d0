/*
 * Checks how statuses and answers are read, then how a record is summed up and merged with a
 * calendar's attendees. Two readers are held against each other: the relay's turns an unknown
 * status into needsAction, the registry's throws on it. Both refuse an incomplete date. Most
 * expectations compare whole entries or records, so a change to any field shows up.
 */
#include "rules/calendar/rsvp_record.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "rules/core/loc.h"

namespace {

// An entry with just an address and a status; the three optionals stay empty, as in the entries
// merged builds from a calendar.
RSVPEntry entry(const char* email, RSVPStatus status) {
  return {QString::fromUtf8(email), std::nullopt, status, std::nullopt, std::nullopt};
}

QJsonValue json(const char* text) { return Json::parse(QByteArray(text)); }

// An unknown PARTSTAT such as DELEGATED falls back to needsAction. fromString gives nullopt
// instead and leaves the fallback to its caller.
TEST(RSVPStatus, PartstatIgnoresCaseButRawValuesDoNot) {
  const struct {
    const char* text;
    RSVPStatus status;
  } cases[] = {{"ACCEPTED", RSVPStatus::accepted},
               {"accepted", RSVPStatus::accepted},
               {"Declined", RSVPStatus::declined},
               {"TENTATIVE", RSVPStatus::tentative},
               {"NEEDS-ACTION", RSVPStatus::needsAction},
               {"DELEGATED", RSVPStatus::needsAction},
               {"", RSVPStatus::needsAction}};
  for (const auto& c : cases)
    EXPECT_EQ(rsvpStatusFromPartstat(QString::fromUtf8(c.text)), c.status) << c.text;
  EXPECT_EQ(fromString<RSVPStatus>(QStringLiteral("Accepted")), std::nullopt);
  // Fails as soon as a status is added or removed.
  EXPECT_EQ(allCases<RSVPStatus>().size(), 4);
  EXPECT_FALSE(hasResponded(RSVPStatus::needsAction));
  // A tentative reply counts as an answer, which affects both the summary and the order in merged.
  EXPECT_TRUE(hasResponded(RSVPStatus::tentative));
}

TEST(RSVPRecord, RelayAnswerDefaultsAndStatuses) {
  // The body has no uid or sequence, so the asked uid and 0 must appear, and its extra key must do
  // no harm.
  const RSVPRecord record = RSVPRecord::fromRelayAnswer(json(R"({"extra":1,"invitees":[
        {"email":"Ann@Example.com","name":"Ann","status":"accepted","respondedAt":"2024-05-01T10:30:00+02:00","comment":"ok"},
        {"email":"bob@example.com","status":"Accepted","respondedAt":"2024-05-01T08:30:00.250Z"},
        {"email":"cy@example.com","status":"maybe","name":null}]})"),
                                                        QStringLiteral("olvo-asked"));
  EXPECT_EQ(record.uid, QStringLiteral("olvo-asked"));
  EXPECT_EQ(record.sequence, 0);
  ASSERT_EQ(record.invitees.size(), 3);
  const RSVPEntry& ann = record.invitees.at(0);
  EXPECT_EQ(ann.email, QStringLiteral("Ann@Example.com"));
  EXPECT_EQ(ann.id(), QStringLiteral("ann@example.com"));
  EXPECT_EQ(ann.status, RSVPStatus::accepted);
  // 10:30 at +02:00 is 08:30 UTC. QDateTime compares instants, so the offset it was written with
  // does not matter.
  EXPECT_EQ(ann.respondedAt, QDateTime(QDate(2024, 5, 1), QTime(8, 30), QTimeZone::utc()));
  EXPECT_EQ(ann.comment, QStringLiteral("ok"));
  // The capital letter alone makes this status unknown, and the entry is kept all the same.
  EXPECT_EQ(record.invitees.at(1).status, RSVPStatus::needsAction);
  // Fractions of a second survive the reading.
  EXPECT_EQ(record.invitees.at(1).respondedAt,
            QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0, 250), QTimeZone::utc()));
  EXPECT_EQ(record.invitees.at(2).status, RSVPStatus::needsAction);
  // A null name reads as absent, not as an error.
  EXPECT_EQ(record.invitees.at(2).name, std::nullopt);

  // A uid and a sequence that are present win over the defaults; "x" must not show up. An empty
  // list of invitees is accepted.
  const RSVPRecord given =
      RSVPRecord::fromRelayAnswer(json(R"({"uid":"u1","sequence":3,"invitees":[]})"), "x");
  EXPECT_EQ(given, (RSVPRecord{QStringLiteral("u1"), 3, {}}));
}

// In turn: no invitees, an entry without an address, one without a status, a sequence given as
// text, and a body that is not an object. One bad entry is enough to refuse the whole answer.
TEST(RSVPRecord, RelayAnswerFailsWhole) {
  const char* const bodies[] = {
      R"({"uid":"u"})",
      R"({"invitees":[{"status":"accepted"}]})",
      R"({"invitees":[{"email":"a@b.c"}]})",
      R"({"invitees":[{"email":"a@b.c","status":"accepted"}],"sequence":"2"})",
      R"([])",
  };
  for (const char* body : bodies)
    EXPECT_THROW(RSVPRecord::fromRelayAnswer(json(body), "u"), DecodingError) << body;
}

TEST(RSVPRecord, RelayDatesAreStrictRfc3339) {
  // Each text breaks one demand of the format, among them the time, the zone, the "T", the
  // seconds, the separators and a month within 1 to 12.
  const char* const bad[] = {"2024-05-01",
                             "2024-05-01T10:30:00",
                             "2024-05-01 10:30:00Z",
                             "2024-05-01T10:30Z",
                             "20240501T103000Z",
                             "2024-13-01T10:30:00Z",
                             "yesterday",
                             ""};
  for (const char* text : bad) {
    const QJsonObject answer{
        {"email", "a@b.c"}, {"status", "accepted"}, {"respondedAt", QString::fromUtf8(text)}};
    const QJsonObject ok{{"email", "ok@b.c"}, {"status", "declined"}};
    // The valid entry goes first, so the bad one has index 1 in the expected path, and a good
    // neighbour is seen not to rescue the answer.
    const QJsonObject body{{"invitees", QJsonArray{ok, answer}}};
    // A try block takes the place of EXPECT_THROW because the exception's message and path are
    // checked too. ADD_FAILURE is reached only if nothing was thrown.
    try {
      RSVPRecord::fromRelayAnswer(body, QStringLiteral("u"));
      ADD_FAILURE() << "accepted " << text;
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.message, QStringLiteral("Date ISO8601 invalide : ") + QString::fromUtf8(text));
      EXPECT_EQ(e.path, QStringLiteral("invitees[1].respondedAt"));
    }
  }
}

TEST(RSVPRecord, RegistryJsonRoundTripsAndRefusesUnknownStatus) {
  // This entry fills each optional field and the other one none, so the round trip covers both
  // written and omitted keys.
  RSVPEntry full = entry("Ann@example.com", RSVPStatus::tentative);
  full.name = QStringLiteral("Ann");
  full.respondedAt = QDateTime(QDate(2024, 5, 1), QTime(8, 30), QTimeZone::utc());
  full.comment = QStringLiteral("maybe");
  const RSVPRecord record{
      QStringLiteral("olvo-1"), 7, {full, entry("bob@example.com", RSVPStatus::needsAction)}};
  const QJsonValue coded = toJson(record);
  EXPECT_EQ(coded[QStringLiteral("invitees")][0][QStringLiteral("respondedAt")].toString(),
            QStringLiteral("2024-05-01T08:30:00Z"));
  // An absent optional leaves no key behind, not a null.
  EXPECT_FALSE(coded[QStringLiteral("invitees")][1].toObject().contains(QStringLiteral("name")));
  EXPECT_EQ(fromJson<RSVPRecord>(coded), record);

  // The status that the relay's reader lets through as needsAction is an error in this form.
  EXPECT_THROW(fromJson<RSVPEntry>(json(R"({"email":"a","status":"Accepted"})")), DecodingError);
  EXPECT_THROW(fromJson<RSVPEntry>(json(R"({"email":"a","status":"accepted","respondedAt":"2024-05-01"})")),
               DecodingError);
  // An unknown key is ignored, and a null name equals a missing one.
  EXPECT_EQ(fromJson<RSVPEntry>(json(R"({"email":"a","status":"accepted","name":null,"x":1})")),
            entry("a", RSVPStatus::accepted));
}

TEST(RSVPRecord, SummaryInFrench) {
  // The summary uses the current language, so the test sets it for its own duration.
  const Loc::LanguageScope french(QStringLiteral("fr"));
  const RSVPEntry yes = entry("a@x", RSVPStatus::accepted);
  const RSVPEntry open = entry("b@x", RSVPStatus::needsAction);
  // With a totalInvited of 1 and two invitees, the list's size wins. With no invitees but a
  // totalInvited of 3, the text says that nobody has answered yet, not that nobody was invited.
  const struct {
    QList<RSVPEntry> invitees;
    qint64 totalInvited;
    QString text;
  } cases[] = {
      {{}, 0, QStringLiteral("Aucun invité")},
      {{yes, open}, 5, QStringLiteral("1/5 ont répondu")},
      {{yes, open}, 1, QStringLiteral("1/2 ont répondu")},
      {{open, open}, 2, QStringLiteral("Personne n'a encore répondu")},
      {{}, 3, QStringLiteral("Personne n'a encore répondu")},
  };
  for (const auto& c : cases) EXPECT_EQ((RSVPRecord{"u", 0, c.invitees}.summary(c.totalInvited)), c.text);
}

// The record holds one address twice, so its later answer, declined, wins, and the calendar's
// accepted for a third spelling is ignored. Of the two calendar spellings that differ in their
// first letter, the capital sorts first in code-point order and gives both the spelling and the
// status. Three entries have answered and lead the list by address; the two still open follow,
// also by address.
TEST(RSVPRecord, MergedKeepsTheRecordAndPutsAnswersFirst) {
  const RSVPRecord record{
      "u",
      1,
      {entry("Zed@x.org", RSVPStatus::needsAction), entry("Ann@X.org", RSVPStatus::accepted),
       entry("ann@x.org", RSVPStatus::declined)}};
  const QHash<QString, RSVPStatus> calendar{{"ANN@x.org", RSVPStatus::accepted},
                                            {"carl@x.org", RSVPStatus::needsAction},
                                            {"bea@x.org", RSVPStatus::tentative},
                                            {"Dan@x.org", RSVPStatus::accepted},
                                            {"dan@x.org", RSVPStatus::declined}};
  const QList<RSVPEntry> expected{
      entry("ann@x.org", RSVPStatus::declined), entry("bea@x.org", RSVPStatus::tentative),
      entry("Dan@x.org", RSVPStatus::accepted), entry("carl@x.org", RSVPStatus::needsAction),
      entry("Zed@x.org", RSVPStatus::needsAction)};
  // List equality also checks the order and the spelling each address keeps.
  EXPECT_EQ(record.merged(calendar), expected);
}

}  // namespace

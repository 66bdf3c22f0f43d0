#include "data/invitation_file_answer.h"

#include <gtest/gtest.h>

#include "data/testing/invitation_calendar.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/fake_event_store.h"

namespace {

using Outcome = InvitationFileAnswer::Outcome;

const QSet<QString> kMine{QStringLiteral("moi@perso.fr"), QStringLiteral("moi@orga.example")};

// The file's content lines (unfolded: a line the write changed may be folded
// anew), less the stamps a write renews to say when the copy changed.
std::string linesKept(const QByteArray& text) {
  QStringList kept;
  const QString unfolded = QString::fromUtf8(text).replace(QStringLiteral("\r\n "), QString());
  for (const QString& line : unfolded.split(QStringLiteral("\r\n"))) {
    if (!line.startsWith(QLatin1String("DTSTAMP")) && !line.startsWith(QLatin1String("LAST-MODIFIED")))
      kept.append(line);
  }
  return kept.join(u'\n').toStdString();
}

InvitationFileAnswer::Request known(const StoreEvent& occurrence, InviteRSVP answer) {
  InvitationFileAnswer::Request r;
  r.known = occurrence;
  r.ownAddresses = kMine;
  r.answer = answer;
  return r;
}

TEST(InvitationFileAnswer, WritesTheAnswerOnTheUsersAttendeeOnlyAndKeepsEveryOtherLine) {
  InvitationCalendar calendar;
  const QString file = QStringLiteral("work/kickoff.ics");
  const QByteArray before = calendar.read(file);
  const StoreEvent kickoff = calendar.occurrence(file, at("2025-03-04T09:00:00Z"));
  EXPECT_EQ(InvitationFileAnswer::answer(*calendar.store, known(kickoff, InviteRSVP::accepted)),
            Outcome::answered);

  const QMap<QString, QString> attendees = calendar.partstats(file).value(QString());
  EXPECT_EQ(attendees.value(QStringLiteral("mailto:Moi@Perso.fr")), QStringLiteral("ACCEPTED"));
  EXPECT_EQ(attendees.value(QStringLiteral("mailto:collegue@exemple.fr")), QStringLiteral("NEEDS-ACTION"));
  EXPECT_EQ(attendees.value(QStringLiteral("mailto:chef@exemple.fr")), QStringLiteral("ACCEPTED"));
  QByteArray expected = before;
  expected.replace("PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mailto:Moi@Perso.fr",
                   "PARTSTAT=ACCEPTED;RSVP=TRUE:mailto:Moi@Perso.fr");
  EXPECT_EQ(linesKept(calendar.read(file)), linesKept(expected));

  // The same answer again writes nothing.
  const QByteArray answered = calendar.read(file);
  EXPECT_EQ(InvitationFileAnswer::answer(*calendar.store, known(kickoff, InviteRSVP::accepted)),
            Outcome::answered);
  EXPECT_EQ(calendar.read(file), answered);
}

TEST(InvitationFileAnswer, InASeriesOnlyThatOccurrenceIsAnswered) {
  InvitationCalendar calendar;
  const QString file = QStringLiteral("work/weekly.ics");
  const QByteArray before = calendar.read(file);
  const StoreEvent third = calendar.occurrence(file, at("2025-03-17T14:00:00Z"));
  EXPECT_EQ(InvitationFileAnswer::answer(*calendar.store, known(third, InviteRSVP::declined)),
            Outcome::answered);

  const auto components = calendar.partstats(file);
  ASSERT_EQ(components.keys(), (QStringList{QString(), QStringLiteral("20250317T140000Z")}));
  EXPECT_EQ(components.value(QString()).value(QStringLiteral("mailto:moi@orga.example")),
            QStringLiteral("NEEDS-ACTION"));
  EXPECT_EQ(
      components.value(QStringLiteral("20250317T140000Z")).value(QStringLiteral("mailto:moi@orga.example")),
      QStringLiteral("DECLINED"));
  // The series itself is as it was.
  const QByteArray after = calendar.read(file);
  const qsizetype masterEnd = after.indexOf("END:VEVENT");
  EXPECT_EQ(linesKept(after.left(masterEnd)), linesKept(before.left(before.indexOf("END:VEVENT"))));
  for (const char* week : {"2025-03-10T14:00:00Z", "2025-03-24T14:00:00Z"}) {
    const StoreEvent other = calendar.occurrence(file, at(week));
    EXPECT_EQ(other.attendees.value(1).status, ParticipantStatus::pending) << week;
  }
}

TEST(InvitationFileAnswer, FindsTheOccurrenceByItsUidWithinTwoMinutesOfItsStart) {
  const struct {
    const char* uid;
    const char* start;
    Outcome outcome;
  } cases[] = {
      {"weekly-2025@exemple.fr", "2025-03-10T14:02:00Z", Outcome::answered},
      {"weekly-2025@exemple.fr", "2025-03-10T13:58:00Z", Outcome::answered},
      {"weekly-2025@exemple.fr", "2025-03-10T14:02:30Z", Outcome::notHere},
      {"other@exemple.fr", "2025-03-10T14:00:00Z", Outcome::notHere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + " " + c.start);
    InvitationCalendar calendar;
    InvitationFileAnswer::Request r;
    r.uid = QString::fromLatin1(c.uid);
    r.start = at(c.start);
    r.ownAddresses = kMine;
    r.answer = InviteRSVP::tentative;
    EXPECT_EQ(InvitationFileAnswer::answer(*calendar.store, r), c.outcome);
    const auto components = calendar.partstats(QStringLiteral("work/weekly.ics"));
    EXPECT_EQ(components.size(), c.outcome == Outcome::answered ? 2 : 1);
    if (c.outcome == Outcome::answered) {
      EXPECT_EQ(components.value(QStringLiteral("20250310T140000Z"))
                    .value(QStringLiteral("mailto:moi@orga.example")),
                QStringLiteral("TENTATIVE"));
    }
  }
}

TEST(InvitationFileAnswer, WithoutTheUsersAttendeeOrAWritableCalendarTheFileIsNotForIt) {
  InvitationCalendar calendar;
  calendar.readOnlyShared();
  const struct {
    const char* file;
    const char* start;
    QSet<QString> own;
  } cases[] = {
      {"work/stranger.ics", "2025-03-05T09:00:00Z", kMine},
      {"work/kickoff.ics", "2025-03-04T09:00:00Z", {}},
      {"work/kickoff.ics", "2025-03-04T09:00:00Z", {QStringLiteral("moi@ailleurs.fr")}},
      {"shared/board.ics", "2025-03-06T09:00:00Z", kMine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString file = QString::fromLatin1(c.file);
    const QByteArray before = calendar.read(file);
    const StoreEvent occurrence = calendar.occurrence(file, at(c.start));
    InvitationFileAnswer::Request r = known(occurrence, InviteRSVP::accepted);
    r.ownAddresses = c.own;
    EXPECT_FALSE(InvitationFileAnswer::canAnswer(*calendar.store, occurrence, c.own));
    EXPECT_EQ(InvitationFileAnswer::answer(*calendar.store, r), Outcome::notHere);
    EXPECT_EQ(calendar.read(file), before);
  }
  const StoreEvent kickoff =
      calendar.occurrence(QStringLiteral("work/kickoff.ics"), at("2025-03-04T09:00:00Z"));
  EXPECT_TRUE(InvitationFileAnswer::canAnswer(*calendar.store, kickoff, kMine));
}

TEST(InvitationFileAnswer, ARefusedWriteIsAFailureAndAGoneOccurrenceIsNotForIt) {
  FakeEventStore store;
  store.setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"))});
  StoreEvent e = storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Revue"), "2025-03-04T09:00:00Z",
                            "2025-03-04T10:00:00Z");
  e.attendees = {{QStringLiteral("Moi"), QStringLiteral("mailto:moi@perso.fr")}};
  store.setEvents({e});
  store.failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
  EXPECT_EQ(InvitationFileAnswer::answer(store, known(e, InviteRSVP::accepted)), Outcome::failed);
  EXPECT_EQ(store.allEvents().value(0).attendees.value(0).status, ParticipantStatus::pending);

  StoreEvent gone = e;
  gone.identifier = QStringLiteral("work/gone.ics");
  EXPECT_EQ(InvitationFileAnswer::answer(store, known(gone, InviteRSVP::accepted)), Outcome::notHere);
  EXPECT_EQ(InvitationFileAnswer::answer(store, known(e, InviteRSVP::accepted)), Outcome::answered);
  ASSERT_EQ(store.writes().size(), 2);  // the refused one, then this one
  EXPECT_EQ(store.writes().last().span, EventSpan::thisEvent);
  EXPECT_EQ(store.allEvents().value(0).attendees.value(0).status, ParticipantStatus::accepted);
}

}  // namespace

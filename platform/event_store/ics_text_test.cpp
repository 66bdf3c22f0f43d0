/*
 * Runs texts through parsing, lookup, editing and writing, and compares the result with the exact
 * bytes or values expected. Most tests build a small calendar in memory, so none needs a file or a
 * shared fixture. Damaged and malformed input is checked on two sides: what can still be found in
 * it, and that writing it back changes nothing.
 */
#include "platform/event_store/ics_text.h"

#include <gtest/gtest.h>

namespace {

TEST(IcsText, WritesBackEveryTextItReadsByteForByte) {
  const char* texts[] = {
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:long\r\n  folded\r\n\tagain\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n",
      // Line feeds only, no final line break, blank lines and junk around.
      "junk before\n\nBEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:b\nEND:VEVENT\nEND:VCALENDAR",
      // Ends that do not match, a component left open, a stray END.
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nBEGIN:VALARM\r\nEND:VEVENT\r\nEND:X-NEVER-OPENED\r\nBEGIN:"
      "VTODO\r\n",
      "",
      "\r\n",
      " continuation first\r\nBEGIN:VCALENDAR\r\n",
  };
  // The texts hold no NUL, so building each one from a plain C string takes it whole.
  for (const char* raw : texts) {
    const QByteArray text(raw);
    EXPECT_EQ(IcsText::parse(text).serialize(), text) << raw;
  }
  // A NUL byte: the lines it damages are kept as they were and written back.
  static const char nul[] = "BEGIN:VCALENDAR\r\nUID:x\r\nSUMMARY:a\0b\r\nEND:VCALENDAR\r\n";
  // The length is given because a C string would stop at the NUL in the middle; minus 1 leaves out
  // the terminator the compiler adds.
  const QByteArray withNul(nul, sizeof nul - 1);
  IcsText::Notes notes;
  const IcsText doc = IcsText::parse(withNul, &notes);
  EXPECT_EQ(doc.serialize(), withNul);
  EXPECT_FALSE(notes.refused);
  EXPECT_TRUE(notes.warning.contains(QLatin1String("NUL")));
  // The NUL sits in a line of the calendar itself, so a nameless run starts there. It stops before
  // END:VCALENDAR, which can then still close the calendar.
  EXPECT_TRUE(doc.calendars().first()->end);
}

// A NUL byte takes out the item it sits in, never what follows it: reading
// goes on at the next component of the calendar.
TEST(IcsText, ANulByteDamagesOnlyTheItemItSitsIn) {
  const QByteArray nul(1, '\0');
  // `inside` comes after the UID line, so a damaged event still has a readable UID. Its absence
  // from the results comes from the damage and not from a missing UID.
  const auto event = [](const QByteArray& uid, const QByteArray& inside = {}) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + inside + "END:VEVENT\r\n";
  };
  // The NUL is in the alarm, one level below the event that has to be left out.
  const QByteArray alarm = "BEGIN:VALARM\r\nTRIGGER:-PT5M\r\nDESCRIPTION:r" + nul + "\r\nEND:VALARM\r\n";
  const QByteArray zone = "BEGIN:VTIMEZONE\r\nTZID:Z\r\nEND:VTIMEZONE\r\n";
  // Each case lists the UIDs that items() should still find, in file order. With a NUL in a BEGIN
  // line, no event is opened: that line, the UID and the END form a nameless run up to the next
  // BEGIN:VEVENT.
  const struct {
    const char* what;
    QByteArray body;  // inside one VCALENDAR
    QStringList events;
  } cases[] = {
      {"in a property", event("a", "SUMMARY:x" + nul + "y\r\n") + event("b"), {"b"}},
      {"in an alarm: the whole event", event("a", alarm) + event("b"), {"b"}},
      {"in its END line", "BEGIN:VEVENT\r\nUID:a\r\nEND:VEV" + nul + "ENT\r\n" + event("b"), {"b"}},
      {"in a BEGIN line", "BEGIN:VEV" + nul + "ENT\r\nUID:a\r\nEND:VEVENT\r\n" + event("b"), {"b"}},
      {"in the calendar's own lines", "X-NAME:" + nul + "\r\n" + event("a") + event("b"), {"a", "b"}},
      {"in an event cut short, before a zone",
       "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:" + nul + "\r\nBEGIN:VALARM\r\n" + zone + event("b"),
       {"b"}},
      {"after the last event", event("a") + event("b", "DESCRIPTION:" + nul + "\r\n"), {"a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + c.body + "END:VCALENDAR\r\n";
    IcsText::Notes notes;
    const IcsText doc = IcsText::parse(text, &notes);
    QStringList uids;
    for (const IcsText::Component* e : doc.items("VEVENT")) uids.append(e->uid());
    EXPECT_EQ(uids, c.events);
    EXPECT_EQ(doc.calendars().size(), 1);
    EXPECT_TRUE(doc.calendars().first()->end);
    EXPECT_EQ(doc.serialize(), text);
    EXPECT_TRUE(notes.warning.contains(QLatin1String("NUL")));
    // A damaged part counts as content, so a file that holds one does not pass for empty.
    EXPECT_FALSE(doc.holdsNothing());
  }
}

TEST(IcsText, FindsComponentsByKindAndUidInEveryCalendar) {
  // The last event has no END of its own: END:VCALENDAR closes the calendar and leaves the event
  // without an end. The first UID is written with an escaped comma and looked up below without the
  // backslash.
  const QByteArray text =
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\\,b\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:c\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:open\r\nEND:"
      "VCALENDAR\r\n";
  const IcsText doc = IcsText::parse(text);
  EXPECT_EQ(doc.calendars().size(), 2);
  EXPECT_EQ(doc.items("VEVENT").size(), 2);  // the one left open is not an item
  ASSERT_EQ(doc.items("VEVENT", QStringLiteral("a,b")).size(), 1);
  EXPECT_EQ(doc.parentOf(doc.items("VEVENT", QStringLiteral("c")).first()), doc.calendars().at(1));
  EXPECT_EQ(doc.countOfItems(), 2);
}

TEST(IcsText, ChangedAndNewLinesAreFoldedAt75OctetsWithTheFilesLineEnding) {
  // Line feeds only, so a single CR in the output would show that a new line took another ending
  // than the file's.
  IcsText doc = IcsText::parse(
      "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:a\nSUMMARY:old\nBEGIN:VALARM\nEND:VALARM\n"
      "END:VEVENT\nEND:VCALENDAR\n");
  IcsText::Component* event = doc.items("VEVENT").first();
  // 100 "é" (two octets each): no fold may cut one in half.
  event->set(IcsProperty::make("SUMMARY", IcsValue::escapeText(QString(100, QChar(0xE9)))));
  event->add(IcsProperty::make("LOCATION", "here"));
  const QByteArray out = doc.serialize();
  EXPECT_FALSE(out.contains('\r'));
  // The SUMMARY line has 8 + 200 octets. Octet 75 is the second half of an "é", so the first cut
  // moves back to 74; the next line has a space and 74 octets, the last a space and 60.
  for (const QByteArray& line : out.split('\n')) {
    EXPECT_LE(line.size(), 75);
    // Decoding puts a replacement character where a sequence was cut, so the octets would no
    // longer match after the round trip.
    EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << "a line cut inside a character";
  }
  // The new line goes after the last property, before the alarm.
  EXPECT_LT(out.indexOf("LOCATION:here"), out.indexOf("BEGIN:VALARM"));
  EXPECT_EQ(IcsText::parse(out).items("VEVENT").first()->property("SUMMARY")->value,
            IcsValue::escapeText(QString(100, QChar(0xE9))));
}

TEST(IcsText, ParametersKeepTheirQuotesAndListsWhileOthersChange) {
  // The semicolon in the quoted CN must not start a parameter, nor the colons in the quoted
  // addresses start the value.
  auto p = IcsProperty::parse(
      "ATTENDEE;DELEGATED-TO=\"mailto:c@example.com\",\"mailto:d@example.com\";CN=\"Doe; "
      "Jane\":mailto:e@example.com");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "ATTENDEE");
  EXPECT_EQ(p->value, "mailto:e@example.com");
  EXPECT_EQ(p->parameters.at(0).values(),
            (QList<QByteArray>{"mailto:c@example.com", "mailto:d@example.com"}));
  EXPECT_EQ(p->parameter("CN"), QByteArray("Doe; Jane"));
  p->setParameter("PARTSTAT", QStringLiteral("ACCEPTED"));
  p->setParameter("CN", QStringLiteral("Doe; Jane"));  // unchanged: written as it was
  EXPECT_EQ(p->text(),
            "ATTENDEE;DELEGATED-TO=\"mailto:c@example.com\",\"mailto:d@example.com\";"
            "CN=\"Doe; Jane\";PARTSTAT=ACCEPTED:mailto:e@example.com");
  // Stored with "^'" and "^n" in place of the quotes and the line break, which parameter() turns
  // back.
  p->setParameter("CN", QStringLiteral("Say \"hi\"\nthere"));
  EXPECT_EQ(p->parameter("CN"), QByteArray("Say \"hi\"\nthere"));
  EXPECT_FALSE(IcsProperty::parse("NO-VALUE;X=1"));
  EXPECT_EQ(IcsValue::unescapeText(IcsValue::escapeText(QStringLiteral("a;b,c\\d\ne"))),
            QStringLiteral("a;b,c\\d\ne"));
}

// A zone's name with colons, unquoted (as some mail programs write it), is
// read whole, as the calendar reader reads it; quoted, it is as written.
TEST(IcsText, AZoneNameWithColonsRunsToTheValue) {
  // The unquoted names have a colon before the one that starts the value, so stopping at the first
  // would cut the zone short. In the VALUE=DATE-TIME case the name ends at a semicolon instead.
  const struct {
    const char* line;
    const char* tzid;
    const char* value;
  } cases[] = {
      {"DTSTART;TZID=Europe/Paris:20250324T140000", "Europe/Paris", "20250324T140000"},
      {"DTSTART;TZID=(UTC+01:00) Amsterdam, Berlin:20250324T140000", "(UTC+01:00) Amsterdam, Berlin",
       "20250324T140000"},
      {"EXDATE;TZID=A:B:C:20250331T140000,20250407T140000", "A:B:C", "20250331T140000,20250407T140000"},
      {"DTSTART;TZID=A:B;VALUE=DATE-TIME:20250324T140000", "A:B", "20250324T140000"},
      {"DTSTART;TZID=\"A:B\":20250324T140000", "A:B", "20250324T140000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto p = IcsProperty::parse(c.line);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parameter("TZID"), QByteArray(c.tzid));
    EXPECT_EQ(p->value, QByteArray(c.value));
    // Writing the parsed line gives back the same text, unquoted names included.
    EXPECT_EQ(p->text(), QByteArray(c.line));
  }
}

TEST(IcsText, RefusesTextsOverTheLimits) {
  // Shared by all the calls below, which works because parse() clears it each time.
  IcsText::Notes notes;
  IcsText::parse(QByteArray(IcsText::kLargestFile + 1, 'x'), &notes);
  EXPECT_TRUE(notes.refused);
  IcsText::parse("X:" + QByteArray(IcsText::kLongestPhysicalLine, 'x') + "\r\n", &notes);
  EXPECT_TRUE(notes.refused);
  QByteArray folded = "X:";
  // Each physical line stays far below its own limit, and the whole text, about 1.09 million
  // octets, below the file limit. Unfolded, 14981 pieces of 70 make 1048670 octets, just over the
  // 1048576 allowed for a content line.
  for (int i = 0; i < IcsText::kLongestContentLine / 70 + 2; ++i) folded += QByteArray(70, 'y') + "\r\n ";
  IcsText::parse(folded + "z\r\n", &notes);
  EXPECT_TRUE(notes.refused);
  QByteArray parameters = "X";
  // The <= gives 257 parameters, one more than allowed.
  for (int i = 0; i <= IcsText::kMostParameters; ++i) parameters += ";P=1";
  IcsText::parse(parameters + ":v\r\n", &notes);
  EXPECT_TRUE(notes.refused);
  // A short line with semicolons inside quotes is read, and the refusal left by the call before is
  // gone from the notes.
  IcsText::parse("X;P=\";;;\":v\r\n", &notes);
  EXPECT_FALSE(notes.refused);
}

}  // namespace

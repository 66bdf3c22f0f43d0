/*
 * Runs IcsWriter::moveRuleDays over a table of rules and start moves and compares the resulting
 * RRULE text byte for byte. Each case builds a fresh VEVENT in memory, so no .ics file or time
 * zone plays a part. Comparing bytes also pins the order of a rule's parts and of the values in a
 * list.
 */
#include "platform/event_store/ics_writer.h"

#include <gtest/gtest.h>

namespace {

// The days a rule repeats on, after its series' start moved from one day to
// another: what names the start's day follows it, in the form it was
// written; what cannot say the moved days stays as written.
TEST(IcsWriter, TheDaysOfARuleFollowTheStartsDay) {
  // Numbered weekdays depend on the real calendar: 1 February 2027 is a Monday and 9 February that
  // month's second Tuesday, so 1MO becomes 2TU.
  const struct {
    const char* name;
    const char* rule;
    QDate from;
    QDate to;
    // The whole value expected afterwards; it repeats `rule` where nothing may change, as for
    // BYMONTHDAY=1,31 moved from 31 January to 1 February.
    const char* moved;
  } cases[] = {
      {"a weekday", "FREQ=WEEKLY;BYDAY=MO", QDate(2027, 1, 4), QDate(2027, 1, 5), "FREQ=WEEKLY;BYDAY=TU"},
      {"weekdays over the week's end", "FREQ=WEEKLY;BYDAY=FR,SA", QDate(2027, 1, 8), QDate(2027, 1, 10),
       "FREQ=WEEKLY;BYDAY=SU,MO"},
      {"the first Monday", "FREQ=MONTHLY;BYDAY=1MO", QDate(2027, 1, 4), QDate(2027, 1, 5),
       "FREQ=MONTHLY;BYDAY=1TU"},
      {"the first Monday, onto the second Tuesday", "FREQ=MONTHLY;BYDAY=1MO", QDate(2027, 2, 1),
       QDate(2027, 2, 9), "FREQ=MONTHLY;BYDAY=2TU"},
      {"the last Friday", "FREQ=MONTHLY;BYDAY=-1FR", QDate(2027, 1, 29), QDate(2027, 1, 28),
       "FREQ=MONTHLY;BYDAY=-1TH"},
      {"a Monday of the year", "FREQ=YEARLY;BYDAY=2MO", QDate(2027, 1, 11), QDate(2027, 1, 19),
       "FREQ=YEARLY;BYDAY=3TU"},
      {"the last day of the month", "FREQ=MONTHLY;BYMONTHDAY=-1", QDate(2027, 1, 31), QDate(2027, 1, 30),
       "FREQ=MONTHLY;BYMONTHDAY=-2"},
      {"two days of the month", "FREQ=MONTHLY;BYMONTHDAY=1,15", QDate(2027, 1, 15), QDate(2027, 1, 16),
       "FREQ=MONTHLY;BYMONTHDAY=2,16"},
      {"a day of the month into the next", "FREQ=MONTHLY;BYMONTHDAY=1,31", QDate(2027, 1, 31),
       QDate(2027, 2, 1), "FREQ=MONTHLY;BYMONTHDAY=1,31"},
      {"a month over the year's end", "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=31", QDate(2026, 12, 31),
       QDate(2027, 1, 1), "FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=1"},
      {"a day of the year", "FREQ=YEARLY;BYYEARDAY=32", QDate(2027, 2, 1), QDate(2027, 2, 3),
       "FREQ=YEARLY;BYYEARDAY=34"},
      {"a rule that does not name the start's day", "FREQ=WEEKLY;BYDAY=TU,TH", QDate(2027, 1, 4),
       QDate(2027, 1, 5), "FREQ=WEEKLY;BYDAY=TU,TH"},
      {"a rule on its start alone", "FREQ=MONTHLY;INTERVAL=2;COUNT=4", QDate(2027, 1, 4), QDate(2027, 1, 9),
       "FREQ=MONTHLY;INTERVAL=2;COUNT=4"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    auto event = IcsText::Component::make("VEVENT");
    event->add(IcsProperty::make("RRULE", t.rule));
    event->add(IcsProperty::make("RRULE", "FREQ=DAILY;BYDAY=MO"));  // only the first rule is the series'
    IcsWriter::moveRuleDays(event.get(), t.from, t.to);
    const QList<IcsProperty> rules = event->properties("RRULE");
    // Fatal on a wrong count, because the at() calls below need both lines to exist.
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules.at(0).value, QByteArray(t.moved));
    // In the cases that move a Monday start to a Tuesday, a change that reached this second rule
    // would show here as BYDAY=TU.
    EXPECT_EQ(rules.at(1).value, QByteArray("FREQ=DAILY;BYDAY=MO"));
  }
}

}  // namespace

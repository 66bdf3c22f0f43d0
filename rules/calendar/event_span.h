#pragma once
// Which occurrences of a repeating event a change or a removal reaches.
// The raw values are those the calendar layer has always used: 0 and 1.

enum class EventSpan : int {
  thisEvent = 0,     // the occurrence alone
  futureEvents = 1,  // the occurrence and every later one of its series
};

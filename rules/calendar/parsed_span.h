#pragma once
// A highlighted word of a quick-add sentence, and the colour family the input
// field paints it with.

#include <QtGlobal>

#include "rules/core/enum_coding.h"

// One colour per family; dates and times share `temporal`.
enum class SpanColorRole {
  temporal,
  duration,
  location,
  person,
  reminder,
  recurrence,
  calendar,
  meeting,
  note
};

template <>
struct EnumTable<SpanColorRole> {
  static constexpr EnumCase<SpanColorRole> cases[] = {
      {SpanColorRole::temporal, "temporal"}, {SpanColorRole::duration, "duration"},
      {SpanColorRole::location, "location"}, {SpanColorRole::person, "person"},
      {SpanColorRole::reminder, "reminder"}, {SpanColorRole::recurrence, "recurrence"},
      {SpanColorRole::calendar, "calendar"}, {SpanColorRole::meeting, "meeting"},
      {SpanColorRole::note, "note"}};
};

// `location` and `length` count UTF-16 code units from the start of the whole
// typed text, so they index the QString directly (an emoji counts two).
struct ParsedSpan {
  enum class Kind { date, time, duration, location, person, reminder, recurrence, calendar, meeting, note };

  qsizetype location = 0;
  qsizetype length = 0;
  Kind kind = Kind::date;

  bool operator==(const ParsedSpan&) const = default;
};

template <>
struct EnumTable<ParsedSpan::Kind> {
  static constexpr EnumCase<ParsedSpan::Kind> cases[] = {{ParsedSpan::Kind::date, "date"},
                                                         {ParsedSpan::Kind::time, "time"},
                                                         {ParsedSpan::Kind::duration, "duration"},
                                                         {ParsedSpan::Kind::location, "location"},
                                                         {ParsedSpan::Kind::person, "person"},
                                                         {ParsedSpan::Kind::reminder, "reminder"},
                                                         {ParsedSpan::Kind::recurrence, "recurrence"},
                                                         {ParsedSpan::Kind::calendar, "calendar"},
                                                         {ParsedSpan::Kind::meeting, "meeting"},
                                                         {ParsedSpan::Kind::note, "note"}};
};

SpanColorRole colorRole(ParsedSpan::Kind kind);

inline size_t qHash(SpanColorRole role, size_t seed = 0) noexcept { return ::qHash(int(role), seed); }
inline size_t qHash(ParsedSpan::Kind kind, size_t seed = 0) noexcept { return ::qHash(int(kind), seed); }

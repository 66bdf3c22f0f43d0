#include "rules/calendar/parsed_span.h"

SpanColorRole colorRole(ParsedSpan::Kind kind) {
  static constexpr SpanColorRole roles[] = {
      SpanColorRole::temporal, SpanColorRole::temporal, SpanColorRole::duration,   SpanColorRole::location,
      SpanColorRole::person,   SpanColorRole::reminder, SpanColorRole::recurrence, SpanColorRole::calendar,
      SpanColorRole::meeting,  SpanColorRole::note};
  return roles[static_cast<int>(kind)];
}

#pragma once
// An invitee's answer to an invitation.

#include <QString>

#include "rules/core/enum_coding.h"

enum class RSVPStatus { accepted, declined, tentative, needsAction };

template <>
struct EnumTable<RSVPStatus> {
  static constexpr EnumCase<RSVPStatus> cases[] = {{RSVPStatus::accepted, "accepted"},
                                                   {RSVPStatus::declined, "declined"},
                                                   {RSVPStatus::tentative, "tentative"},
                                                   {RSVPStatus::needsAction, "needsAction"}};
};

// From an iCalendar PARTSTAT in any letter case; NEEDS-ACTION, DELEGATED and
// anything unknown read as needsAction.
RSVPStatus rsvpStatusFromPartstat(const QString& partstat);

inline bool hasResponded(RSVPStatus status) { return status != RSVPStatus::needsAction; }

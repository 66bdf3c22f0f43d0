#pragma once
// The card's list of the people this app invited to the quest's event: a
// header with the count of answers and, when the host can refetch them, a
// refresh arrow that spins while the refetch runs; then one row per person
// with the badge of the answer.

#include <QList>
#include <QWidget>

#include "rules/calendar/rsvp_entry.h"

class AnimationTick;
class RSVPRefresh;

class AppInviteesSection : public QWidget {
  Q_OBJECT

 public:
  // The refresh and the tick (none: the arrow does not turn) must outlive
  // the section.
  AppInviteesSection(const QList<RSVPEntry>& entries, RSVPRefresh& refresh, AnimationTick* tick,
                     QWidget* parent = nullptr);
};

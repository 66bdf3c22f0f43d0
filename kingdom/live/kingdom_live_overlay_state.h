#pragma once
// What the live overlay remembers between two paintings while it plays map
// signals as walking characters: the signals taken in, waiting and playing,
// the busy characters, where characters stand away from home, the routes
// they walk, their speech bubbles and the lines of the meeting bubble. The
// playback writes it, the overlay's layers read it; it lives as long as the
// kingdom screen and nothing stores it, so a new screen starts empty.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <utility>

#include "kingdom/actors/kingdom_map_actor_route.h"
#include "kingdom/actors/kingdom_map_actor_speech.h"
#include "kingdom/actors/kingdom_map_signal.h"
#include "kingdom/core/kingdom_realm_id.h"

class KingdomLiveOverlayState : public QObject {
  Q_OBJECT

 public:
  struct Values {
    QSet<QString> seenSignalIDs;           // only grows: a seen signal is never queued again
    QList<KingdomMapSignal> pendingSignals;  // in play order
    QSet<QString> activeSignalIDs;         // walking now
    QSet<QString> activeActorIDs;          // characters busy now
    QHash<QString, KingdomRealmID> actorRealms;  // where a character stands since its last walk
    QHash<QString, KingdomMapActorRoute> actorRoutes;
    QHash<QString, KingdomMapActorSpeech> actorSpeeches;
    QHash<QString, QString> calendarMeetingBubbles;  // by signal id, the meeting's line

    bool operator==(const Values&) const = default;
  };

  using QObject::QObject;

  const Values& values() const { return values_; }

  // Every write goes through here, so the layers repaint after each one.
  template <typename Change>
  void update(Change&& change) {
    std::forward<Change>(change)(values_);
    emit changed();
  }

 signals:
  void changed();

 private:
  Values values_;
};

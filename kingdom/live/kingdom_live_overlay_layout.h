#pragma once
// Where the live overlay draws what: the characters drawn one by one and the
// piles of idle characters, the bubbles, the bell, the pulses and the rail,
// in the coordinates of an overlay of a given size over the kingdom map.
// Recomputed at every painting from the live map model and the playback
// state; nothing here keeps state.

#include <QCollator>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/live/kingdom_live_event.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_person.h"
#include "kingdom/live/kingdom_live_pulse.h"
#include "rules/kingdom/quest_offers.h"

namespace KingdomLiveOverlayLayout {

// Idle characters of one realm drawn one by one before the others pile up.
inline constexpr int kPileThreshold = 4;
// Map points of the bubbles, the bell and a pulse end without position.
inline constexpr QPointF kFamilyAnnouncementPoint{502, 546};
inline constexpr QPointF kCalendarAnnouncementPoint{464, 338};
inline constexpr QPointF kCalendarMeetingPoint{456, 164};
inline constexpr QPointF kReminderBadgePoint{920, 706};
inline constexpr QPointF kUnplacedAssigneePoint{1137, 546};
inline constexpr int kMeetingBubbleLines = 3;

struct ActorPile {
  KingdomRealmID realm = KingdomRealmID::family;
  QList<KingdomMapActor> actors;  // in display order

  bool operator==(const ActorPile&) const = default;
};

struct ActorLayout {
  QList<KingdomMapActor> actors;  // drawn one by one
  QList<ActorPile> piles;         // by realm name: deadlines, factions, family, …

  bool operator==(const ActorLayout&) const = default;
};

// A map point in the overlay; the origin while the overlay has no area.
QPointF point(QPointF mapPoint, QSizeF size);
// The map point where a realm's pile stands.
QPointF pilePoint(KingdomRealmID realm);
// The rail's centre, near the bottom-right corner, whatever the map.
QPointF railCenter(QSizeF size);

// Walking characters, the player's and those carrying offers are drawn one
// by one. The idle ones stand in the realm of their last walk, else at
// home; per realm, the busiest first (then by name, as `collator` orders
// them), the first four drawn and the rest piled.
ActorLayout actorLayout(const QList<KingdomMapActor>& actors,
                        const QHash<QString, QList<QuestOffers::Offer>>& questOffersByActorID,
                        const KingdomLiveOverlayState::Values& state, const QCollator& collator);

// The first three distinct non-blank meeting lines in scalar order, one a
// line; none without any.
std::optional<QString> calendarMeetingBubbleText(const QHash<QString, QString>& bubbles);

// Clicking a character that stands for a known Linear person opens that
// person's forge; any other character has no action (an empty function).
std::function<void()> action(const KingdomMapActor& actor, const QList<KingdomLivePerson>& people,
                             std::function<void(const KingdomLivePerson&)> onOpenTicketForge);

// A pulse's two ends in the overlay: the assignees' positions, or the
// unplaced point for one without a position.
std::pair<QPointF, QPointF> pulseEnds(const KingdomLivePulse& pulse,
                                      const QHash<QString, QPointF>& assigneePositions,
                                      QSizeF size);

// The player's character, who plays the expeditions: "me", else the first
// current user's character, else none.
std::optional<KingdomMapActor> expeditionTovik(const QList<KingdomMapActor>& actors);

// How many reminders were completed among the events.
int reminderCompletions(const QList<KingdomLiveEvent>& events);

}  // namespace KingdomLiveOverlayLayout

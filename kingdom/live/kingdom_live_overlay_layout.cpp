/*
 * Turns map data and playback state into positions, groups and texts, through functions that share
 * no data and need no order of calls. Two kinds of point pass through them: pilePoint returns a
 * map point, which point still has to project, while railCenter and pulseEnds return overlay
 * coordinates that must not be projected again. Characters and meeting lines are sorted here, so
 * hash order never decides what is drawn.
 */
#include "kingdom/live/kingdom_live_overlay_layout.h"

#include <QMap>
#include <algorithm>

#include "app/ui/kingdom_map_projection.h"
#include "rules/core/enum_coding.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_live_layout.h"

namespace KingdomLiveOverlayLayout {

QPointF point(QPointF mapPoint, QSizeF size) {
  return KingdomMapProjection(size).pointOrOrigin(mapPoint);
}

QPointF pilePoint(KingdomRealmID realm) { return KingdomLiveLayout::realmPoint(realm, kPileThreshold); }

QPointF railCenter(QSizeF size) { return QPointF(size.width() - 130, size.height() - 42); }

ActorLayout actorLayout(const QList<KingdomMapActor>& actors,
                        const QHash<QString, QList<QuestOffers::Offer>>& questOffersByActorID,
                        const KingdomLiveOverlayState::Values& state, const QCollator& collator) {
  ActorLayout layout;
  // By the realm's name, so idle characters and piles come in one fixed order.
  QMap<QString, std::pair<KingdomRealmID, QList<KingdomMapActor>>> idle;
  for (const KingdomMapActor& actor : actors) {
    // An entry with an empty offer list counts as no offers, so such a character can still be
    // piled. Those taken here use up none of their realm's four places.
    if (state.actorRoutes.contains(actor.id) || actor.isCurrentUser ||
        !questOffersByActorID.value(actor.id).isEmpty()) {
      layout.actors.append(actor);
      continue;
    }
    const KingdomRealmID realm = state.actorRealms.value(actor.id, actor.homeRealm);
    auto& entry = idle[toString(realm)];
    entry.first = realm;
    entry.second.append(actor);
  }
  for (auto& [realm, standing] : idle) {
    std::stable_sort(standing.begin(), standing.end(),
                     [&](const KingdomMapActor& a, const KingdomMapActor& b) {
                       const qint64 ta = a.totalActivityCount();
                       const qint64 tb = b.totalActivityCount();
                       if (ta != tb) return ta > tb;
                       return collator.compare(a.displayName, b.displayName) < 0;
                     });
    // With six idle characters in a realm, four are drawn and two piled; with four or fewer,
    // nothing is left over and no pile is made.
    const qsizetype shown = std::min<qsizetype>(standing.size(), kPileThreshold);
    layout.actors.append(standing.first(shown));
    if (standing.size() > shown) layout.piles.append(ActorPile{realm, standing.sliced(shown)});
  }
  return layout;
}

std::optional<QString> calendarMeetingBubbleText(const QHash<QString, QString>& bubbles) {
  QStringList texts;
  for (const QString& text : bubbles) {
    // Trimming only decides blankness. The text is kept as written, so the same words with other
    // outer spaces count as a second line.
    if (!text.trimmed().isEmpty() && !texts.contains(text)) texts.append(text);
  }
  if (texts.isEmpty()) return std::nullopt;
  // Sorted before the cut, because otherwise the arbitrary hash order would choose which three
  // lines show.
  std::sort(texts.begin(), texts.end(), Text::scalarLess);
  return texts.first(std::min<qsizetype>(texts.size(), kMeetingBubbleLines)).join(u'\n');
}

// The function returned holds its own copy of the person and the callback, so it doesn't depend on
// the list afterwards. The callback is moved at most once, as that branch returns.
std::function<void()> action(const KingdomMapActor& actor, const QList<KingdomLivePerson>& people,
                             std::function<void(const KingdomLivePerson&)> onOpenTicketForge) {
  if (!actor.linearPersonID) return {};
  for (const KingdomLivePerson& person : people) {
    if (person.id == *actor.linearPersonID)
      return [person, open = std::move(onOpenTicketForge)] { open(person); };
  }
  return {};
}

std::pair<QPointF, QPointF> pulseEnds(const KingdomLivePulse& pulse,
                                      const QHash<QString, QPointF>& assigneePositions,
                                      QSizeF size) {
  // A missing id and an id without a position both end at the unplaced point, which is projected
  // like any other map point.
  const auto end = [&](const std::optional<QString>& id) {
    return point(id ? assigneePositions.value(*id, kUnplacedAssigneePoint) : kUnplacedAssigneePoint,
                 size);
  };
  return {end(pulse.fromAssigneeID), end(pulse.toAssigneeID)};
}

int reminderCompletions(const QList<KingdomLiveEvent>& events) {
  return int(std::count_if(events.begin(), events.end(), [](const KingdomLiveEvent& event) {
    return event.kind == KingdomLiveEventKind::reminderCompleted;
  }));
}

std::optional<KingdomMapActor> expeditionTovik(const QList<KingdomMapActor>& actors) {
  // Two passes, so that "me" wins even when another current user's character comes earlier in the
  // list.
  for (const KingdomMapActor& actor : actors) {
    if (actor.id == QLatin1String("me")) return actor;
  }
  for (const KingdomMapActor& actor : actors) {
    if (actor.isCurrentUser) return actor;
  }
  return std::nullopt;
}

}  // namespace KingdomLiveOverlayLayout

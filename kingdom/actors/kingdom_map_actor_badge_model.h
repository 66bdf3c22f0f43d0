#pragma once
// The figure of one map actor, as values: its sprite frame (the user riding
// the equipped mount), at most three activity pills, whether the quest glyph
// shows and whether an offer is still new, the tooltip, the hover card's
// title and lines, and which bubble shows over it. Also its four pieces of
// state (hovered, glyph raised, offers open, offers seen here) and the rules
// of opening the offers, accepting one and closing the actor's own speech.
//
// No name is drawn: the name is in the tooltip, the accessible name and the
// hover card.

#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/ui/color_pair.h"
#include "app/ui/pixel_sprite_walk_direction.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/actors/kingdom_map_actor_speech.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/kingdom/quest_offers.h"

struct KingdomMapActorBadgeModel {
  static constexpr QSizeF kFrame{58, 58};
  static constexpr int kMaxPills = 3;
  static constexpr const char* kFallbackEmoji = "🧙";

  KingdomMapActor actor;
  PixelSpriteWalkDirection direction = PixelSpriteWalkDirection::down;
  bool walking = false;
  std::optional<KingdomCosmetics::Item> mount;  // drawn for the user only
  std::optional<KingdomMapActorSpeech> speech;
  bool actorSpeechEnabled = true;
  QList<QuestOffers::Offer> questOffers;
  bool hasAction = false;

  // View state, kept as long as the badge.
  bool hovering = false;
  bool bob = false;
  bool showOffers = false;
  QSet<QString> locallySeenOfferIDs;

  struct SpriteFrame {
    QSizeF size;
    double spriteSize = 0;          // the actor's sprite; the rider's when mounted
    std::optional<double> ringRadius;  // the user's amber ring
    bool mounted = false;           // the mount 56 big, 6 lower; the rider 30 big, 9 higher
  };
  SpriteFrame spriteFrame() const;
  bool isMounted() const { return actor.isCurrentUser && mount.has_value(); }
  // The first three activities, in the actor's order.
  QList<KingdomMapActivity> pills() const;
  bool showsQuestGlyph() const { return !questOffers.isEmpty(); }
  // An offer not yet seen here is still new.
  bool hasNewOffers() const;
  // The glyph's lift: 16 points, 22 once raised.
  double glyphLift() const { return bob ? 22 : 16; }

  // The name, then " · " and each activity's label and count.
  QString helpText() const;
  QString accessibilityID() const { return QStringLiteral("kingdom-actor-") + actor.id; }
  // The name, and for the user the name with " · moi".
  QString hoverTitle() const;
  // "Label: count" per activity, else "Présent sur la carte".
  QStringList hoverLines() const;
  ColorPair hoverTint() const;

  enum class Overlay { none, hoverCard, liveSpeech, ownSpeech };
  // The first that applies: the hover card, the live speech, the actor's own.
  Overlay overlay() const;
  // The bubble's text, tint and identity (a new identity starts a fresh bubble).
  struct Bubble {
    QString text;
    ColorPair tint;
    QString identity;
    bool operator==(const Bubble&) const = default;
  };
  std::optional<Bubble> bubble() const;

  enum class Click { toggleOffers, action, nothing };
  Click click() const;

  // Opens or closes the offers; opening while an offer is new marks every
  // offer seen here and returns all their ids, in order, to report.
  QStringList setShowOffers(bool show);
  // The offer accepted: seen here, and the offers close.
  void accept(const QuestOffers::Offer& offer);
  // What closing the actor's own bubble reports: its speech id, else its text.
  QString ownSpeechSeenID() const;
  // The offers as the panel shows them: those seen here no longer new.
  QList<QuestOffers::Offer> presentedOffers() const;
};

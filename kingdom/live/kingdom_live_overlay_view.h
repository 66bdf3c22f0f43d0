#pragma once
// The live layer over the kingdom map, back to front: the household and
// calendar announcements and the meeting bubble, every character on its own
// marker, the piles of crowded realms, the reminder bell, the hand-over
// pulses and the event rail; while an expedition exists, its panel over
// everything: the run under way, then its result, whose return ends it. It
// only draws: the playback writes the state it reads, and the map forwards
// the overlay's hooks to the playback.
//
// The characters and the piles are painted on the overlay's own canvas, in
// their stacking order; their widgets stand where they are drawn, stacked
// the same way, and only take the hover and the clicks. Tab reaches what
// takes a click, after the map's own things: the expedition's panel, the
// characters and the piles in the layout's order, the bubbles, the rail.

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "kingdom/live/kingdom_live_map_model.h"
#include "kingdom/live/kingdom_live_overlay_layout.h"
#include "rules/kingdom/expedition_state.h"
#include "rules/kingdom/kingdom_cosmetics.h"

class AnimationTick;
class Clock;
class KingdomActorPileView;
class KingdomGiverAliasStore;
class KingdomLiveEventRail;
class KingdomLiveOverlayState;
class KingdomLivePulseView;
class KingdomLiveReminderBadge;
class KingdomMapActorBadge;
class KingdomMapActorWalkingMarker;
class KingdomMapActorWalkingMarkerView;
class KingdomTaskSpeechBubble;
class OverlayHost;
class Scheduler;

class KingdomLiveOverlayView : public QWidget {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void(const QuestOffers::Offer&)> onAcceptOffer;
    std::function<void(const QStringList& ids)> onQuestOffersSeen;
    std::function<void(const KingdomLivePerson&)> onOpenTicketForge;
    std::function<void(const QString& ticketID)> onOpenTicket;
    std::function<void()> onClearEvents;
    std::function<void(const QString& id)> onSpeechSeen;
    // A pile's "Voir l'annuaire": the host opens the whole roster.
    std::function<void()> onOpenRoster;
    // The expedition panel's: a tick of the run's clock, the retreat, and
    // the result's return (which ends the expedition).
    std::function<void(const QDateTime& now)> onExpeditionTick;
    std::function<void()> onRetreat;
    std::function<void()> onFinishExpedition;
  };
  struct Services {
    const Clock& clock;
    Scheduler& scheduler;
    AnimationTick& tick;
    OverlayHost* overlay;
    KingdomGiverAliasStore& giverAliases;
  };
  struct Inputs {
    KingdomLiveMapModel model;
    QList<KingdomLiveEvent> events;
    QList<KingdomLivePulse> pulses;
    QHash<QString, QList<QuestOffers::Offer>> questOffersByActorID;
    std::optional<KingdomCosmetics::Item> mount;  // the equipped one, ridden by the user only
    std::optional<ExpeditionState> expedition;
  };

  KingdomLiveOverlayView(KingdomLiveOverlayState& state, Services services, Callbacks callbacks,
                         QWidget* parent = nullptr);
  ~KingdomLiveOverlayView() override;

  void setInputs(Inputs inputs);
  // Rectangles the announcement bubbles keep out of, in this view's
  // coordinates: the panels the map shows above its top edge. A bubble that
  // would meet one stands just below it.
  void setKeepClear(QList<QRect> rects);
  const Inputs& inputs() const { return inputs_; }

  // What is drawn now, for the map and the tests.
  const KingdomLiveOverlayLayout::ActorLayout& layout() const { return layout_; }
  KingdomMapActorBadge* badgeOf(const QString& actorID) const;
  KingdomActorPileView* pileOf(KingdomRealmID realm) const;
  KingdomTaskSpeechBubble* meetingBubble() const;
  KingdomLiveEventRail* rail() const { return rail_; }
  KingdomLiveReminderBadge* reminderBadge() const { return reminderBadge_; }
  QList<KingdomLivePulseView*> pulseViews() const;
  // The running expedition's panel, or its result's; none without one.
  QWidget* expeditionPanel() const { return expeditionPanel_; }

 signals:
  // On screen (again): the window or the map came into view. The playback
  // takes up the waiting signals and the expedition then.
  void shown();
  // Whether a character is hovered now, each time it changes.
  void hoverRaisedChanged(bool raised);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Marker;

  void refresh();
  void restack();
  void orderTabs();
  void syncBubbles();
  void syncMarkers();
  void syncPiles();
  void syncPulses();
  void syncExpeditionPanel();
  void setHovered(const QString& actorID, bool hovered);
  void placeCentred(QWidget* widget, QPointF center);
  QPointer<KingdomTaskSpeechBubble> syncBubble(QPointer<KingdomTaskSpeechBubble> bubble,
                                               QString& identity, const std::optional<QString>& text,
                                               const QString& newIdentity, ColorPair tint, bool autoCloses,
                                               std::function<void()> onClose, QPointF mapPoint);

  KingdomLiveOverlayState& state_;
  Services services_;
  Callbacks callbacks_;
  Inputs inputs_;
  KingdomLiveOverlayLayout::ActorLayout layout_;
  QPointer<KingdomTaskSpeechBubble> familyBubble_;
  QPointer<KingdomTaskSpeechBubble> calendarBubble_;
  QPointer<KingdomTaskSpeechBubble> meetingBubble_;
  QList<QRect> keepClear_;
  QString familyIdentity_;
  QString calendarIdentity_;
  QString meetingIdentity_;
  std::map<QString, std::unique_ptr<Marker>> markers_;
  std::map<KingdomRealmID, QPointer<KingdomActorPileView>> piles_;
  QHash<QUuid, QPointer<KingdomLivePulseView>> pulses_;
  KingdomLiveReminderBadge* reminderBadge_ = nullptr;
  KingdomLiveEventRail* rail_ = nullptr;
  QPointer<QWidget> expeditionPanel_;
  QString expeditionPanelKey_;  // the expedition and which panel
  QSet<QString> hoveredActorIDs_;
  QList<QPointer<QWidget>> tabOrder_;  // as last set
};

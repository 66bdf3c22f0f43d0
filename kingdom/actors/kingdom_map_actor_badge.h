#pragma once
// One actor on the kingdom map: its sprite (the user riding the equipped
// mount, ringed in amber), up to three activity pills, the quest glyph while
// it gives offers, and over it the hover card or a speech bubble. The widget
// is the marker's frame: it takes the hover and the clicks, carries the
// tooltip and the accessible name; a click opens the actor's offers in a
// popover, or runs the caller's action.
//
// The drawing itself is `paint`, which the map's overlay can call for many
// actors in one pass: drawn by its parent, the badge paints nothing itself
// and only takes the hover and the clicks, its repaints asking the parent
// for its area. The hover card and the bubble are widgets of the badge's
// parent, above the badge, letting the mouse through.

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <memory>

#include "kingdom/actors/kingdom_map_actor_badge_model.h"
#include "kingdom/live/kingdom_live_hover_card.h"

class AnimationTick;
class DirectionalPixelSprite;
class KingdomGiverAliasStore;
class MountedPixelSprite;
class OverlayHost;
class QPainter;

class KingdomMapActorBadge : public QAbstractButton {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void(const QuestOffers::Offer&)> onAcceptOffer;
    std::function<void(const QStringList& ids)> onOffersSeen;
    std::function<void(const QString& id)> onSpeechSeen;
    std::function<void()> action;  // none: clicks without offers do nothing
    // Makes the speech bubble (its text, tint and closing by itself);
    // `closed` is called when it closes. None: no bubble is shown.
    std::function<QWidget*(const KingdomMapActorBadgeModel::Bubble& bubble, std::function<void()> closed,
                           QWidget* parent)>
        makeSpeechBubble;
  };

  static constexpr double kBobSeconds = 1.5;
  static constexpr double kBobRange = 6;

  KingdomMapActorBadge(KingdomMapActorBadgeModel model, AnimationTick& tick, OverlayHost* overlay,
                       KingdomGiverAliasStore& giverAliases, Callbacks callbacks, QWidget* parent = nullptr);
  ~KingdomMapActorBadge() override;

  // The inputs of a new update; the view state (hover, glyph, offers open,
  // offers seen here) is kept.
  void setInputs(const KingdomMapActorBadgeModel& inputs);
  const KingdomMapActorBadgeModel& model() const { return model_; }
  void setReduceMotion(bool reduce);

  // The frame the badge takes: 58 × 58, or 72 × 68 with a mount.
  static QSize frameSize(const KingdomMapActorBadgeModel& model);
  QSize sizeHint() const override { return frameSize(model_); }

  // The marker's frame within the widget; the rest is room for the pills
  // and the glyph, and takes no clicks.
  QRect frameRect() const;
  bool isOffersShown() const { return offers_ != nullptr; }
  QWidget* offersPanel() const { return offers_; }
  KingdomLiveHoverCard* hoverCard() const { return hoverCard_; }
  QWidget* speechBubble() const { return bubble_; }

  // Draws the badge centred on `centre`; `glyphBob` is the glyph's raise in
  // [0, 1] of its range.
  static void paint(QPainter& painter, const QWidget* widget, QPointF centre, const KingdomMapActorBadgeModel& model,
                    DirectionalPixelSprite& sprite, MountedPixelSprite* mount, double glyphBob);

  // The parent draws the badge with `paintInParent`, in its own
  // coordinates, where the badge stands now.
  void setDrawnByParent(bool drawnByParent);
  bool isDrawnByParent() const { return drawnByParent_; }
  void paintInParent(QPainter& painter);

 signals:
  void hoverChanged(bool hovering);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void syncSprites();
  void syncOverlay();
  void placeOverlay();
  void onClicked();
  void setShowOffers(bool show);
  void setHovering(bool hovering);
  void updateBob();
  double glyphBob() const;
  void redraw();

  KingdomMapActorBadgeModel model_;
  AnimationTick& tick_;
  QPointer<OverlayHost> overlay_;
  KingdomGiverAliasStore& giverAliases_;
  Callbacks callbacks_;
  std::unique_ptr<DirectionalPixelSprite> sprite_;
  std::unique_ptr<MountedPixelSprite> mount_;
  bool reduceMotion_ = false;
  bool drawnByParent_ = false;
  bool bobFollows_ = false;
  qint64 bobStartMs_ = 0;
  QPointer<QWidget> offers_;
  QPointer<KingdomLiveHoverCard> hoverCard_;
  QPointer<QWidget> bubble_;
  QString bubbleIdentity_;
};

/*
 * Draws one actor of the map and runs its hover, clicks, offers popover and speech bubble. New
 * inputs pass through setInputs, which keeps the view state, then brings the sprites, the glyph's
 * bob and the overlay widgets in line and asks for a repaint. Hover and click events change the
 * model first, and the overlays follow from what the model then says. Both ways of painting, by
 * the badge or by its parent, end in the static paint, which works from the model and sprites it
 * is handed. The animation tick and the alias store are held by reference and must outlive the
 * badge.
 */
#include "kingdom/actors/kingdom_map_actor_badge.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <cmath>
#include <numbers>

#include "app/ui/animation_tick.h"
#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/kept_pictures.h"
#include "app/ui/keyboard_focus_ring.h"
#include "app/ui/mounted_pixel_sprite.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "kingdom/actors/kingdom_map_activity_presentation.h"
#include "kingdom/live/kingdom_live_hover_card.h"
#include "kingdom/panels/kingdom_quest_bang_glyph.h"
#include "kingdom/panels/kingdom_quest_board_panel.h"

namespace {

using Model = KingdomMapActorBadgeModel;

// Room around the frame for the pills, the glyph and the badge's shadow.
constexpr QMargins kMargins(24, 44, 24, 10);
constexpr double kPillHeight = 15;
constexpr double kPillSpacing = 2;
constexpr double kWalkFrameRate = 10;
// The hover follows a quick spring; its card grows from 0.96 as it fades in.
constexpr Spring kHoverSpring{0.12, 0.85};
constexpr double kHoverCardFromScale = 0.96;

// Replaces the colour's own alpha rather than multiplying it; the colour is a copy, so the
// caller's stays as it was.
QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

const QFont& pillFont() {
  static const QFont font = Theme::num(8);
  return font;
}

// Left room 4, icon 7, gap 3, the number, right room 4. The number gets at least 10, so no pill is
// narrower than 28; a number 16 wide gives 34. drawPill lays out with the same figures, so the two
// must change together.
double pillWidth(const KingdomMapActivity& activity) {
  static const QFontMetricsF metrics(pillFont());
  const double count = std::max(10.0, metrics.horizontalAdvance(QString::number(activity.count)));
  return 4 + 7 + 3 + count + 4;
}

void drawPill(QPainter& painter, const QRectF& box, const KingdomMapActivity& activity, Appearance appearance) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(box, 5, 5);
  painter.fillPath(shape, withAlpha(KingdomMapActivityKinds::tint(activity.kind).resolve(appearance), 0.88));
  painter.strokePath(shape, QPen(withAlpha(Qt::black, 0.35), 0.8));
  const QRectF iconBox(box.left() + 4, box.center().y() - 3.5, 7, 7);
  IconCatalogue::paint(painter, iconBox, KingdomMapActivityKinds::icon(activity.kind), Qt::white);
  painter.setFont(pillFont());
  painter.setPen(Qt::white);
  // What is left between the icon and the right room: in a pill 28 wide the icon ends at 11 and
  // the number has 14 to 24.
  painter.drawText(
      QRectF(iconBox.right() + 3, box.top(), box.right() - 4 - iconBox.right() - 3, box.height()),
      Qt::AlignCenter, QString::number(activity.count));
}

// What the pictures of a hundred walking actors show, kept for the run: the
// pills, glyphs and shadows are then copied at each frame, not measured,
// shaped and filled anew.
struct PillKey {
  // Whatever changes the look of a pill must be in this key, or a picture kept for another value
  // would be shown. The pixel ratio is handed over apart from it.
  KingdomMapActivityKind kind;
  qint64 count;
  Appearance appearance;
  bool operator==(const PillKey&) const = default;
};
// Hashes the same fields that == compares, so equal keys get equal hashes.
size_t qHash(const PillKey& key, size_t seed = 0) {
  return qHashMulti(seed, int(key.kind), key.count, int(key.appearance));
}

struct GlyphKey {
  bool hasNew;
  qreal size;
  Appearance appearance;
  bool operator==(const GlyphKey&) const = default;
};
size_t qHash(const GlyphKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.hasNew, key.size, int(key.appearance));
}

struct ShadowKey {
  double width;
  QRgb color;
  bool operator==(const ShadowKey&) const = default;
};
size_t qHash(const ShadowKey& key, size_t seed = 0) { return qHashMulti(seed, key.width, key.color); }

// A pill's picture, one point of room around it; its size is the pill's
// with that room.
const KeptPictures<PillKey>::Kept& pillPicture(const KingdomMapActivity& activity, Appearance appearance,
                                               qreal ratio) {
  // One store shared by all badges, so two actors with the same kind and count use one picture.
  static KeptPictures<PillKey> pictures;
  return pictures.picture(
      {activity.kind, activity.count, appearance}, ratio,
      [&] { return QSizeF(pillWidth(activity) + 2, kPillHeight + 2); },
      [&](QPainter& p) {
        // Starts at (1, 1) so that the outline, which straddles the pill's edge, is not cut off by
        // the picture's border.
        drawPill(p, QRectF(QPointF(1, 1), QSizeF(pillWidth(activity), kPillHeight)), activity, appearance);
      });
}

// The picture is 8 larger than the glyph each way, 4 on each side, and the glyph sits in its
// middle. Centring the whole picture on `centre` therefore centres the glyph too.
void paintGlyph(QPainter& painter, const QWidget* widget, QPointF centre, qreal size, bool hasNew,
                Appearance appearance) {
  static KeptPictures<GlyphKey> pictures;
  const auto& glyph = pictures.picture(
      {hasNew, size, appearance}, painter.device()->devicePixelRatioF(),
      [&] { return KingdomQuestBangGlyph::size(size) + QSizeF(8, 8); },
      [&](QPainter& p) {
        const QSizeF box = KingdomQuestBangGlyph::size(size) + QSizeF(8, 8);
        KingdomQuestBangGlyph::paint(p, widget, QPointF(box.width() / 2, box.height() / 2), size,
                                     KingdomQuestBangGlyph::look(hasNew));
      });
  painter.drawImage(centre - QPointF(glyph.size.width() / 2, glyph.size.height() / 2), glyph.image);
}

// The soft shadow under a figure, `width` wide and 7 high at `topLeft`.
void paintShadow(QPainter& painter, QPointF topLeft, double width, const QColor& color) {
  static KeptPictures<ShadowKey> pictures;
  const auto& shadow = pictures.picture(
      {width, color.rgba()}, painter.device()->devicePixelRatioF(), [&] { return QSizeF(width + 2, 9); },
      [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(1, 1, width, 7));
      });
  // Takes back the one point of room, so the ellipse itself starts at `topLeft`.
  painter.drawImage(topLeft - QPointF(1, 1), shadow.image);
}

}  // namespace

KingdomMapActorBadge::KingdomMapActorBadge(KingdomMapActorBadgeModel model, AnimationTick& tick,
                                           OverlayHost* overlay, KingdomGiverAliasStore& giverAliases,
                                           Callbacks callbacks, QWidget* parent)
    : QAbstractButton(parent),
      model_(std::move(model)),
      tick_(tick),
      overlay_(overlay),
      giverAliases_(giverAliases),
      callbacks_(std::move(callbacks)),
      sprite_(std::make_unique<DirectionalPixelSprite>(tick)),
      mount_(std::make_unique<MountedPixelSprite>(tick)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  connect(sprite_.get(), &DirectionalPixelSprite::frameChanged, this, &KingdomMapActorBadge::redraw);
  connect(mount_.get(), &MountedPixelSprite::frameChanged, this, &KingdomMapActorBadge::redraw);
  connect(this, &QAbstractButton::clicked, this, &KingdomMapActorBadge::onClicked);
  // The argument is the member itself: the view state the model came with is kept, and the first
  // size, sprites and overlays are set by the same path as any later update.
  setInputs(model_);
}

// The tick and the popover hold callbacks that use this badge, so both are let go while its
// members still exist. The card and the bubble are children of the parent, not of the badge, so Qt
// would not delete them with it; their guarded pointers are null if they have already gone.
KingdomMapActorBadge::~KingdomMapActorBadge() {
  tick_.unsubscribe(this);
  if (overlay_ && offers_) overlay_->close(offers_);
  delete hoverCard_;
  delete bubble_;
}

QSize KingdomMapActorBadge::frameSize(const KingdomMapActorBadgeModel& model) {
  return model.mount ? QSize(72, 68) : QSize(58, 58);
}

// `inputs` may be model_ itself, as in the constructor, so the old view state is copied out before
// the assignment.
void KingdomMapActorBadge::setInputs(const KingdomMapActorBadgeModel& inputs) {
  const KingdomMapActorBadgeModel kept = model_;
  model_ = inputs;
  model_.hovering = kept.hovering;
  model_.bob = kept.bob;
  model_.showOffers = kept.showOffers;
  model_.locallySeenOfferIDs = kept.locallySeenOfferIDs;
  setObjectName(model_.accessibilityID());
  // No stock tooltip: the hover card says who this is, and one would show
  // under it.
  setAccessibleName(model_.helpText());
  // A frame of 58 × 58 makes a widget of 106 × 112; with a mount, 72 × 68 makes 120 × 122.
  const QSize size = frameSize(model_) + QSize(kMargins.left() + kMargins.right(), kMargins.top() + kMargins.bottom());
  if (this->size() != size) {
    // Gaining or losing a mount changes the size, so the widget is moved to keep its middle where
    // it was.
    const QPoint centre = geometry().center();
    setFixedSize(size);
    move(centre - QPoint(size.width() / 2, size.height() / 2));
  }
  // The keyboard reaches a figure whose click does something, and rings the
  // figure, not the room left about it for its pills and glyph.
  setFocusPolicy(model_.click() == Model::Click::nothing ? Qt::NoFocus : Qt::StrongFocus);
  // Comes after the resize and the new model, since frameRect depends on whether there is a mount.
  KeyboardFocusRing::setRingArea(this, frameRect());
  syncSprites();
  updateBob();
  syncOverlay();
  redraw();
}

// A hover card already on screen is left alone; the setting counts when the next one appears.
void KingdomMapActorBadge::setReduceMotion(bool reduce) {
  if (reduceMotion_ == reduce) return;
  reduceMotion_ = reduce;
  syncSprites();
  updateBob();
  redraw();
}

void KingdomMapActorBadge::syncSprites() {
  sprite_->setAssetName(model_.actor.spriteAssetName, QString::fromUtf8(Model::kFallbackEmoji));
  sprite_->setDirection(model_.direction);
  // The rider does not walk: the mount does.
  sprite_->setMotion(model_.walking && !model_.isMounted(), kWalkFrameRate, reduceMotion_);
  if (model_.isMounted()) {
    // The mount's names are read without a check, so isMounted must be true only when the model
    // has a mount.
    mount_->setMount(model_.mount->spriteName, model_.mount->walkSheetName);
    mount_->setDirection(model_.direction);
    mount_->setMotion(model_.walking, reduceMotion_);
  } else {
    // A dismounted actor's mount is stopped, so it does not keep animating unseen.
    mount_->setMotion(false, reduceMotion_);
  }
}

// The start time is taken once, when the glyph first shows. As setInputs keeps `bob`, later
// updates do not restart the movement. The tick is followed only while the glyph shows and motion
// is allowed, which spares the other badges a repaint at each tick.
void KingdomMapActorBadge::updateBob() {
  if (model_.showsQuestGlyph() && !model_.bob) {
    model_.bob = true;
    bobStartMs_ = tick_.now();
  }
  const bool follow = model_.showsQuestGlyph() && !reduceMotion_;
  // bobFollows_ mirrors the subscription, so subscribing and unsubscribing happen only on a
  // change.
  if (follow == bobFollows_) return;
  bobFollows_ = follow;
  if (follow) {
    tick_.subscribe(this, [this](qint64) { redraw(); });
  } else {
    tick_.unsubscribe(this);
  }
}

double KingdomMapActorBadge::glyphBob() const {
  if (!model_.bob) return 0;
  // With reduced motion the glyph rests at the top of its range.
  if (reduceMotion_) return 1;
  // Ease in and out over 1.5 s, then back: the glyph keeps rising and sinking.
  const double cycle = std::fmod(double(tick_.now() - bobStartMs_) / (kBobSeconds * 1000), 2.0);
  const double p = cycle < 1 ? cycle : 2 - cycle;
  // At 750 ms the cycle is 0.5 and the result 0.5; at 1500 ms it is 1; at 2250 ms the cycle is
  // 1.5, folded back to 0.5; at 3000 ms it is 0 again. The max holds the glyph at 0 should the
  // clock read earlier than the start.
  return 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, p));
}

// Hover moves arrive in a stream, so an unchanged state returns at once. The identity is cleared
// before syncOverlay, which would otherwise take the bubble for one already shown and not make it
// again.
void KingdomMapActorBadge::setHovering(bool hovering) {
  if (model_.hovering == hovering) return;
  // Back from the card, a bubble starts afresh.
  if (!hovering) bubbleIdentity_.clear();
  model_.hovering = hovering;
  emit hoverChanged(hovering);
  syncOverlay();
}

QRect KingdomMapActorBadge::frameRect() const {
  return QRect(QPoint(kMargins.left(), kMargins.top()), frameSize(model_));
}

// Limits the clicks the button accepts to the figure's frame; the margins stay inert.
bool KingdomMapActorBadge::hitButton(const QPoint& pos) const { return frameRect().contains(pos); }

bool KingdomMapActorBadge::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      // The widget is larger than the figure, so entering it is not enough: each position is
      // tested, and moving into the margins ends the hover.
      setHovering(frameRect().contains(static_cast<QHoverEvent*>(event)->position().toPoint()));
      break;
    case QEvent::HoverLeave:
      setHovering(false);
      break;
    default:
      break;
  }
  return QAbstractButton::event(event);
}

// The card and the bubble are the badge's siblings, so Qt does not carry them along when it moves.
void KingdomMapActorBadge::moveEvent(QMoveEvent* event) {
  QAbstractButton::moveEvent(event);
  placeOverlay();
}

// Shows the hover card or a bubble, never both: the card removes the bubble, and a bubble is
// considered only once the card has been sent away. It can be called after any change, since an
// existing card is updated and a bubble with the same identity is left as it is.
void KingdomMapActorBadge::syncOverlay() {
  const Model::Overlay overlay = model_.overlay();
  if (overlay == Model::Overlay::hoverCard) {
    delete bubble_;
    const KingdomLiveHoverCardModel card(model_.hoverTitle(), model_.hoverLines(), model_.hoverTint());
    if (!hoverCard_ && parentWidget()) {
      hoverCard_ = new KingdomLiveHoverCard(card, parentWidget());
      hoverCard_->setAttribute(Qt::WA_TransparentForMouseEvents);
      // It comes on the hover's spring, growing from 0.96 as it fades in.
      hoverCard_->appear(reduceMotion_ ? nullptr : &tick_, kHoverSpring, kHoverCardFromScale);
      hoverCard_->show();
    } else if (hoverCard_) {
      hoverCard_->setModel(card);
    }
    placeOverlay();
    return;
  }
  // It goes the way it came, no longer the badge's.
  if (hoverCard_) hoverCard_->disappear();
  // The pointer is dropped while the card fades out, so a new hover makes a new card.
  hoverCard_ = nullptr;
  const std::optional<Model::Bubble> bubble = model_.bubble();
  if (!bubble || !callbacks_.makeSpeechBubble || !parentWidget()) {
    // The identity stays, so the same bubble offered again counts as shown until a hover ends or
    // another identity comes.
    delete bubble_;
    return;
  }
  if (bubble_ && bubble->identity == bubbleIdentity_) return;
  if (!bubble_ && bubble->identity == bubbleIdentity_) return;  // closed by itself already
  delete bubble_;
  bubbleIdentity_ = bubble->identity;
  // Both values are copied into the callback, so closing reports the speech this bubble showed
  // even if the model has moved on.
  const bool own = overlay == Model::Overlay::ownSpeech;
  const QString seenID = model_.ownSpeechSeenID();
  bubble_ = callbacks_.makeSpeechBubble(
      *bubble,
      [this, own, seenID] {
        if (own && callbacks_.onSpeechSeen) callbacks_.onSpeechSeen(seenID);
      },
      parentWidget());
  if (bubble_) {
    // Lying above the badge, it would otherwise take the mouse from it.
    bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bubble_->show();
  }
  placeOverlay();
}

void KingdomMapActorBadge::placeOverlay() {
  // From the badge's coordinates to the parent's, in which the card and the bubble are placed.
  const QRect frame = frameRect().translated(geometry().topLeft());
  // Always 58 × 58 about the frame's middle, so a mount does not push the card or the bubble
  // higher.
  const QRect badgeFrame(frame.center() - QPoint(29, 29), QSize(58, 58));
  // `lift` runs from the top of the figure to the top of the widget, not to its bottom: with the
  // figure's top at 200 the card starts at 108 and the bubble at 102, and a taller one reaches
  // further down. The size is adjusted first because the centring uses the width.
  const auto placeAbove = [&](QWidget* widget, int lift) {
    if (!widget) return;
    widget->adjustSize();
    widget->move(badgeFrame.center().x() - widget->width() / 2, badgeFrame.top() - lift);
    widget->raise();
  };
  placeAbove(hoverCard_, 92);
  placeAbove(bubble_, 98);
}

void KingdomMapActorBadge::onClicked() {
  switch (model_.click()) {
    case Model::Click::toggleOffers:
      // The panel pointer decides the toggle: null opens the offers, an open panel closes them.
      setShowOffers(!offers_);
      break;
    case Model::Click::action:
      if (callbacks_.action) callbacks_.action();
      break;
    case Model::Click::nothing:
      break;
  }
}

void KingdomMapActorBadge::setShowOffers(bool show) {
  if (!show) {
    // No state is reset here; the callback given to showPopover does that.
    if (overlay_ && offers_) overlay_->close(offers_);
    return;
  }
  // Without an overlay nothing can open, so this returns before any offer is marked as seen.
  if (!overlay_) return;
  // The model is told first and returns the offers to report as seen; the panel is then filled
  // from the model's presented offers.
  const QStringList seen = model_.setShowOffers(true);
  if (!seen.isEmpty() && callbacks_.onOffersSeen) callbacks_.onOffersSeen(seen);
  auto* panel = new KingdomQuestBoardPanel(
      model_.presentedOffers(),
      [this](const QuestOffers::Offer& offer) {
        // Noted in the view state, which setInputs keeps, so the offer still counts as seen after
        // the next update.
        model_.locallySeenOfferIDs.insert(offer.id);
        if (callbacks_.onAcceptOffer) callbacks_.onAcceptOffer(offer);
        model_.accept(offer);
        if (overlay_ && offers_) overlay_->close(offers_);
        redraw();
      },
      model_.actor.displayName, {}, std::nullopt, giverAliases_);
  offers_ = panel;
  // Clears both the model's flag and the pointer, so the next click opens the offers again.
  overlay_->showPopover(panel, this, [this] {
    model_.showOffers = false;
    offers_ = nullptr;
  });
  redraw();
}

void KingdomMapActorBadge::setDrawnByParent(bool drawnByParent) {
  if (drawnByParent_ == drawnByParent) return;
  drawnByParent_ = drawnByParent;
  setAttribute(Qt::WA_NoSystemBackground, drawnByParent);
  // Both surfaces are repainted: one has to drop its drawing of the badge and the other to take it
  // up.
  QWidget::update();
  if (parentWidget()) parentWidget()->update(geometry());
}

void KingdomMapActorBadge::redraw() {
  if (drawnByParent_ && parentWidget()) {
    // The area is the whole widget, margins included, so whatever paint draws has to fit inside
    // the margins to be refreshed.
    parentWidget()->update(geometry());
  } else {
    QWidget::update();
  }
}

void KingdomMapActorBadge::paintInParent(QPainter& painter) {
  // The frame's middle, not the widget's: the margins are 44 above and 10 below. Adding pos()
  // turns it into the parent's coordinates.
  const QPointF centre = QRectF(frameRect()).center() + QPointF(pos());
  paint(painter, this, centre, model_, *sprite_, model_.isMounted() ? mount_.get() : nullptr, glyphBob());
}

void KingdomMapActorBadge::paintEvent(QPaintEvent*) {
  if (drawnByParent_) return;
  QPainter painter(this);
  const QPointF centre = QRectF(frameRect()).center();
  paint(painter, this, centre, model_, *sprite_, model_.isMounted() ? mount_.get() : nullptr, glyphBob());
}

void KingdomMapActorBadge::paint(QPainter& painter, const QWidget* widget, QPointF centre,
                                 const KingdomMapActorBadgeModel& model, DirectionalPixelSprite& sprite,
                                 MountedPixelSprite* mount, double glyphBob) {
  const Appearance appearance = Theme::appearanceOf(widget);
  // The parent may draw many actors with one painter, so the pen, brush and hints set here must
  // not leak into the next.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Stays 58 × 58 with a mount too; the quest glyph is placed from its top.
  const QRectF frame(centre - QPointF(29, 29), QSizeF(58, 58));
  const qreal ratio = painter.device()->devicePixelRatioF();
  const Model::SpriteFrame spriteFrame = model.spriteFrame();
  const QList<KingdomMapActivity> pills = model.pills();
  // Three is the room kept without a heap allocation, not a limit.
  QVarLengthArray<const KeptPictures<PillKey>::Kept*, 3> pillPictures;
  double pillsWidth = 0;
  for (const KingdomMapActivity& pill : pills) {
    pillPictures.append(&pillPicture(pill, appearance, ratio));
    // The kept size includes a point of room on each side, which the layout leaves out.
    pillsWidth = std::max(pillsWidth, pillPictures.last()->size.width() - 2);
  }
  // Three pills take 3 × 15 + 2 × 2 = 49, one takes 15; without pills the gap count would be -1,
  // hence the separate case.
  const double pillsHeight = pills.isEmpty() ? 0 : pills.size() * kPillHeight + (pills.size() - 1) * kPillSpacing;
  const QSizeF stackSize(std::max(spriteFrame.size.width(), pillsWidth),
                         std::max(spriteFrame.size.height(), pillsHeight));
  const QRectF stack(centre - QPointF(stackSize.width() / 2, stackSize.height() / 2), stackSize);
  // The stack is as large as the larger of sprite and pills each way, and the sprite sits in its
  // top right corner.
  const QRectF spriteBox(stack.right() - spriteFrame.size.width(), stack.top(), spriteFrame.size.width(),
                         spriteFrame.size.height());

  // A soft shadow under the figure: amber for the user.
  const QColor shadow = model.actor.isCurrentUser ? withAlpha(Theme::amber.resolve(appearance), 0.34)
                                                  : withAlpha(Qt::black, 0.38);
  const double shadowWidth = spriteFrame.spriteSize * (spriteFrame.mounted ? 1.5 : 0.8);
  // Begins 2 above the sprite's bottom and, being 7 high, ends 5 below it. It is drawn first so
  // that the figure covers it.
  paintShadow(painter, QPointF(spriteBox.center().x() - shadowWidth / 2, spriteBox.bottom() - 6 + 4), shadowWidth,
              shadow);

  const auto square = [&](double side, QPointF moved) {
    return QRectF(spriteBox.center() - QPointF(side / 2, side / 2) + moved, QSizeF(side, side));
  };
  if (spriteFrame.mounted && mount) {
    // The mount comes first, 6 lower, and the rider over it, 9 higher, so the rider appears to sit
    // on its back.
    mount->paint(painter, square(56, {0, 6}));
    sprite.paint(painter, square(spriteFrame.spriteSize, {0, -9}));
  } else {
    sprite.paint(painter, square(spriteFrame.spriteSize, {0, 0}));
  }
  if (spriteFrame.ringRadius) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(Theme::amber.resolve(appearance), 0.9), 1.8));
    painter.drawRoundedRect(spriteBox, *spriteFrame.ringRadius, *spriteFrame.ringRadius);
  }

  // Pills start 8 above the stack and end 12 beyond its right edge, whatever their widths; each
  // next one is 17 lower.
  double y = stack.top() - 8;
  for (const auto* pill : pillPictures) {
    const double width = pill->size.width() - 2;
    painter.drawImage(QPointF(stack.right() + 12 - width, y) - QPointF(1, 1), pill->image);
    y += kPillHeight + kPillSpacing;
  }

  if (model.showsQuestGlyph()) {
    const qreal glyphSize = 22;
    const QSizeF box = KingdomQuestBangGlyph::size(glyphSize);
    // The glyph's top is this far above the frame: 16 at a bob of 0, 19 at 0.5 and 22 at 1. It is
    // painted last, so it lies over the figure and pills.
    const double lift = 16 + kBobRange * glyphBob;
    paintGlyph(painter, widget, QPointF(frame.center().x(), frame.top() + box.height() / 2 - lift), glyphSize,
               model.hasNewOffers(), appearance);
  }
  painter.restore();
}

/*
 * Shows the quest board on the map as a button, with a counter and a mark bobbing above it, and
 * opens the board's panel in a popover. The state object decides what is open and what has been
 * seen; the widget paints it, reports it through the callbacks in inputs_ and drives the popover.
 * Opening updates the state first and builds the panel after, so the panel gets offers already
 * marked as seen. The bob runs on a shared tick and repaints only when a picture moves by a device
 * pixel.
 */
#include "kingdom/panels/kingdom_quest_board_marker.h"

#include <QPainter>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/panels/kingdom_quest_bang_glyph.h"
#include "kingdom/panels/kingdom_quest_board_panel.h"
#include "kingdom/panels/kingdom_quest_offer_presentation.h"
#include "kingdom/panels/world_quests_mini_indicator.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

constexpr int kWidth = 96;
constexpr int kSprite = 48;
constexpr qreal kGlyphSize = 34;
// The time of one way, up or down; a full cycle takes twice as long.
constexpr qint64 kBobMs = 1500;

// A missing board and one without objectives count the same: no counter is drawn and none bobs.
bool hasObjectives(const std::optional<WorldQuests::DailyBoard>& board) {
  return board && !board->objectives.isEmpty();
}

}  // namespace

QList<QuestOffers::Offer> KingdomQuestBoardMarkerState::shownOffers(const QList<QuestOffers::Offer>& offers) const {
  return KingdomQuestOfferPresentation::markingSeen(offers, locallySeen_);
}

// An offer stays new only while both its own flag and the local record say so. The mark can thus
// change at once, before the host sends updated offers.
bool KingdomQuestBoardMarkerState::hasNew(const QList<QuestOffers::Offer>& offers) const {
  return std::any_of(offers.cbegin(), offers.cend(), [this](const QuestOffers::Offer& offer) {
    return offer.isNew && !locallySeen_.contains(offer.id);
  });
}

// Returns the ids to report as seen, only on the step from closed to open and only if something is
// new. With "a" new and "b" already seen, opening returns both; opening again returns nothing.
// hasNew is asked before the ids are inserted, as it would be false afterwards.
QStringList KingdomQuestBoardMarkerState::setShowBoard(bool show, const QList<QuestOffers::Offer>& offers) {
  const bool opening = show && !showBoard_;
  showBoard_ = show;
  if (!opening || !hasNew(offers)) return {};
  QStringList ids;
  for (const QuestOffers::Offer& offer : offers) {
    ids.append(offer.id);
    locallySeen_.insert(offer.id);
  }
  return ids;
}

// Marks the board closed at once, so the later setShowBoard(false) from the popover finds nothing
// to change.
void KingdomQuestBoardMarkerState::accept(const QuestOffers::Offer& offer) {
  locallySeen_.insert(offer.id);
  showBoard_ = false;
}

// Rounds each offset to whole device pixels: at ratio 2, an offset of 1.3 becomes 1.5. Equal
// results therefore mean an identical picture, which updateBob relies on to skip repaints.
KingdomQuestBoardMarker::Offsets KingdomQuestBoardMarker::shownOffsets(double phase, bool allCompleted,
                                                                      qreal ratio) {
  const auto onPixels = [ratio](double offset) { return std::round(offset * ratio) / ratio; };
  return {onPixels(glyphOffset(phase)), onPixels(indicatorOffset(phase, allCompleted))};
}

// Eases from 0 to 1 and back over 3000 ms: 0 gives 0, 750 gives 0.5, 1500 gives 1 and 2250 gives
// 0.5 again.
double KingdomQuestBoardMarker::bobPhase(qint64 elapsedMs) {
  // The remainder keeps the sign of a negative time, so a period is added and taken off again:
  // -750 becomes 2250.
  const qint64 within = ((elapsedMs % (2 * kBobMs)) + 2 * kBobMs) % (2 * kBobMs);
  const double t = double(within <= kBobMs ? within : 2 * kBobMs - within) / double(kBobMs);
  return (1 - std::cos(M_PI * t)) / 2;
}

// host and tick may be null: without a host the state still toggles but no panel opens, and
// without a tick nothing bobs.
KingdomQuestBoardMarker::KingdomQuestBoardMarker(Inputs inputs, KingdomGiverAliasStore& giverAliases,
                                                 OverlayHost* host, AnimationTick* tick, QWidget* parent)
    : QAbstractButton(parent), inputs_(std::move(inputs)), giverAliases_(giverAliases), host_(host), tick_(tick) {
  setObjectName(QStringLiteral("quest-board-marker"));
  setToolTip(localized("Panneau des contrats"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  resize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, &KingdomQuestBoardMarker::toggle);
}

KingdomQuestBoardPanel* KingdomQuestBoardMarker::panel() const { return panel_; }

// state_ is left alone, so offers seen locally stay seen under the new inputs. The bob is checked
// again because it depends on the offers and the objectives.
void KingdomQuestBoardMarker::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  updateBob();
  update();
}

QSize KingdomQuestBoardMarker::sizeHint() const {
  const qreal glyph = KingdomQuestBangGlyph::size(kGlyphSize).height();
  // paintEvent stacks from the bottom: 8 of margin, the sprite's 48, a gap of 2, the counter,
  // another 2, then the glyph. With a counter 24 high that makes 84 plus the glyph, which leaves 2
  // at the top.
  return {kWidth, int(std::ceil(glyph + 2 + 24 + 2 + kSprite + 10))};
}

void KingdomQuestBoardMarker::toggle() { setShowBoard(!state_.showBoard()); }

// With a panel open, the host closes it and the callback given to showPopover resets the state;
// otherwise the state is reset directly.
void KingdomQuestBoardMarker::closeBoard() {
  if (panel_ && host_) {
    host_->close(panel_);
  } else {
    setShowBoard(false);
  }
}

void KingdomQuestBoardMarker::setShowBoard(bool show) {
  // Opening and closing can be asked for from several places, so a repeated request ends here and
  // reports nothing twice.
  if (show == state_.showBoard()) return;
  const QStringList seen = state_.setShowBoard(show, inputs_.offers);
  if (!seen.isEmpty() && inputs_.onSeen) inputs_.onSeen(seen);
  update();
  if (!show || !host_) return;
  panel_ = new KingdomQuestBoardPanel(
      state_.shownOffers(inputs_.offers),
      [this](const QuestOffers::Offer& offer) {
        // The state comes first, so whatever onAccept sets off already finds the offer seen and
        // the board closed.
        state_.accept(offer);
        if (inputs_.onAccept) inputs_.onAccept(offer);
        update();
        if (panel_ && host_) host_->close(panel_);
      },
      std::nullopt, inputs_.linkableActors, inputs_.worldQuestsBoard, giverAliases_, nullptr,
      inputs_.elsewhere);
  // The popover may outlive the marker, so its callback holds a guarded pointer and does nothing
  // once the marker is gone.
  host_->showPopover(panel_, this, [self = QPointer<KingdomQuestBoardMarker>(this)] {
    if (self) self->setShowBoard(false);
  });
}

void KingdomQuestBoardMarker::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  updateBob();
}

void KingdomQuestBoardMarker::hideEvent(QHideEvent* event) {
  QAbstractButton::hideEvent(event);
  updateBob();
}

// Offers always bob; the counter bobs only until all its objectives are completed.
bool KingdomQuestBoardMarker::bobs() const {
  const bool counterBobs = hasObjectives(inputs_.worldQuestsBoard) && !inputs_.worldQuestsBoard->allCompleted();
  return !inputs_.offers.isEmpty() || counterBobs;
}

// Brings the subscription in line with visibility, the desktop's motion setting and the content.
// It can be called at any time, and repeated calls change nothing.
void KingdomQuestBoardMarker::updateBob() {
  if (!tick_) return;
  if (!isVisible() || !DesktopMotion::animationsEnabled() || !bobs()) {
    tick_->unsubscribe(this);
    bobStartMs_ = -1;
    // Back to zero offsets, so the next paint draws everything at rest.
    shown_ = {};
    return;
  }
  // Already running: the start time is kept, so new inputs don't make the bob jump back to its
  // beginning.
  if (bobStartMs_ >= 0) return;
  bobStartMs_ = tick_->now();
  tick_->subscribeAt(this, bobStartMs_, [this](qint64 nowMs) {
    const bool allCompleted = inputs_.worldQuestsBoard && inputs_.worldQuestsBoard->allCompleted();
    const qreal ratio = devicePixelRatioF();
    const auto drawn = [&](qint64 t) { return shownOffsets(bobPhase(t - bobStartMs_), allCompleted, ratio); };
    if (const Offsets now = drawn(nowMs); now != shown_) {
      shown_ = now;
      update();
    }
    // Names the next moment at which the rounded offsets differ, so the tick needn't wake the
    // marker at every frame.
    return AnimationTick::nextChange(nowMs, 2 * kBobMs, drawn);
  });
}

void KingdomQuestBoardMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Appearance appearance = Theme::appearanceOf(this);
  const QString look = appearance == Appearance::dark ? QStringLiteral("d") : QStringLiteral("l");
  const qreal centreX = width() / 2.0;
  // The board and its shadow, which never move.
  const QRectF sprite(centreX - kSprite / 2.0, height() - kSprite - 8, kSprite, kSprite);
  const QSizeF whole(size());
  // The key names what the picture depends on, here the appearance and the asset. Anything new
  // that alters the drawing must join it, or an old picture would stay.
  sprite_.paint(painter, whole, look + inputs_.placeholderAsset, [&](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 102));
    p.drawEllipse(QRectF(sprite.left() + 6, sprite.bottom() - 2, kSprite - 12, 8));
    PixelSprite::paint(p, sprite, std::optional<QString>(inputs_.placeholderAsset), QStringLiteral("📜"));
  });

  // The counter and the glyph, each a picture of its own, moved by the bob.
  qreal bottom = sprite.top() - 2;
  if (hasObjectives(inputs_.worldQuestsBoard)) {
    const WorldQuestsMiniIndicator::Look counter = WorldQuestsMiniIndicator::look(*inputs_.worldQuestsBoard);
    const QSizeF size = WorldQuestsMiniIndicator::size(counter);
    const QPointF centre(centreX, bottom - size.height() / 2);
    const QString key = look + counter.count + counter.chestSymbol + QString::number(counter.showsBang);
    painter.save();
    // The offset is applied outside the picture and kept out of its key, so bobbing moves the same
    // picture and never redraws it.
    painter.translate(0, shown_.indicator);
    indicator_.paint(painter, whole, key, [&](QPainter& p) {
      p.setRenderHint(QPainter::Antialiasing);
      WorldQuestsMiniIndicator::paint(p, this, centre, counter);
    });
    painter.restore();
    // Raises the base line for the glyph, which sits directly above the sprite when there is no
    // counter.
    bottom -= size.height() + 2;
  }
  if (!inputs_.offers.isEmpty()) {
    const QSizeF size = KingdomQuestBangGlyph::size(kGlyphSize);
    const bool hasNew = state_.hasNew(inputs_.offers);
    const QPointF centre(centreX, bottom - size.height() / 2);
    painter.save();
    painter.translate(0, shown_.glyph);
    // bottom is part of the key because the glyph is drawn at a different height when the counter
    // appears or goes.
    glyph_.paint(painter, whole, look + QString::number(hasNew) + QString::number(bottom), [&](QPainter& p) {
      p.setRenderHint(QPainter::Antialiasing);
      KingdomQuestBangGlyph::paint(p, this, centre, kGlyphSize, KingdomQuestBangGlyph::look(hasNew));
    });
    painter.restore();
  }
}

/*
 * Draws the hall and turns the pointer into model state. Hot spots report hovers and clicks to the
 * model, its changed() brings refresh(), and that updates the sprites, the easing and the child
 * widgets before asking for a repaint. Painting has two layers: a kept picture of what stands
 * still, and over it the boss and the cards, drawn afresh. Whatever alters the still layer must
 * invalidate that picture, or the old one is copied again. Showing and hiding the widget is what
 * starts and drops the model's fetches.
 */
#include "social/guild/guild_hall_view.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "app/ui/animated_boss_sprite.h"
#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"
#include "social/guild/guild_boss_card.h"
#include "social/guild/guild_hall_map_background.h"
#include "social/guild/guild_panel_chrome.h"
#include "social/guild/guild_roster_panel.h"
#include "social/guild/guild_week_card.h"

namespace {

QRectF centred(QPointF centre, QSizeF size) {
  return QRectF(centre - QPointF(size.width(), size.height()) / 2, size);
}

// Fast at first, slow at the end: half the time already gives 0.875 of the way.
double easeOut(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

}  // namespace

// refresh() comes last because it reaches for the sprites, the hot spots and the overlay, which
// must exist by then.
GuildHallView::GuildHallView(GuildHallModel* model, AnimationTick& tick, QWidget* parent)
    : QWidget(parent), model_(model), tick_(tick) {
  setObjectName(QStringLiteral("guild-hall"));
  // The view takes the model over, and it is deleted with the view's children.
  model_->setParent(this);
  setMinimumSize(GuildHallModel::kMinimumSize.toSize());
  // Qt no longer clears the background, so painting has to cover the whole widget; both branches
  // of paintHall begin by doing so.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A new picture of the boss redraws only where it stands (its glow and
  // its growth under the pointer included), and the medallion only while
  // its card shows: the hall's still parts are not drawn again for them.
  boss_ = new AnimatedBossSprite(
      model_->bossAsset(), model_->bossEmoji(), &tick_,
      [this] {
        const QRectF sprite = GuildHallModel::geometry(size()).bossSprite;
        // Half the sprite at its largest scale, the widest blur (18) and 2 to spare. At scale 1
        // that is 77 × 1.06 + 20, about 102 around the centre. A larger growth or blur in the
        // painting needs a larger reach here, or its edge is left behind.
        const double reach = sprite.width() / 2 * 1.06 + 18 + 2;
        update(QRectF(sprite.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect());
      },
      this);
  medallion_ = new AnimatedBossSprite(
      model_->bossAsset(), model_->bossEmoji(), &tick_,
      [this] {
        // Asks for the progress and not the hover, since the card is still drawn while it fades
        // out.
        if (model_->season() && bossProgress_ > 0) update();
      },
      this);

  // Back to front: the XP area, the ranking badge, the boss's area.
  auto* xpHover = new HotSpot(QStringLiteral("guild-map-xp-hover"), this);
  xpHover->onHover = [this](bool in) { model_->setXpHovered(in); };
  xpHover_ = xpHover;
  // Marks the badge's place and paints nothing here; paintStill draws the badge. It lets the mouse
  // through and lies at the bottom, so the hover area gets the pointer.
  xpBadge_ = new QWidget(this);
  xpBadge_->setObjectName(QStringLiteral("guild-map-xp-hotspot"));
  xpBadge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  xpBadge_->lower();
  auto* ranking = new HotSpot(QStringLiteral("guild-map-ranking-hotspot"), this);
  ranking->setCursor(Qt::PointingHandCursor);
  ranking->onClick = [this] { openRanking(); };
  rankingBadge_ = ranking;
  auto* bossHover = new HotSpot(QStringLiteral("guild-map-boss-dragon"), this);
  bossHover->onHover = [this](bool in) { model_->setBossHovered(in); };
  bossHover_ = bossHover;
  overlay_ = new OverlayHost(this);

  connect(model_, &GuildHallModel::changed, this, &GuildHallView::refresh);
  refresh();
}

GuildHallView::~GuildHallView() {
  // The card shown in the window's host goes with the hall.
  if (overlay_ && !isAncestorOf(overlay_) && ranking_) overlay_->closeLeaving(ranking_);
}

// From here on the ranking opens in the overlay that the hand-over returns.
void GuildHallView::showPopoversIn(OverlayHost* host) {
  overlay_ = OverlayHost::handOver(overlay_, host, this);
}

GuildRosterPanel* GuildHallView::rankingPanel() const { return ranking_; }

QString GuildHallView::title() const {
  return model_->isMember() ? model_->title() : localized("Salle de guilde");
}

// Runs on each change of the model and may enter itself again: without a guild, place() clears the
// hover, which emits changed() once more. The setter ignores a repeated value, so it ends there.
void GuildHallView::refresh() {
  setWindowTitle(title());
  boss_->setAsset(model_->bossAsset(), model_->bossEmoji());
  medallion_->setAsset(model_->bossAsset(), model_->bossEmoji());
  // Without a guild the hall shows its invitation, and the boss's card only
  // under the pointer: neither sprite moves while it is not drawn.
  boss_->setShown(model_->isMember());
  medallion_->setShown(model_->isMember() && model_->showsBossCard());
  // An open ranking follows the newly fetched board instead of keeping the one it was opened with.
  if (ranking_ && model_->board())
    ranking_->setBoard(*model_->board(), {model_->todayKey(), model_->localMode(), model_->localVocation()});
  if (!model_->isMember() && ranking_) overlay_->close(ranking_);
  animate();
  place();
  still_.invalidate();
  update();
}

// Aims both progresses at 0 or 1 after the hover flags and rides the tick until they arrive.
// Without motion they jump to the target and nothing is subscribed.
void GuildHallView::animate() {
  const double bossTarget = model_->bossHovered() ? 1 : 0;
  const double xpTarget = model_->xpHovered() ? 1 : 0;
  const bool motion = DesktopMotion::animationsEnabled();
  const qint64 now = tick_.now();
  const auto retarget = [&](Ease& ease, double progress, double target, double& value) {
    // A refresh for another reason must not restart an ease under way.
    if (ease.to == target) return;
    // Starts from the present progress, not from an end: a pointer that leaves at 0.6 eases from
    // 0.6 to 0 without a jump.
    ease = {progress, target, now};
    if (!motion) value = target;
  };
  retarget(bossEase_, bossProgress_, bossTarget, bossProgress_);
  retarget(xpEase_, xpProgress_, xpTarget, xpProgress_);
  const bool moving = motion && (bossProgress_ != bossTarget || xpProgress_ != xpTarget);
  if (!moving) return;
  // The eases are read from the members at each tick, so a change of target halfway is picked up
  // by the running callback.
  tick_.subscribe(this, [this](qint64 nowMs) {
    const auto step = [nowMs](const Ease& ease) {
      // The clamp keeps a late tick from going past the target.
      const double t = std::clamp(double(nowMs - ease.startMs) / double(kEaseMs), 0.0, 1.0);
      return ease.from + (ease.to - ease.from) * easeOut(t);
    };
    bossProgress_ = step(bossEase_);
    xpProgress_ = step(xpEase_);
    still_.invalidate();  // the glow follows the boss's progress
    // The exact comparison can hold because easeOut(1) is 1. Both must have arrived, as they share
    // this one subscription.
    if (bossProgress_ == bossEase_.to && xpProgress_ == xpEase_.to) tick_.unsubscribe(this);
    update();
  });
}

// Adds up the same steps that paintStill walks through: padding, icon, gap, number, gap, label,
// padding. With a number 40 wide and a label of 12 that makes 84. A change on one side must be
// made on the other.
QSizeF GuildHallView::xpBadgeSize() const {
  if (!model_->board()) return {};
  const double number =
      QFontMetricsF(Theme::num(11)).horizontalAdvance(QString::number(model_->board()->totalXp));
  const double label = QFontMetricsF(Theme::body(8, true)).horizontalAdvance(localized("XP"));
  return {7 + 10 + 4 + number + 4 + label + 7, 24};
}

// Two lines with 1 between them and 6 above and below; the width is fixed, so a long name is cut
// and the badge doesn't grow.
QSizeF GuildHallView::rankingBadgeSize() const {
  return {138,
          6 + QFontMetricsF(Theme::display(11)).height() + 1 + QFontMetricsF(Theme::num(11)).height() + 6};
}

// The hot spots follow the geometry that the painting uses, so what is drawn and what answers the
// pointer stay together.
void GuildHallView::place() {
  const bool hall = model_->isMember();
  const bool badges = hall && model_->showsBadges();
  const auto g = GuildHallModel::geometry(size());
  bossHover_->setVisible(hall);
  xpHover_->setVisible(badges);
  xpBadge_->setVisible(badges);
  rankingBadge_->setVisible(badges);
  if (!hall) {
    // The boss's area has just been hidden, so the hover is cleared here rather than left to the
    // pointer.
    model_->setBossHovered(false);
    return;
  }
  // Rounds outwards to whole pixels, so the area never gets smaller than the geometry asks for.
  bossHover_->setGeometry(g.bossHover.toAlignedRect());
  xpHover_->setGeometry(g.xpHover.toAlignedRect());
  xpBadge_->setGeometry(centred(g.xp, xpBadgeSize()).toAlignedRect());
  rankingBadge_->setGeometry(centred(g.ranking, rankingBadgeSize()).toAlignedRect());
}

// Does nothing without a board or while a ranking is already open, so a second click doesn't stack
// another panel.
void GuildHallView::openRanking() {
  if (!model_->board() || ranking_) return;
  // This emits changed(), and refresh() runs before `ranking_` is set; the new panel therefore
  // gets its board below.
  model_->setShowFullRanking(true);
  auto* panel = new GuildRosterPanel;
  panel->setFixedSize(GuildHallModel::kRankingSize.toSize());
  panel->setBoard(*model_->board(), {model_->todayKey(), model_->localMode(), model_->localVocation()});
  ranking_ = panel;
  // Closing the popover, however it comes about, is what takes the flag back through this
  // callback.
  overlay_->showCardlessPopover(panel, rankingBadge_, [this] { model_->setShowFullRanking(false); });
}

void GuildHallView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

// The model hears of it after the base class; for a member this starts the fetch.
void GuildHallView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->setShown(true);
}

void GuildHallView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  model_->setShown(false);
}

void GuildHallView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintHall(p);
}

// Centres the picture and the two lines as one block. With line heights of 20 and 16 the block is
// 116 high, so in a hall of 560 it starts at 222.
void GuildHallView::paintInvitation(QPainter& p) {
  const QString first = localized("Tu n'as pas encore de guilde.");
  const QString second = localized("Rejoins-la depuis Réglages → Guilde avec ton adresse pro.");
  const double h1 = QFontMetricsF(Theme::display(16)).height();
  const double h2 = QFontMetricsF(Theme::body(13)).height();
  double y = (height() - (56 + 12 + h1 + 12 + h2)) / 2;
  PixelSprite::paint(p, QRectF((width() - 56) / 2.0, y, 56, 56),
                     std::optional<QString>(QStringLiteral("deco_castle")), QStringLiteral("🏰"));
  y += 56 + 12;
  p.setFont(Theme::display(16));
  p.setPen(Theme::color(Theme::text, this));
  p.drawText(QRectF(0, y, width(), h1), Qt::AlignCenter, first);
  y += h1 + 12;
  p.setFont(Theme::body(13));
  p.setPen(Theme::color(Theme::textDim, this));
  p.drawText(QRectF(0, y, width(), h2), Qt::AlignCenter, second);
}

// The far seats are drawn through a clip that leaves out the rim's ellipse, so the table already
// in the map picture shows where their lower halves would be.
void GuildHallView::paintSeats(QPainter& p) {
  const QList<GuildHallModel::Seat> seats = model_->seats(size());
  QPainterPath rim;
  rim.addEllipse(GuildHallModel::tableRim(size()));
  QPainterPath hall;
  hall.addRect(QRectF(rect()));
  const QPainterPath aboveTheTable = hall.subtracted(rim);
  // Those behind the table first, cut by its rim, then those before it.
  for (const bool behind : {true, false}) {
    for (const GuildHallModel::Seat& seat : seats) {
      if (seat.behindTable != behind) continue;
      p.save();
      // Intersecting keeps the clip that the caller has set; replacing it would drop the bounds of
      // the hall.
      if (behind) p.setClipPath(aboveTheTable, Qt::IntersectClip);
      PixelSprite::paint(p, seat.frame, seat.asset, QStringLiteral("🧙"));
      p.restore();
    }
  }
}

// Fills the kept picture, from the map up through the figures and a shade that darkens downwards
// to the badges and the glow. It reads the board and the boss's progress, so a change of either
// has to invalidate the picture.
void GuildHallView::paintStill(QPainter& p) {
  const QRectF all(rect());
  p.fillRect(all, Theme::color(Theme::base, this));
  p.setRenderHint(QPainter::TextAntialiasing);
  p.save();
  // The map fills its frame by overflowing it, so the clip holds it to the hall.
  p.setClipRect(all);
  GuildHallMapBackground::paint(p, all, Theme::appearanceOf(this));
  paintSeats(p);
  p.restore();
  QLinearGradient shade(all.topLeft(), all.bottomLeft());
  shade.setColorAt(0, QColor(0, 0, 0, int(0.05 * 255)));
  shade.setColorAt(0.5, QColor(0, 0, 0, int(0.10 * 255)));
  shade.setColorAt(1, QColor(0, 0, 0, int(0.34 * 255)));
  p.fillRect(all, shade);

  const auto g = GuildHallModel::geometry(size());
  const std::optional<GuildBoard>& board = model_->board();
  p.setRenderHint(QPainter::Antialiasing);

  // The badges, under the boss.
  if (board) {
    const QColor amber = Theme::color(Theme::amber, this);
    const QRectF xp = centred(g.xp, xpBadgeSize());
    QPainterPath path;
    path.addRoundedRect(xp, 7, 7);
    p.fillPath(path, QColor(0, 0, 0, int(0.48 * 255)));
    p.setPen(QPen(GuildPanelChrome::faded(amber, 0.38), 1));
    p.drawPath(path);
    // From here x walks from left to right in the steps counted by xpBadgeSize().
    double x = xp.left() + 7;
    IconCatalogue::paint(p, QRectF(x, xp.center().y() - 5, 10, 10), QStringLiteral("chart.bar.fill"), amber);
    x += 10 + 4;
    const QString total = QString::number(board->totalXp);
    const double totalW = QFontMetricsF(Theme::num(11)).horizontalAdvance(total);
    p.setFont(Theme::num(11));
    p.setPen(amber);
    p.drawText(QRectF(x, xp.top(), totalW + 1, xp.height()), Qt::AlignLeft | Qt::AlignVCenter, total);
    x += totalW + 4;
    p.setFont(Theme::body(8, true));
    p.setPen(Theme::color(Theme::textDim, this));
    p.drawText(QRectF(x, xp.top(), xp.right() - x, xp.height()), Qt::AlignLeft | Qt::AlignVCenter,
               localized("XP"));

    const QRectF rank = centred(g.ranking, rankingBadgeSize());
    QPainterPath badge;
    badge.addRoundedRect(rank, 8, 8);
    p.fillPath(badge, QColor(0, 0, 0, int(0.58 * 255)));
    p.setPen(QPen(GuildPanelChrome::faded(Theme::color(Theme::primary, this), 0.55), 1.2));
    p.drawPath(badge);
    QFont medal = QFont();
    medal.setPixelSize(15);
    const QRectF inner = rank.adjusted(9, 6, -9, -6);
    p.setFont(medal);
    p.drawText(QRectF(inner.left(), inner.top(), 20, inner.height()), Qt::AlignCenter,
               QStringLiteral("🥇"));
    // The medal takes 20 and a gap 7. Of the badge's 138 that leaves 93 for the text, and a longer
    // name ends in an ellipsis.
    const double left = inner.left() + 20 + 7;
    const auto [leader, leaderXp] = GuildHallModel::leader(*board);
    const double nameH = QFontMetricsF(Theme::display(11)).height();
    p.setFont(Theme::display(11));
    p.setPen(Qt::white);
    p.drawText(QRectF(left, inner.top(), inner.right() - left, nameH), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(Theme::display(11)).elidedText(leader, Qt::ElideRight, inner.right() - left));
    p.setFont(Theme::num(11));
    p.setPen(amber);
    p.drawText(
        QRectF(left, inner.top() + nameH + 1, inner.right() - left, QFontMetricsF(Theme::num(11)).height()),
        Qt::AlignLeft | Qt::AlignVCenter, leaderXp);
  }

  // The boss's glow, more under the pointer.
  {
    const double b = bossProgress_;
    const QRectF sprite = g.bossSprite;
    // From rest to full hover the blur goes from 9 to 18 and the strength at the centre from 0.5
    // to 0.95.
    const double blur = 9 + 9 * b;
    QRadialGradient glow(sprite.center(), sprite.width() / 2 + blur);
    const QColor ember = Theme::color(Theme::ember, this);
    glow.setColorAt(0, GuildPanelChrome::faded(ember, 0.5 + 0.45 * b));
    glow.setColorAt(0.55, GuildPanelChrome::faded(ember, (0.5 + 0.45 * b) * 0.45));
    glow.setColorAt(1, GuildPanelChrome::faded(ember, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // At scale 1 the disc grows from about 63 to 72, within the area that a new frame of the boss
    // redraws.
    const double r = sprite.width() / 2 * 0.7 + blur;
    p.drawEllipse(sprite.center(), r, r);
    p.restore();
  }
}

// Without a guild the invitation is the whole picture. Otherwise the order counts: the still layer
// covers the hall, the boss stands on its glow, and the cards come last so that nothing hides
// them.
void GuildHallView::paintHall(QPainter& p) {
  const QRectF all(rect());
  if (!model_->isMember()) {
    p.fillRect(all, Theme::color(Theme::base, this));
    p.setRenderHint(QPainter::TextAntialiasing);
    paintInvitation(p);
    return;
  }
  // The hall, its people, its badges and the boss's glow stand still while
  // the boss idles: drawn once per change and copied, so that a frame of
  // the idle draws only the boss (and a card under the pointer).
  const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // The size, the pixel ratio and the base colour go along with the request, and paintStill is
  // handed over as the way to draw the picture afresh.
  p.drawImage(QPointF(0, 0), still_.picture(size(), ratio, Theme::color(Theme::base, this).rgba(),
                                            [this](QPainter& painter) { paintStill(painter); }));
  // Set here again because paintStill sets its hints on the painter it is given.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const auto g = GuildHallModel::geometry(size());
  const std::optional<GuildBoard>& board = model_->board();

  // The boss, standing larger under the pointer.
  {
    const double b = bossProgress_;
    const QRectF sprite = g.bossSprite;
    p.save();
    // With the origin at the sprite's centre, the growth of up to 6 % spreads evenly and the boss
    // doesn't drift.
    p.translate(sprite.center());
    p.scale(1 + 0.06 * b, 1 + 0.06 * b);
    boss_->paint(p, sprite.translated(-sprite.center()));
    p.restore();
  }

  // The cards, over everything.
  const QString language = Loc::currentLanguage();
  // The progress decides, not the hover flag, so the card fades out after the pointer has left.
  if (model_->season() && bossProgress_ > 0) {
    const double h = GuildBossCard::height(*model_->season(), language);
    const QPointF c = GuildHallModel::bossCardCentre(size(), g);
    p.save();
    // Opacity and size share one progress: halfway the card is half transparent and at 0.985 of
    // its size, growing around its own centre.
    p.setOpacity(bossProgress_);
    p.translate(c);
    p.scale(0.97 + 0.03 * bossProgress_, 0.97 + 0.03 * bossProgress_);
    GuildBossCard::paint(p, centred(QPointF(), QSizeF(GuildBossCard::kWidth, h)), *model_->season(), language,
                         *medallion_, this);
    p.restore();
  }
  // Fades on its own progress, so both cards can show for a moment as the pointer goes from one
  // area to the other; this one then lies on top.
  if (board && xpProgress_ > 0) {
    const double h = GuildWeekCard::height(*board);
    const QPointF c = GuildHallModel::weekCardCentre(size(), g);
    p.save();
    p.setOpacity(xpProgress_);
    p.translate(c);
    p.scale(0.97 + 0.03 * xpProgress_, 0.97 + 0.03 * xpProgress_);
    GuildWeekCard::paint(p, centred(QPointF(), QSizeF(GuildWeekCard::kWidth, h)), *board, model_->todayKey(),
                         this);
    p.restore();
  }
}

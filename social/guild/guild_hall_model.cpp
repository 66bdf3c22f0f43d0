/*
 * Holds the hall's state and works out where its parts stand. Being shown and being a member
 * together decide whether the hall is on screen; sync() watches that pair and starts a fetch when
 * it turns true. The answer comes back through a coroutine that checks it is still wanted before
 * it replaces the board. The static functions at the end turn a hall size into frames and card
 * centres without touching the state.
 */
#include "social/guild/guild_hall_model.h"

#include <QPointer>
#include <algorithm>

#include "app/ui/localized.h"
#include "platform/clock/clock.h"
#include "services/guild/guild_service.h"
#include "social/guild/guild_member_row.h"

// sync() runs before changed() goes out, so joining a guild while the hall is open starts the
// fetch before the listeners redraw.
GuildHallModel::GuildHallModel(GuildService& service, const Clock& clock, std::function<RPGMode()> localMode,
                               QObject* parent)
    : QObject(parent), service_(service), clock_(clock), localMode_(std::move(localMode)) {
  connect(&service_, &GuildService::changed, this, [this] {
    sync();
    emit changed();
  });
}

bool GuildHallModel::isMember() const { return service_.isMember(); }

QString GuildHallModel::title() const {
  const auto& name = service_.guildName();
  return name && !name->isEmpty() ? *name : localized("Salle de guilde");
}

QString GuildHallModel::todayKey() const { return service_.dayKey(clock_.now()); }

RPGMode GuildHallModel::localMode() const { return localMode_ ? localMode_() : RPGMode::heroicPapa; }

// Empty both without a payload and with a payload that has no vocation.
std::optional<QString> GuildHallModel::localVocation() const {
  const auto payload = service_.currentPayload();
  return payload ? payload->vocation : std::nullopt;
}

// The static empty value gives the reference something lasting to point to when there is no board.
const std::optional<GuildBoard::Season>& GuildHallModel::season() const {
  static const std::optional<GuildBoard::Season> none;
  return board_ ? board_->season : none;
}

QString GuildHallModel::bossAsset() const {
  return season() ? QStringLiteral("guild_boss_") + season()->boss.key
                  : QStringLiteral("guild_boss_leviathan_backlog");
}

QString GuildHallModel::bossEmoji() const { return season() ? season()->boss.emoji : QStringLiteral("🐉"); }

// The early return also ends a loop: the view calls this from its own answer to changed(), and a
// repeated value must not emit again.
void GuildHallModel::setBossHovered(bool hovered) {
  if (hovered == bossHovered_) return;
  bossHovered_ = hovered;
  emit changed();
}

void GuildHallModel::setXpHovered(bool hovered) {
  if (hovered == xpHovered_) return;
  xpHovered_ = hovered;
  emit changed();
}

void GuildHallModel::setShowFullRanking(bool shown) {
  if (shown == showFullRanking_) return;
  showFullRanking_ = shown;
  emit changed();
}

void GuildHallModel::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  sync();
}

// Acts on a change of the pair alone; a service change that leaves it as it was fetches nothing.
void GuildHallModel::sync() {
  const bool onScreen = shown_ && service_.isMember();
  if (onScreen == hallOnScreen_) return;
  hallOnScreen_ = onScreen;
  // Leaving the screen drops the answer under way; coming on it fetches once.
  ++generation_;
  if (onScreen) {
    ++fetches_;
    reload(generation_);
  }
}

// The generation is passed by value so that it can be compared with the current one after the
// wait. fetchEnded() follows a kept, dropped or failed answer alike, but not the model's own end.
QCoro::Task<> GuildHallModel::reload(quint64 generation) {
  QPointer<GuildHallModel> self(this);
  std::optional<GuildBoard> fetched;
  try {
    fetched = co_await service_.fetchBoard();
  } catch (...) {
    // Not shown: the hall keeps what it had and the next visit tries again.
  }
  // The model may be gone when the wait ends, so no member is read before this check.
  if (!self) co_return;
  // Shown makes generation 1 and hidden 2: an answer asked for under 1 no longer matches and is
  // dropped.
  if (fetched && generation == generation_) {
    board_ = std::move(fetched);
    emit changed();
  }
  emit fetchEnded();
}

std::pair<QString, QString> GuildHallModel::leader(const GuildBoard& board) {
  if (board.board.isEmpty()) return {localized("Aucun héros"), QStringLiteral("0 XP")};
  const GuildBoard::Entry& first = board.board.first();
  return {first.tovikName, QString::number(first.weekXp) + QStringLiteral(" XP")};
}

QMap<QString, GuildRole> GuildHallModel::roles(const GuildBoard& board) {
  QList<GuildRoles::MemberProfile> profiles;
  profiles.reserve(board.board.size());
  for (const auto& e : board.board) profiles.append({e.memberId, e.weekXp, e.weekQuests, e.streak});
  return GuildRoles::assign(profiles);
}

namespace {

QRectF centred(QPointF centre, QSizeF size) {
  return QRectF(centre - QPointF(size.width(), size.height()) / 2, size);
}

// In a hall of 200 × 100 the scale is about 0.12, so 78 units shrink to about 9 and are raised to
// 24.
QSizeF hoverSize(const KingdomMapProjection& p, double w, double h) {
  return {std::max(p.length(w), GuildHallModel::kMinHoverSide),
          std::max(p.length(h), GuildHallModel::kMinHoverSide)};
}

}  // namespace

GuildHallModel::Geometry GuildHallModel::geometry(QSizeF size) {
  const KingdomMapProjection p(size);
  Geometry g{p, p.point(kBossPoint), p.point(kXpPoint), p.point(kRankingPoint), {}, {}, {}};
  g.bossSprite = centred(g.boss, QSizeF(p.length(154), p.length(154)));
  g.bossHover = centred(g.boss, hoverSize(p, 78, 102));
  g.xpHover = centred(g.xp, hoverSize(p, 92, 62));
  return g;
}

namespace {

// The seats' frames on the hall map (192 units square, a character's still
// at the hall's pixel), in the order they fill; the last two are behind the
// table.
constexpr QRectF kSeatFrames[GuildHallModel::kSeatCount] = {
    {540, 480, 192, 192},  {944, 480, 192, 192}, {400, 420, 192, 192},
    {1080, 420, 192, 192}, {540, 220, 192, 192}, {944, 220, 192, 192},
};
// Seats 4 and 5, counted from 0, are those behind the table; reordering the frames must keep this
// in step.
constexpr qsizetype kFirstSeatBehind = 4;
constexpr QRectF kTableRim{526, 330, 620, 320};

QRectF projected(const KingdomMapProjection& p, const QRectF& frame) {
  return QRectF(p.point(frame.topLeft()), QSizeF(p.length(frame.width()), p.length(frame.height())));
}

}  // namespace

// The list's own length picks the next frame, so the board's order fills the seats and members
// past the sixth are left out.
QList<GuildHallModel::Seat> GuildHallModel::seats(QSizeF size) const {
  QList<Seat> out;
  if (!board_) return out;
  const KingdomMapProjection p(size);
  for (const GuildBoard::Entry& entry : board_->board) {
    const qsizetype i = out.size();
    if (i >= kSeatCount) break;
    out.append({entry.memberId, GuildMemberRow::spriteAsset(entry, localMode(), localVocation()),
                projected(p, kSeatFrames[i]), i >= kFirstSeatBehind});
  }
  return out;
}

QRectF GuildHallModel::tableRim(QSizeF size) { return projected(KingdomMapProjection(size), kTableRim); }

// At 205 from a side the 370 wide card keeps 20 free. In a hall 300 wide the upper bound, 95, wins
// over 205.
QPointF GuildHallModel::bossCardCentre(QSizeF size, const Geometry& g) {
  const double s = g.projection.scale();
  return {std::min(size.width() - 205, std::max(205.0, g.boss.x() - 8 * s)),
          std::min(size.height() - 170, std::max(150.0, g.boss.y() - 238 * s))};
}

QPointF GuildHallModel::weekCardCentre(QSizeF size, const Geometry& g) {
  const double s = g.projection.scale();
  return {std::min(size.width() - 190, std::max(190.0, g.xp.x())),
          std::min(size.height() - 140, std::max(120.0, g.xp.y() - 134 * s))};
}

/*
 * Lays out and paints one member's line in the guild ranking: place, sprite tile, name, badges,
 * activity, and the XP column on the right. The static helpers turn a board entry into texts,
 * badges and a sprite name; the constructor stores the badges and the sprite, and the other texts
 * are made again at each use. The size hint, the badge rectangles and the painting each add up the
 * same heights and gaps, so a change to one of these numbers has to be made in all three.
 */
#include "social/guild/guild_member_row.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/enum_coding.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/tovik_sprites.h"
#include "social/guild/guild_panel_chrome.h"

namespace {

// Together these put the left edge of the text column at 28 + 10 + 36 + 10 = 84, a sum that
// badgeRects and paintEvent each work out for themselves.
constexpr double kRankWidth = 28;
constexpr double kTile = 36;
constexpr double kSpacing = 10;
constexpr double kBadgeHeight = 18;

double lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

// The name and the week's XP use different fonts on one line; the taller of the two sets its
// height, so that both can be centred in it.
double nameLineHeight() { return std::max(lineHeight(Theme::display(13)), lineHeight(Theme::num(14))); }

// Measuring and painting both take the font from here; a badge drawn in another font would no
// longer fit its rectangle.
QFont badgeFont(const GuildMemberRow::Badge& badge) {
  return badge.kind == GuildMemberRow::Badge::Kind::streak ? Theme::body(11, true) : Theme::body(10, true);
}

// A role or title gets 6 pixels of padding on each side for its capsule. The streak is bare text
// and gets none.
double badgeWidth(const GuildMemberRow::Badge& badge) {
  const double text = QFontMetricsF(badgeFont(badge)).horizontalAdvance(badge.text);
  return badge.kind == GuildMemberRow::Badge::Kind::streak ? text : text + 12;
}

}  // namespace

// The order of this table is the order in which titles appear in the row.
const QList<GuildMemberRow::TitleBadge>& GuildMemberRow::titleBadges() {
  static const QList<TitleBadge> table{
      {"porte_etendard", "🏆"}, {"fleau_du_boss", "🗡️"}, {"sentinelle", "🛡️"}, {"doyen", "🦉"}};
  return table;
}

QString GuildMemberRow::rankLabel(int rank) {
  switch (rank) {
    case 1:
      return QStringLiteral("🥇");
    case 2:
      return QStringLiteral("🥈");
    case 3:
      return QStringLiteral("🥉");
    default:
      // Any other number, zero and below included, is written with a full stop: 4 gives "4."
      return QString::number(rank) + u'.';
  }
}

QString GuildMemberRow::roleLabel(GuildRole role) {
  switch (role) {
    case GuildRole::champion:
      return localized("Champion");
    case GuildRole::artisan:
      return localized("Artisan");
    case GuildRole::gardien:
      return localized("Gardien");
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler that checks
  // switches can point out a role added later.
  return {};
}

QString GuildMemberRow::roleHelp(GuildRole role) {
  switch (role) {
    case GuildRole::champion:
      return localized("Champion — porte l'élan de la guilde (la plus forte part d'XP cette semaine)");
    case GuildRole::artisan:
      return localized("Artisan — la plus forte part de quêtes accomplies cette semaine");
    case GuildRole::gardien:
      return localized("Gardien — la série la plus régulière de la guilde");
  }
  return {};
}

QString GuildMemberRow::shortTitle(const QString& key) {
  if (key == QLatin1String("porte_etendard")) return localized("Étendard");
  if (key == QLatin1String("fleau_du_boss")) return localized("Fléau");
  if (key == QLatin1String("sentinelle")) return localized("Sentinelle");
  if (key == QLatin1String("doyen")) return localized("Doyen");
  return key;
}

QString GuildMemberRow::titleHelp(const QString& key) {
  if (key == QLatin1String("porte_etendard"))
    return localized("Porte-étendard — plus d'XP la semaine dernière");
  if (key == QLatin1String("fleau_du_boss"))
    return localized("Fléau du boss — coup fatal de la semaine dernière");
  if (key == QLatin1String("sentinelle"))
    return localized("Sentinelle — meilleure série de la semaine dernière");
  if (key == QLatin1String("doyen")) return localized("Doyen — membre le plus ancien de la guilde");
  // An empty help text means no tooltip: event() passes over such a badge.
  return {};
}

// The year is left out only when both days can be read and share it. With today at 2025-06-10,
// 2025-03-04 shows day and month, while 2024-12-30 also shows its year, as does any day when
// todayKey can't be read.
QString GuildMemberRow::readableDay(const QString& dayKey, const QString& todayKey) {
  const QDate day = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid()) return dayKey;  // as the board sent it, rather than nothing
  const QDate today = QDate::fromString(todayKey, QStringLiteral("yyyy-MM-dd"));
  const QString skeleton =
      today.isValid() && today.year() == day.year() ? QStringLiteral("MMMd") : QStringLiteral("yMMMd");
  // The moment is built and formatted in the same zone, so the machine's own time zone can't move
  // it to a neighbouring day.
  const QTimeZone utc = QTimeZone::utc();
  return DateSkeleton::format(QDateTime(day, QTime(12, 0), utc), utc, skeleton, Loc::currentLanguage());
}

// A count below 1 adds no quest part, so the line may hold the activity alone. Three quests and a
// last day equal to todayKey give "3 quêtes cette semaine · actif aujourd'hui". Today is
// recognised by comparing the texts, so both keys must be written in the same format.
QString GuildMemberRow::activitySubtitle(const GuildBoard::Entry& entry, const QString& todayKey) {
  QStringList parts;
  if (entry.weekQuests == 1)
    parts << localized("1 quête cette semaine");
  else if (entry.weekQuests >= 2)
    parts << Format::format(localized("%lld quêtes cette semaine"), {entry.weekQuests});
  if (!entry.lastActiveDay)
    parts << localized("pas encore de push");
  else if (*entry.lastActiveDay == todayKey)
    parts << localized("actif aujourd'hui");
  else
    parts << Format::format(localized("vu le %@"), {readableDay(*entry.lastActiveDay, todayKey)});
  return parts.join(QStringLiteral(" · "));
}

std::optional<QString> GuildMemberRow::todayLine(qint64 todayXp) {
  // No value, rather than an empty text, tells sizeHint and paintEvent to leave out the second
  // line of the XP column.
  if (todayXp < 1) return std::nullopt;
  return Format::format(localized("+%lld aujourd'hui"), {todayXp});
}

std::optional<QList<GuildMemberRow::Badge>> GuildMemberRow::badgeLine(const GuildBoard::Entry& entry,
                                                                      const QStringList& titles,
                                                                      const std::optional<GuildRole>& role) {
  // Without a value here the row has no badge line at all, neither its height nor its tooltips.
  if (!role && titles.isEmpty() && entry.streak < 1) return std::nullopt;
  QList<Badge> badges;
  if (role)
    badges.append({Badge::Kind::role, emoji(*role) + u' ' + roleLabel(*role), roleHelp(*role),
                   QStringLiteral("guild-role-") + toString(*role)});
  // Walking the table instead of the member's list fixes the order, shows a title once even if it
  // is listed twice, and drops ids the table doesn't know.
  for (const TitleBadge& t : titleBadges()) {
    const QString id = QString::fromLatin1(t.id);
    if (!titles.contains(id)) continue;
    badges.append({Badge::Kind::title, QString::fromUtf8(t.emoji) + u' ' + shortTitle(id), titleHelp(id),
                   QStringLiteral("guild-title-") + id});
  }
  if (entry.streak >= 1)
    badges.append({Badge::Kind::streak, QStringLiteral("🔥 ") + QString::number(entry.streak), {}, {}});
  return badges;
}

std::optional<QString> GuildMemberRow::spriteAsset(const Inputs& inputs) {
  return spriteAsset(inputs.entry, inputs.localMode, inputs.localVocation);
}

// Your own row follows the local settings, the others follow the board. If the board says
// "funambule" and the local vocation is "gardien", your row uses "gardien"; without a local
// vocation it keeps the board's. An empty vocation on the board counts as none.
std::optional<QString> GuildMemberRow::spriteAsset(const GuildBoard::Entry& e, RPGMode localMode,
                                                   const std::optional<QString>& localVocation) {
  std::optional<QString> vocation;
  if (!e.vocation.isEmpty()) vocation = e.vocation;
  RPGMode mode = localMode;
  if (e.isYou) {
    if (localVocation) vocation = localVocation;
  } else {
    // A mode that can't be read falls back to the local one, so the row still asks for a sprite.
    mode = fromString<RPGMode>(e.mode).value_or(localMode);
  }
  return TovikSprites::assetName(mode, vocation);
}

// The parameter has been moved from by the time the body runs, so everything below must read
// inputs_.
GuildMemberRow::GuildMemberRow(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("guild-member-") + inputs_.entry.memberId);
  badges_ = badgeLine(inputs_.entry, inputs_.titles, inputs_.role);
  sprite_ = spriteAsset(inputs_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height is the tallest of three: the text column, the XP column and the tile. With a name
// line of 18 and an activity line of 14, the text needs 18 + 2 + 14 = 34 and the tile's 36 wins; a
// badge line makes it 54. The vertical policy is fixed, so a layout gives the row this height,
// while the width of 300 is only a preference.
QSize GuildMemberRow::sizeHint() const {
  double h = nameLineHeight();
  if (badges_) h += 2 + kBadgeHeight;
  h += 2 + lineHeight(Theme::body(11));
  if (todayLine(inputs_.entry.todayXp))
    h = std::max(h, nameLineHeight() + 1 + lineHeight(Theme::body(10, true)));
  return QSize(300, int(std::ceil(std::max(h, kTile))));
}

// Gives one rectangle per badge, in the order of badges_, since callers use one index for both.
// With widths of 70 and 50, the badges start at 84 and 84 + 70 + 6 = 160. Nothing here stops at
// the row's width; the callers deal with badges that run over.
QList<QRectF> GuildMemberRow::badgeRects() const {
  QList<QRectF> rects;
  if (!badges_) return rects;
  double x = kRankWidth + kSpacing + kTile + kSpacing;
  const double y = nameLineHeight() + 2;
  for (const Badge& b : *badges_) {
    const double w = badgeWidth(b);
    rects.append(QRectF(x, y, w, kBadgeHeight));
    x += w + 6;
  }
  return rects;
}

// The badges are painted, not widgets of their own, so their tooltips are found by testing the
// pointer against the same rectangles the painting uses.
bool GuildMemberRow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && badges_) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QList<QRectF> rects = badgeRects();
    for (qsizetype i = 0; i < rects.size(); ++i) {
      // A badge that runs past the row's right edge gives no tooltip.
      if (rects[i].contains(help->pos()) && !badges_->at(i).tooltip.isEmpty() &&
          rects[i].right() <= width()) {
        QToolTip::showText(help->globalPos(), badges_->at(i).tooltip, this);
        return true;
      }
    }
    // Between badges, a tooltip left from a neighbour is closed, and the ignored event goes on to
    // the parent widget.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void GuildMemberRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const GuildBoard::Entry& e = inputs_.entry;

  // The place, right-aligned in its column.
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(13);
  p.setFont(mono);
  p.setPen(Theme::color(Theme::text, this));
  p.drawText(QRectF(0, 9, kRankWidth, 20), Qt::AlignRight | Qt::AlignTop, rankLabel(inputs_.rank));

  // The sprite on its tile.
  const QRectF tile(kRankWidth + kSpacing, 0, kTile, kTile);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, 9, 9);
  p.fillPath(tilePath, Theme::color(Theme::cardElevated, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  p.drawPath(tilePath);
  PixelSprite::paint(p, QRectF(tile.center() - QPointF(15, 15), QSizeF(30, 30)), sprite_,
                     QStringLiteral("🧙"));

  const double left = tile.right() + kSpacing;
  const double right = width();
  const double nameH = nameLineHeight();

  // The XP column, trailing.
  const QString weekXp = QString::number(e.weekXp) + QStringLiteral(" XP");
  const double xpW = QFontMetricsF(Theme::num(14)).horizontalAdvance(weekXp);
  const std::optional<QString> today = todayLine(e.todayXp);
  // The wider of the two lines sets the column, and both end at the row's right edge. It is
  // measured before the name, which gets what is left.
  double columnW = xpW;
  if (today) columnW = std::max(columnW, QFontMetricsF(Theme::body(10, true)).horizontalAdvance(*today));
  p.setFont(Theme::num(14));
  p.setPen(Theme::color(Theme::text, this));
  p.drawText(QRectF(right - columnW, 0, columnW, nameH), Qt::AlignRight | Qt::AlignVCenter, weekXp);
  if (today) {
    p.setFont(Theme::body(10, true));
    p.setPen(Theme::color(Theme::primaryBright, this));
    p.drawText(QRectF(right - columnW, nameH + 1, columnW, lineHeight(Theme::body(10, true))),
               Qt::AlignRight | Qt::AlignVCenter, *today);
  }

  // The name, then "toi".
  double nameRight = right - columnW - 6;
  QRectF youTag;
  const QString you = localized("toi");
  // The tag's width is taken off before the name is shortened, so a long name can't push it into
  // the XP. In a row of 300 with a column of 60 and a tag of 30, the name ends by 300 - 66 - 36 =
  // 198, which leaves it 114 pixels from 84.
  if (e.isYou) {
    const double tagW = QFontMetricsF(Theme::body(10, true)).horizontalAdvance(you) + 12;
    youTag = QRectF(0, (nameH - 16) / 2, tagW, 16);
    nameRight -= tagW + 6;
  }
  p.setFont(Theme::display(13));
  p.setPen(Theme::color(Theme::text, this));
  // In a very narrow row the room can fall below zero, hence the floor.
  const QString name = QFontMetricsF(Theme::display(13))
                           .elidedText(e.tovikName, Qt::ElideRight, std::max(0.0, nameRight - left));
  const double nameW = QFontMetricsF(Theme::display(13)).horizontalAdvance(name);
  p.drawText(QRectF(left, 0, nameW + 1, nameH), Qt::AlignLeft | Qt::AlignVCenter, name);
  if (e.isYou) {
    // The tag follows the name as drawn, so its left edge is known only after the shortening.
    youTag.moveLeft(left + nameW + 6);
    const QColor primary = Theme::color(Theme::primary, this);
    QPainterPath capsule;
    capsule.addRoundedRect(youTag, 8, 8);
    p.fillPath(capsule, GuildPanelChrome::faded(primary, 0.14));
    p.setPen(QPen(GuildPanelChrome::faded(primary, 0.5), 1));
    p.drawPath(capsule);
    p.setFont(Theme::body(10, true));
    p.setPen(primary);
    p.drawText(youTag, Qt::AlignCenter, you);
  }

  double y = nameH + 2;
  if (badges_) {
    const QList<QRectF> rects = badgeRects();
    p.save();
    // Badges that don't fit are cut off, not dropped. Today's XP line reaches down beside them, so
    // when it shows they stop 6 pixels before its column; otherwise they may run to the row's
    // edge. The extra pixel of height leaves room for the capsules' lower outline, which straddles
    // the edge of the rectangle.
    p.setClipRect(QRectF(left, y, right - left - (today ? columnW + 6 : 0), kBadgeHeight + 1));
    const QColor primary = Theme::color(Theme::primary, this);
    for (qsizetype i = 0; i < rects.size(); ++i) {
      const Badge& b = badges_->at(i);
      p.setFont(badgeFont(b));
      if (b.kind == Badge::Kind::streak) {
        p.setPen(Theme::color(Theme::amber, this));
        p.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter, b.text);
        continue;
      }
      QPainterPath capsule;
      capsule.addRoundedRect(rects[i], kBadgeHeight / 2, kBadgeHeight / 2);
      if (b.kind == Badge::Kind::role) {
        p.fillPath(capsule, GuildPanelChrome::faded(primary, 0.12));
        p.setPen(QPen(GuildPanelChrome::faded(primary, 0.45), 1));
      } else {
        p.fillPath(capsule, GuildPanelChrome::faded(Theme::color(Theme::cardElevated, this), 0.82));
        p.setPen(QPen(GuildPanelChrome::faded(Theme::color(Theme::border, this), 0.75), 1));
      }
      p.drawPath(capsule);
      p.setPen(Theme::color(Theme::text, this));
      p.drawText(rects[i], Qt::AlignCenter, b.text);
    }
    // The clip has to be gone before the activity line, which lies below it and would not show.
    p.restore();
    // The same step as in sizeHint; a larger one here would push the activity line out of the
    // row's height.
    y += kBadgeHeight + 2;
  }

  p.setFont(Theme::body(11));
  p.setPen(Theme::color(Theme::textFaint, this));
  const QString activity =
      QFontMetricsF(Theme::body(11))
          .elidedText(activitySubtitle(e, inputs_.todayKey), Qt::ElideRight, std::max(0.0, right - left));
  p.drawText(QRectF(left, y, right - left, lineHeight(Theme::body(11))), Qt::AlignLeft | Qt::AlignVCenter,
             activity);
}

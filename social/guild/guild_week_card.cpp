/*
 * Computes and paints the guild's weekly summary: total XP with its trend, quests done, a line on
 * how the roles complement each other, and a bar chart of the days. The functions keep no state;
 * they derive everything from the board, and paint and height both build on the same helpers. The
 * caller sizes the card with height and then passes a rectangle of that size to paint, so a change
 * to the rows of one must be made in the other.
 */
#include "social/guild/guild_week_card.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/kingdom/guild_roles.h"
#include "social/guild/guild_hall_model.h"
#include "social/guild/guild_panel_chrome.h"

namespace GuildWeekCard {
namespace {

constexpr double kRowSpacing = 10;
constexpr double kPadding = GuildPanelChrome::kPadding;

// The rectangle is 10000 high so that only the width limits the text; the result is the height of
// the wrapped lines.
double textHeight(const QFont& font, const QString& text, double width) {
  return QFontMetricsF(font)
      .boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text)
      .height();
}

double summaryHeight() {
  return std::max(QFontMetricsF(Theme::num(20)).height(), QFontMetricsF(Theme::body(11)).height());
}

}  // namespace

// Compares this week with the last. With 1500 XP after 1200 the difference is 300, which gives 25
// and the text "+25 %". Without XP last week there is no base to divide by, so there is no trend.
std::optional<Trend> trend(qint64 totalXp, qint64 lastWeekXp) {
  if (lastWeekXp < 1) return std::nullopt;
  const qint64 delta = totalXp - lastWeekXp;
  Trend t;
  t.percent = qint64(std::round(double(delta) / double(lastWeekXp) * 100));
  // The direction comes from the difference and not from the rounded percentage: 10001 after 10000
  // rounds to 0 % but still points up.
  if (delta > 0) {
    t.direction = Direction::up;
    t.symbol = QStringLiteral("arrow.up.right");
    t.color = Theme::success;
  } else if (delta == 0) {
    t.direction = Direction::flat;
    t.symbol = QStringLiteral("arrow.right");
    t.color = Theme::textFaint;
  } else {
    t.direction = Direction::down;
    t.symbol = QStringLiteral("arrow.down.right");
    t.color = Theme::ember;
  }
  // Only the plus is added by hand, since QString::number already writes the minus.
  t.text =
      (t.percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(t.percent) + QStringLiteral(" %");
  t.tooltip = Format::format(localized("Par rapport à la semaine dernière (%lld XP)"), {lastWeekXp});
  return t;
}

std::optional<QString> synergyLine(const GuildBoard& board) {
  const auto roles = GuildHallModel::roles(board);
  // The set drops repeated roles: three members of whom two share a role count as 2.
  const qsizetype distinct = QSet<GuildRole>(roles.cbegin(), roles.cend()).size();
  switch (GuildRoles::synergy(roles)) {
    case GuildRoles::Synergy::solo:
      // A guild of one has nobody to complement, so the line is left out rather than promising
      // company.
      if (board.board.size() < 2) return std::nullopt;
      return localized("🤝 Un seul profil actif — la complémentarité viendra avec tes compagnons");
    case GuildRoles::Synergy::emerging:
      return Format::format(localized("🤝 Synergie naissante — %lld rôles complémentaires"),
                            {qint64(distinct)});
    case GuildRoles::Synergy::balanced:
      return localized("🤝 Guilde équilibrée — 3 rôles complémentaires");
  }
  // Reached only for a value that none of the cases names.
  return std::nullopt;
}

QString questsLine(const GuildBoard& board) {
  qint64 done = 0;
  for (const auto& e : board.board) done += e.weekQuests;
  return Format::format(localized("Quêtes accomplies : %lld"), {done});
}

// The letter follows the app's language, not the system's: a Monday is M in English and L in
// French. A key that is not a date gives an empty string, and the bar is then drawn without a
// letter.
QString dayInitial(const QString& dayKey) {
  const QDate date = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) return {};
  return QLocale(Loc::currentLanguage()).dayName(date.dayOfWeek(), QLocale::NarrowFormat).toUpper();
}

QList<Bar> bars(const GuildBoard& board, const QString& todayKey) {
  // Starting at 1 avoids a division by zero in a week without XP, where the bars then all get the
  // minimum height.
  qint64 peak = 1;
  for (const auto& d : board.days) peak = std::max(peak, d.xp);
  // Each day at its weekday when the days are dates of distinct weekdays;
  // in their order otherwise.
  QSet<int> weekdays;
  for (const auto& d : board.days) {
    const QDate date = QDate::fromString(d.day, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) weekdays.insert(date.dayOfWeek());
  }
  // Invalid dates are not inserted and repeated weekdays collapse, so either makes the set smaller
  // than the list. Monday, Tuesday and Thursday give slots 0, 1 and 3; two Mondays and a Tuesday
  // give a set of 2 for 3 days, and the slots are 0, 1 and 2 in list order.
  const bool byWeekday = weekdays.size() == board.days.size();
  QList<Bar> out;
  for (const auto& d : board.days) {
    Bar b;
    b.day = d.day;
    b.slot =
        byWeekday ? QDate::fromString(d.day, QStringLiteral("yyyy-MM-dd")).dayOfWeek() - 1 : int(out.size());
    // Scaled to the best day: 50 XP against a peak of 200 is a quarter of kBarMax. The floor keeps
    // days without XP visible.
    b.height = std::max(double(d.xp) / double(peak) * kBarMax, kBarMin);
    b.today = d.day == todayKey;
    // Today is tested first, so it is fully opaque even with no XP yet.
    b.opacity = b.today ? 1.0 : d.xp > 0 ? 0.45 : 0.14;
    b.initial = dayInitial(d.day);
    b.tooltip = Format::format(localized("%@ : %@"), {d.day, QString::number(d.xp) + QStringLiteral(" XP · ") +
                                                                  QString::number(d.active) + QStringLiteral(" ⚔️")});
    out.append(b);
  }
  return out;
}

// At least 7 places are reserved, because a weekday slot can reach 6 even when there are fewer
// bars. In a chart 328 wide the columns are (328 - 6 * 8) / 7 = 40 wide, and slot 3 starts 3 * 48
// = 144 from the left.
QRectF column(const Bar& bar, qsizetype barCount, const QRectF& chart) {
  constexpr double kGap = 8;
  const double places = double(std::max<qsizetype>(barCount, 7));
  const double width = (chart.width() - kGap * (places - 1)) / places;
  return QRectF(chart.left() + double(bar.slot) * (width + kGap), chart.top(), width, chart.height());
}

// Adds up the same rows as paint, under the same conditions and with the same wrapping width.
// Rounding up keeps the last fraction of a row inside the card.
double height(const GuildBoard& board, double width) {
  const double inner = width - 2 * kPadding;
  double h = kPadding + GuildPanelChrome::titleHeight() + kRowSpacing + summaryHeight();
  if (const auto line = synergyLine(board)) h += kRowSpacing + textHeight(Theme::body(11), *line, inner);
  if (!board.days.isEmpty()) h += kRowSpacing + kChartHeight;
  return std::ceil(h + kPadding);
}

void paint(QPainter& painter, const QRectF& rect, const GuildBoard& board, const QString& todayKey,
           const QWidget* colors) {
  using GuildPanelChrome::faded;
  GuildPanelChrome::paintBackground(painter, rect,
                                    faded(Theme::color(Theme::kingdomOverlayStroke, colors), 0.62), colors);
  const QRectF inner = rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  // The running top edge of the next row; each block moves it on by its own height and puts the
  // spacing before it.
  double y = inner.top();
  GuildPanelChrome::paintTitle(
      painter, QRectF(inner.left(), y, inner.width(), GuildPanelChrome::titleHeight()),
      QStringLiteral("deco_shield"), QStringLiteral("🛡️"), localized("Cette semaine"), colors);
  y += GuildPanelChrome::titleHeight() + kRowSpacing;

  // Paired with the restore at the end, so that the fonts, pens and render hint set below do not
  // leak to the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double rowH = summaryHeight();
  const QString xp = QString::number(board.totalXp) + QStringLiteral(" XP");
  painter.setFont(Theme::num(20));
  painter.setPen(Theme::color(Theme::text, colors));
  const double xpW = QFontMetricsF(Theme::num(20)).horizontalAdvance(xp);
  // The extra 1 leaves room for rounding, as drawText clips to its rectangle.
  painter.drawText(QRectF(inner.left(), y, xpW + 1, rowH), Qt::AlignLeft | Qt::AlignVCenter, xp);
  if (const auto t = trend(board.totalXp, board.lastWeekXp)) {
    const QColor c = Theme::color(t->color, colors);
    const QFont f = Theme::body(11, true);
    const double symbol = QFontMetricsF(f).height() * 0.8;
    const double x = inner.left() + xpW + 8;
    // Centres the symbol in the row: a symbol 12 high in a row of 24 starts 6 down.
    IconCatalogue::paint(painter, QRectF(x, y + (rowH - symbol) / 2, symbol, symbol), t->symbol, c);
    painter.setFont(f);
    painter.setPen(c);
    painter.drawText(QRectF(x + symbol + 2, y, 80, rowH), Qt::AlignLeft | Qt::AlignVCenter, t->text);
  }
  // This font and pen also serve the synergy line below. Its height is measured with the same
  // font, so changing one without the other would cut the text or leave a gap.
  painter.setFont(Theme::body(11));
  painter.setPen(Theme::color(Theme::textDim, colors));
  painter.drawText(QRectF(inner.left(), y, inner.width(), rowH), Qt::AlignRight | Qt::AlignVCenter,
                   questsLine(board));
  y += rowH;

  if (const auto line = synergyLine(board)) {
    y += kRowSpacing;
    const double h = textHeight(Theme::body(11), *line, inner.width());
    painter.drawText(QRectF(inner.left(), y, inner.width(), h), Qt::TextWordWrap | Qt::AlignLeft, *line);
    y += h;
  }

  const QList<Bar> columns = bars(board, todayKey);
  if (!columns.isEmpty()) {
    y += kRowSpacing;
    // What remains of the chart below the bars, after a gap of 3.
    const double labelH = kChartHeight - kBarMax - 3;
    const QColor primary = Theme::color(Theme::primary, colors);
    const QRectF chart(inner.left(), y, inner.width(), kChartHeight);
    for (const Bar& b : columns) {
      const QRectF slot = column(b, columns.size(), chart);
      const double x = slot.left();
      const double columnW = slot.width();
      // Bars share a bottom edge at y + kBarMax and grow upwards, so a lower bar starts further
      // down.
      const QRectF bar(x, y + kBarMax - b.height, columnW, b.height);
      QPainterPath capsule;
      // Half the shorter side gives fully rounded ends, also for a bar that is wider than it is
      // high.
      const double r = std::min(columnW, b.height) / 2;
      capsule.addRoundedRect(bar, r, r);
      painter.fillPath(capsule, faded(primary, b.opacity));
      painter.setFont(b.today ? Theme::body(10, true) : Theme::body(10));
      painter.setPen(b.today ? primary : Theme::color(Theme::textFaint, colors));
      painter.drawText(QRectF(x, y + kBarMax + 3, columnW, labelH), Qt::AlignHCenter | Qt::AlignTop,
                       b.initial);
    }
  }
  painter.restore();
}

}  // namespace GuildWeekCard

/*
 * Shows a board as a fixed-size card with a title, a scrolling list of ranked members, or a line
 * of text in its place when there are none. Each board, the first included, goes through
 * setBoard(), which derives the rows, switches between list and text and hands the rows to the
 * list widget. That widget paints the rows itself instead of using a child widget for each, so its
 * height, its accessible rectangles and its painting rest on the same row measures and must change
 * together.
 */
#include "social/worldboss/world_boss_ranking_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/painted_accessible.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "social/guild/guild_panel_chrome.h"

namespace {

constexpr int kPad = 16;
constexpr int kSpacing = 12;
// The 28 high sprite with 8 above and below, 44 in all; with the hairline under it, a row starts
// 45 below the one before.
constexpr qreal kRowHeight = 8 + 28 + 8;
constexpr qreal kRankBox = 22;
constexpr qreal kGap = 9;
constexpr qreal kSprite = 28;

// A hairline the width of its parent's content.
class Hairline : public QWidget {
 public:
  Hairline(qreal alpha, QWidget* parent) : QWidget(parent), alpha_(alpha) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), GuildPanelChrome::faded(Theme::color(Theme::border, this), alpha_));
  }

 private:
  qreal alpha_;
};

}  // namespace

// The ranked members, one row each, hairlines between them. Assistive
// tools read each row as one picture: its rank, name and damage.
class WorldBossRankingRows : public QWidget, public PaintedItems {
 public:
  explicit WorldBossRankingRows(QWidget* parent) : QWidget(parent) { PaintedAccessible::install(); }

  QList<Item> paintedItems() override {
    QList<Item> items;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
      const WorldBossRanking::Row& row = rows_.at(i);
      items.append({QString::number(i),
                    QRectF(0, qreal(i) * (kRowHeight + 1), width(), kRowHeight),
                    Format::format(Loc::text("%lld. %@, %lld dégâts"),
                                   {row.rank, row.member.tovikName, row.member.dealt}),
                    {},
                    false});
    }
    return items;
  }

  void setRows(const QList<WorldBossRanking::Row>& rows) {
    rows_ = rows;
    // Three rows need 3 * 44 plus 2 hairlines, 134. The max keeps an empty list at 0, where size
    // minus one would give -1.
    setFixedHeight(int(std::ceil(rows_.size() * kRowHeight + std::max<qsizetype>(rows_.size() - 1, 0))));
    update();
  }

  // The name's room in a row as wide as `width`.
  static qreal nameRoom(const WorldBossRanking::Row& row, qreal width) {
    // Measured in the font paintEvent() draws the damage with; with another one the name could run
    // into the number.
    const qreal damage = QFontMetricsF(Theme::num(12)).horizontalAdvance(QString::number(row.member.dealt));
    // What is left after the rank box, the sprite, the damage and three gaps: a width of 350 with
    // damage 30 wide leaves 350 - 22 - 9 - 28 - 9 - 9 - 30 = 243. A very narrow row gives 0, not a
    // negative width.
    return std::max<qreal>(0, width - kRankBox - kGap - kSprite - kGap - kGap - damage);
  }
  // Used both for shortening the name and for drawing it, so that the shortened text fits; the
  // user's own row gets a different style.
  static QFont nameFont(const WorldBossRanking::Row& row) { return Theme::body(12, row.member.isYou); }
  // The index must be that of an existing row. The result depends on the widget's present width,
  // so it can change after a resize.
  QString shownName(qsizetype index) const {
    const WorldBossRanking::Row& row = rows_.at(index);
    return QFontMetricsF(nameFont(row))
        .elidedText(row.member.tovikName, Qt::ElideRight, nameRoom(row, width()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    qreal y = 0;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
      const WorldBossRanking::Row& row = rows_.at(i);
      const QRectF line(0, y, width(), kRowHeight);
      qreal x = 0;
      // Set again for each row, because the name's font is still on the painter from the row
      // before. The damage below relies on it too, so the name's font may be set only after the
      // damage is drawn.
      p.setFont(Theme::num(12));
      p.setPen(Theme::color(Theme::textFaint, this));
      p.drawText(QRectF(x, line.top(), kRankBox, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(row.rank));
      x += kRankBox + kGap;
      PixelSprite::paint(p, QRectF(x, line.center().y() - kSprite / 2, kSprite, kSprite), row.member.avatar,
                         QStringLiteral("🧙"));
      x += kSprite + kGap;
      const QString damage = QString::number(row.member.dealt);
      const qreal damageWidth = QFontMetricsF(Theme::num(12)).horizontalAdvance(damage);
      p.setPen(Theme::color(row.member.isYou ? Theme::amber : Theme::textDim, this));
      // One unit wider than the measured text, as slack against rounding; the right edge stays at
      // the row's end.
      p.drawText(QRectF(line.right() - damageWidth - 1, line.top(), damageWidth + 1, line.height()),
                 Qt::AlignRight | Qt::AlignVCenter, damage);
      p.setFont(nameFont(row));
      p.setPen(Theme::color(Theme::text, this));
      p.drawText(QRectF(x, line.top(), nameRoom(row, width()), line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 shownName(i));
      y += kRowHeight;
      // Hairlines stand between rows only, none after the last, as the height set in setRows()
      // assumes.
      if (i + 1 < rows_.size()) {
        p.fillRect(QRectF(0, y, width(), 1),
                   GuildPanelChrome::faded(Theme::color(Theme::border, this), 0.25));
        y += 1;
      }
    }
  }

 private:
  QList<WorldBossRanking::Row> rows_;
};

WorldBossRankingPanel::WorldBossRankingPanel(WorldBossBoard board, QString language, QWidget* parent)
    : QWidget(parent), board_(std::move(board)), language_(std::move(language)) {
  setObjectName(QStringLiteral("worldboss-ranking-panel"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kCardSize + QSize(4, 4));
  auto* column = new QVBoxLayout(this);
  // The first 2 is the transparent edge paintEvent() leaves around the card, the rest the padding
  // inside it.
  column->setContentsMargins(2 + kPad, 2 + kPad, 2 + kPad, 2 + kPad);
  column->setSpacing(kSpacing);
  title_ = new ThemedText(QString(), Theme::display(17), Theme::text, this);
  column->addWidget(title_);
  auto* subtitle = new ThemedText(WorldBossRanking::subtitle(), Theme::body(11), Theme::textDim, this);
  subtitle->setWordWrap(true);
  subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(subtitle);
  column->addWidget(new Hairline(0.35, this));
  empty_ = new ThemedText(WorldBossRanking::emptyText(), Theme::body(12), Theme::textDim, this);
  empty_->setWordWrap(true);
  empty_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(empty_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The list follows the viewport's width, while the fixed height from setRows() stays; when that
  // exceeds the viewport, the area scrolls.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // Leaves the viewport unfilled so that it does not cover the card painted behind it.
  scroll_->viewport()->setAutoFillBackground(false);
  list_ = new WorldBossRankingRows(scroll_);
  scroll_->setWidget(list_);
  column->addWidget(scroll_, 1);
  column->addStretch(0);  // takes the room the list leaves when empty
  // Has to come last: setBoard() uses all the widgets above and takes the column's last item to be
  // the stretch.
  setBoard(board_);
}

void WorldBossRankingPanel::setBoard(const WorldBossBoard& board) {
  board_ = board;
  // Rows and title are both derived from board_, so the new board must be stored first.
  rows_ = WorldBossRanking::rows(board_);
  title_->setText(title());
  empty_->setVisible(rows_.isEmpty());
  scroll_->setVisible(!rows_.isEmpty());
  // Without rows the closing stretch gets factor 1 and holds the texts at the top; with rows it
  // gets 0 and the list has the free height. An item added after that stretch would receive the
  // factor in its place.
  if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->setStretch(column->count() - 1, rows_.isEmpty());
  list_->setRows(rows_);
}

QString WorldBossRankingPanel::title() const { return WorldBossRanking::title(board_, language_); }

// The row must exist; with an empty board there is no valid index.
QString WorldBossRankingPanel::shownName(qsizetype row) const { return list_->shownName(row); }

void WorldBossRankingPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // Fills all but a 2 wide edge, which stays transparent, as do the corners outside the rounding.
  card.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
  p.fillPath(card, Theme::color(Theme::base, this));
}

#include "kingdom/weeklyboss/kingdom_weekly_boss_view.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <cmath>
#include <optional>

#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"
#include "app/ui/painted_accessible.h"

namespace {

constexpr qreal kMargin = 16;
constexpr qreal kSectionGap = 16;
constexpr qreal kBlockGap = 12;

QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(colour.alphaF() * alpha);
  return colour;
}

// Paints into the column when given a painter, and only measures without
// one, so that the laid-out height and the picture agree.
struct Brush {
  QPainter* painter;
  const QWidget* widget;

  QColor colour(ColorPair pair, qreal alpha = 1) const { return withAlpha(Theme::color(pair, widget), alpha); }

  // Text broken into lines at `width` from `at`; the height it takes. A
  // struck text gets a line through each of its lines in `strike`.
  qreal paragraph(QPointF at, qreal width, const QString& text, QFont font, ColorPair pair, qreal tracking = 0,
                  std::optional<ColorPair> strike = std::nullopt) const {
    if (tracking != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    if (text.isEmpty()) return QFontMetricsF(font).height();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(width, 1));
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout.endLayout();
    if (painter) {
      painter->setPen(colour(pair));
      layout.draw(painter, at);
      if (strike) {
        const qreal lift = QFontMetricsF(font).xHeight() / 2;
        painter->setPen(QPen(colour(*strike), 1));
        for (int i = 0; i < layout.lineCount(); ++i) {
          const QTextLine line = layout.lineAt(i);
          const qreal y = at.y() + line.y() + line.ascent() - lift;
          painter->drawLine(QPointF(at.x() + line.x(), y), QPointF(at.x() + line.x() + line.naturalTextWidth(), y));
        }
      }
    }
    return height;
  }

  // One line, cut with an ellipsis when too long; its height.
  qreal line(QPointF at, qreal width, const QString& text, const QFont& font, ColorPair pair,
             Qt::Alignment alignment = Qt::AlignLeft) const {
    const QFontMetricsF metrics(font);
    if (painter) {
      painter->setFont(font);
      painter->setPen(colour(pair));
      painter->drawText(QRectF(at.x(), at.y(), width, metrics.height()), int(alignment | Qt::AlignTop),
                        metrics.elidedText(text, Qt::ElideRight, width));
    }
    return metrics.height();
  }

  void symbol(const QRectF& rect, const QString& name, ColorPair pair) const {
    if (painter) IconCatalogue::paint(*painter, rect, name, colour(pair));
  }

  void rounded(const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke = {},
               qreal strokeWidth = 0) const {
    if (!painter || rect.width() <= 0) return;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter->fillPath(path, fill);
    if (strokeWidth > 0) painter->strokePath(path, QPen(stroke, strokeWidth));
  }

  // A capsule with its text padded `padX`, `padY`; its size.
  QSizeF pill(QPointF at, const QString& text, const QFont& font, ColorPair textPair, const QColor& fill, qreal padX,
              qreal padY) const {
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY);
    const QRectF box(at, size);
    rounded(box, size.height() / 2, fill);
    line(at + QPointF(padX, padY), metrics.horizontalAdvance(text) + 1, text, font, textPair);
    return size;
  }
};

QSizeF pillSize(const QString& text, const QFont& font, qreal padX, qreal padY) {
  const QFontMetricsF metrics(font);
  return {metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY};
}

}  // namespace

// The column paints its blocks, so it tells assistive tools what they are:
// each text, each banner and each objective as one element, and each past
// week as a button that marks it seen.
class KingdomWeeklyBossColumn : public QWidget, public PaintedItems {
 public:
  KingdomWeeklyBossColumn(KingdomWeeklyBossViewModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    PaintedAccessible::install();
  }

  QList<Item> paintedItems() override {
    walk(Brush{nullptr, this});
    return painted_;
  }
  void pressPainted(const QString& key) override {
    if (key.startsWith(kWeekKey)) model_.markSeen(key.mid(kWeekKey.size()));
  }

  int layoutHeight() { return int(std::ceil(walk(Brush{nullptr, this}))); }
  void relayout() {
    rows_ = model_.chronicle();
    setMinimumHeight(layoutHeight());
    update();
  }

  QList<QRectF> chronicleRects;
  QList<QRectF> objectiveRects;
  QRectF titleRect;
  QRectF badgeRect;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    walk(Brush{&painter, this});
  }
  void resizeEvent(QResizeEvent*) override { setMinimumHeight(layoutHeight()); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    for (qsizetype i = 0; i < chronicleRects.size() && i < rows_.size(); ++i) {
      if (chronicleRects.at(i).contains(event->position())) {
        model_.markSeen(rows_.at(i).id);
        return;
      }
    }
  }

 private:
  static inline const QString kWeekKey = QStringLiteral("week:");

  void text(const QString& key, const QRectF& rect, const QString& name,
            QAccessible::Role role = QAccessible::StaticText) {
    painted_.append({key, rect, name, {}, false, role});
  }

  qreal walk(const Brush& b) {
    chronicleRects.clear();
    objectiveRects.clear();
    painted_.clear();
    const qreal left = kMargin;
    const qreal width = this->width() - 2 * kMargin;
    qreal y = kMargin;
    if (const std::optional<KingdomWeeklyBossViewModel::BossBlock> boss = model_.currentBoss()) {
      y += bossBlock(b, *boss, left, y, width);
    } else {
      y += calmWeek(b, left, y, width);
    }
    if (!rows_.isEmpty()) {
      y += kSectionGap;
      y += chronicle(b, left, y, width);
    }
    return y + kMargin;
  }

  qreal bossBlock(const Brush& b, const KingdomWeeklyBossViewModel::BossBlock& boss, qreal left, qreal top,
                  qreal width) {
    qreal y = top;
    const QFont badgeFont = Theme::body(9, true);
    const QSizeF badge = pillSize(boss.badge.text, badgeFont, 7, 2);
    const QPointF badgeAt(left + width - badge.width(), y);
    b.pill(badgeAt, boss.badge.text, badgeFont, boss.badge.tint, withAlpha(b.colour(boss.badge.tint), 0.15), 7, 2);
    const qreal titleWidth = width - badge.width() - 8;
    const qreal title = b.paragraph(QPointF(left, y), titleWidth, boss.title, Theme::display(20), Theme::text);
    titleRect = QRectF(left, y, titleWidth, title);
    badgeRect = QRectF(badgeAt, badge);
    text(QStringLiteral("title"), titleRect, boss.title, QAccessible::Heading);
    text(QStringLiteral("badge"), badgeRect, boss.badge.text);
    y += std::max(title, badge.height()) + 5;
    const qreal source =
        b.paragraph(QPointF(left, y), width, boss.source, Theme::body(10, true), WorldQuestsPalette::cyan);
    text(QStringLiteral("source"), QRectF(left, y, width, source), boss.source);
    y += source + kBlockGap;
    const qreal hp = hitPoints(b, boss.hitPoints, left, y, width);
    text(QStringLiteral("hit-points"), QRectF(left, y, width, hp), boss.hitPointsName);
    y += hp + kBlockGap;
    const qreal prize = reward(b, boss.reward, left, y, width);
    text(QStringLiteral("reward"), QRectF(left, y, width, prize), boss.rewardName);
    y += prize + kBlockGap;

    const qreal header = b.paragraph(QPointF(left, y), width, KingdomWeeklyBossViewModel::objectivesHeader(),
                                     Theme::body(10, true), Theme::textDim);
    text(QStringLiteral("objectives"), QRectF(left, y, width, header), localized("Objectifs de la semaine"),
         QAccessible::Heading);
    y += header;
    for (const KingdomWeeklyBossViewModel::ObjectiveRow& row : boss.objectives) {
      y += 7;
      const qreal height = objective(b, row, left, y, width);
      text(QStringLiteral("objective:") + row.id, QRectF(left, y, width, height), row.accessibleName);
      y += height;
    }
    y += kBlockGap;
    const qreal footnote = b.paragraph(QPointF(left, y), width, KingdomWeeklyBossViewModel::footnote(),
                                       Theme::body(11), Theme::textDim);
    text(QStringLiteral("footnote"), QRectF(left, y, width, footnote), KingdomWeeklyBossViewModel::footnote());
    y += footnote;
    return y - top;
  }

  qreal hitPoints(const Brush& b, const KingdomWeeklyBossViewModel::HitPoints& hp, qreal left, qreal top,
                  qreal width) {
    const QFont font = Theme::body(11, true);
    const qreal line = QFontMetricsF(font).height();
    const qreal height = 12 + line + 6 + 10 + 12;
    b.rounded(QRectF(left, top, width, height), 11, b.colour(Theme::card), b.colour(Theme::border, 0.5), 1);
    const qreal inner = width - 24;
    b.line(QPointF(left + 12, top + 12), inner, hp.label, font, Theme::text);
    b.line(QPointF(left + 12, top + 12), inner, hp.figures, font, Theme::textDim, Qt::AlignRight);
    const QRectF track(left + 12, top + 12 + line + 6, inner, 10);
    b.rounded(track, 5, b.colour(Theme::base, 0.6));
    const qreal fill = std::isfinite(hp.fraction) && hp.fraction > 0 ? inner * hp.fraction : 0;
    b.rounded(QRectF(track.topLeft(), QSizeF(fill, 10)), 5, b.colour(hp.fill));
    return height;
  }

  qreal reward(const Brush& b, const KingdomWeeklyBossViewModel::Reward& reward, qreal left, qreal top,
               qreal width) {
    const qreal textLeft = left + 12 + 15 + 10;
    const qreal textWidth = left + width - 12 - textLeft;
    const Brush measure{nullptr, this};
    const QFont headingFont = Theme::body(9, true);
    const qreal heading = measure.paragraph({}, textWidth, reward.heading, headingFont, Theme::textDim, 1);
    const qreal line = measure.paragraph({}, textWidth, reward.line, Theme::display(13), Theme::amber);
    const qreal content = std::max<qreal>(15, heading + 1 + line);
    const qreal height = content + 24;
    b.rounded(QRectF(left, top, width, height), 11, b.colour(Theme::amber, 0.1), b.colour(Theme::amber, 0.45), 1);
    b.symbol(QRectF(left + 12, top + 12 + (content - 15) / 2, 15, 15), reward.symbol, Theme::amber);
    const qreal textTop = top + 12 + (content - heading - 1 - line) / 2;
    b.paragraph(QPointF(textLeft, textTop), textWidth, reward.heading, headingFont, Theme::textDim, 1);
    b.paragraph(QPointF(textLeft, textTop + heading + 1), textWidth, reward.line, Theme::display(13), Theme::amber);
    return height;
  }

  qreal objective(const Brush& b, const KingdomWeeklyBossViewModel::ObjectiveRow& row, qreal left, qreal top,
                  qreal width) {
    const qreal textLeft = left + 10 + 16 + 8;
    const qreal textWidth = left + width - 10 - textLeft;
    const QFont font = Theme::body(11, row.bold);
    const std::optional<ColorPair> strike = row.struck ? std::optional<ColorPair>(Theme::textFaint) : std::nullopt;
    const qreal text = Brush{nullptr, this}.paragraph({}, textWidth, row.title, font, row.titleColor);
    const qreal content = std::max<qreal>(12, text);
    const QRectF box(left, top, width, content + 12);
    b.rounded(box, 9, b.colour(Theme::card, 0.6));
    b.symbol(QRectF(left + 10 + 2, top + 6 + (content - 12) / 2, 12, 12), row.symbol, row.symbolTint);
    b.paragraph(QPointF(textLeft, top + 6 + (content - text) / 2), textWidth, row.title, font, row.titleColor, 0,
                strike);
    objectiveRects.append(box);
    return box.height();
  }

  qreal calmWeek(const Brush& b, qreal left, qreal top, qreal width) {
    const QFont titleFont = Theme::display(16);
    const qreal titleLine = std::max<qreal>(15, QFontMetricsF(titleFont).height());
    const qreal inner = width - 28;
    const qreal body = Brush{nullptr, this}.paragraph({}, inner, KingdomWeeklyBossViewModel::calmText(),
                                                       Theme::body(11), Theme::textDim);
    const qreal height = 14 + titleLine + 8 + body + 14;
    b.rounded(QRectF(left, top, width, height), 11, b.colour(Theme::card), b.colour(Theme::border, 0.5), 1);
    b.symbol(QRectF(left + 14, top + 14 + (titleLine - 15) / 2, 15, 15), QStringLiteral("leaf.fill"),
             WorldQuestsPalette::cyan);
    b.line(QPointF(left + 14 + 15 + 8, top + 14 + (titleLine - QFontMetricsF(titleFont).height()) / 2),
           inner - 23, KingdomWeeklyBossViewModel::calmTitle(), titleFont, Theme::text);
    b.paragraph(QPointF(left + 14, top + 14 + titleLine + 8), inner, KingdomWeeklyBossViewModel::calmText(),
                Theme::body(11), Theme::textDim);
    text(QStringLiteral("calm"), QRectF(left + 14, top + 14, inner, titleLine),
         KingdomWeeklyBossViewModel::calmTitle());
    text(QStringLiteral("calm-text"), QRectF(left + 14, top + 14 + titleLine + 8, inner, body),
         KingdomWeeklyBossViewModel::calmText());
    return height;
  }

  qreal chronicle(const Brush& b, qreal left, qreal top, qreal width) {
    qreal y = top;
    const qreal header = b.paragraph(QPointF(left, y), width, KingdomWeeklyBossViewModel::chronicleHeader(),
                                     Theme::body(10, true), Theme::textDim);
    text(QStringLiteral("chronicle"), QRectF(left, y, width, header), localized("Semaines passées"),
         QAccessible::Heading);
    y += header;
    for (const KingdomWeeklyBossViewModel::ChronicleRow& row : rows_) {
      y += 10;
      y += chronicleRow(b, row, left, y, width);
    }
    return y - top;
  }

  qreal chronicleRow(const Brush& b, const KingdomWeeklyBossViewModel::ChronicleRow& row, qreal left, qreal top,
                     qreal width) {
    const QFont badgeFont = Theme::body(9, true);
    const QString badgeText = KingdomWeeklyBossViewModel::newBadge();
    const QSizeF badge = row.isNew ? pillSize(badgeText, badgeFont, 6, 2) : QSizeF();
    const qreal textLeft = left + 10 + 26 + 10;
    const qreal textWidth = left + width - 10 - (row.isNew ? badge.width() + 10 : 0) - textLeft;
    const QFont titleFont = Theme::body(12, true);
    const QFont bilanFont = Theme::body(10);
    const qreal title = QFontMetricsF(titleFont).height();
    const qreal bilan = Brush{nullptr, this}.paragraph({}, textWidth, row.bilan, bilanFont, Theme::textFaint);
    const qreal content = std::max({qreal(26), title + 1 + bilan, badge.height()});
    const QRectF box(left, top, width, content + 16);
    b.rounded(box, 9, b.colour(Theme::card, 0.6));
    const QRectF tile(left + 10, top + 8 + (content - 26) / 2, 26, 26);
    b.rounded(tile, 7, b.colour(Theme::cardElevated), b.colour(Theme::border), 1);
    b.symbol(QRectF(tile.center() - QPointF(6.5, 6.5), QSizeF(13, 13)), row.symbol, row.symbolTint);
    const qreal textTop = top + 8 + (content - title - 1 - bilan) / 2;
    b.line(QPointF(textLeft, textTop), textWidth, row.title, titleFont, Theme::text);
    b.paragraph(QPointF(textLeft, textTop + title + 1), textWidth, row.bilan, bilanFont, Theme::textFaint);
    if (row.isNew)
      b.pill(QPointF(box.right() - 10 - badge.width(), top + 8 + (content - badge.height()) / 2), badgeText,
             badgeFont, Theme::onAccentText, b.colour(Theme::amber), 6, 2);
    chronicleRects.append(box);
    painted_.append({kWeekKey + row.id, box, row.accessibleName, {}, true});
    return box.height();
  }

  KingdomWeeklyBossViewModel& model_;
  QList<KingdomWeeklyBossViewModel::ChronicleRow> rows_;
  QList<Item> painted_;
};

KingdomWeeklyBossView::KingdomWeeklyBossView(KingdomWeeklyBossViewModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
  model_->setParent(this);
  setFixedSize(KingdomWeeklyBossViewModel::kWidth, KingdomWeeklyBossViewModel::kHeight);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(KingdomWeeklyBossViewModel::title());
  close_ = new HotSpot(QStringLiteral("kingdom-weekly-boss-close"), this);
  close_->setToolTip(KingdomWeeklyBossViewModel::closeLabel());
  close_->setAccessibleName(KingdomWeeklyBossViewModel::closeLabel());
  close_->setCursor(Qt::PointingHandCursor);
  close_->onClick = [this] { model_->close(); };
  column_ = new KingdomWeeklyBossColumn(*model_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(column_);
  connect(model_, &KingdomWeeklyBossViewModel::changed, column_, &KingdomWeeklyBossColumn::relayout);
  column_->relayout();
  resizeEvent(nullptr);
}

QWidget* KingdomWeeklyBossView::column() const { return column_; }
QList<QRectF> KingdomWeeklyBossView::chronicleRowRects() const { return column_->chronicleRects; }
QList<QRectF> KingdomWeeklyBossView::objectiveRowRects() const { return column_->objectiveRects; }
QRectF KingdomWeeklyBossView::titleRect() const { return column_->titleRect; }
QRectF KingdomWeeklyBossView::badgeRect() const { return column_->badgeRect; }
int KingdomWeeklyBossView::columnHeight() const { return column_->layoutHeight(); }

void KingdomWeeklyBossView::resizeEvent(QResizeEvent*) {
  close_->setGeometry(width() - int(kMargin) - 16, (kHeaderHeight - 16) / 2, 16, 16);
  scroll_->setGeometry(0, kHeaderHeight + 1, width(), height() - kHeaderHeight - 1);
}

void KingdomWeeklyBossView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    model_->close();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomWeeklyBossView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Brush b{&painter, this};
  painter.fillRect(rect(), b.colour(Theme::base));
  const QRectF tile(kMargin, kMargin, 34, 34);
  b.rounded(tile, 9, b.colour(Theme::cardElevated), b.colour(Theme::border), 1.5);
  b.symbol(QRectF(tile.center() - QPointF(8.5, 8.5), QSizeF(17, 17)), QStringLiteral("shield.lefthalf.filled"),
           Theme::ember);
  const qreal textLeft = tile.right() + 11;
  const qreal textWidth = close_->geometry().left() - 11 - textLeft;
  const QFont titleFont = Theme::display(17);
  const QFont subtitleFont = Theme::body(11);
  const qreal title = QFontMetricsF(titleFont).height();
  const qreal subtitle = QFontMetricsF(subtitleFont).height();
  const qreal textTop = tile.center().y() - (title + 1 + subtitle) / 2;
  b.line(QPointF(textLeft, textTop), textWidth, KingdomWeeklyBossViewModel::title(), titleFont, Theme::text);
  b.line(QPointF(textLeft, textTop + title + 1), textWidth, KingdomWeeklyBossViewModel::subtitle(), subtitleFont,
         Theme::textDim);
  b.symbol(close_->geometry(), QStringLiteral("xmark.circle.fill"), Theme::textFaint);
  painter.fillRect(QRectF(0, kHeaderHeight, width(), 1), b.colour(Theme::border, 0.4));
}

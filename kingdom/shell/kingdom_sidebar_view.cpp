/*
 * Lays out, paints and hit-tests the kingdom's side column from the last inputs it was given.
 * relayout turns them into row rectangles and a divider position, which painting, clicks and
 * tooltips then share, pairing rectangle i with spot i. An eased width drives all motion: each
 * step fixes the widget's width, and the resize that follows lays the content out again. While the
 * column slides in or out, the content keeps its full target width and is shifted left instead of
 * being squeezed. The paint methods repeat the offsets of relayout, so the two must change
 * together.
 */
#include "kingdom/shell/kingdom_sidebar_view.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_spot_layout.h"
#include "kingdom/ui/kingdom_metric_pill.h"
#include "rules/core/format.h"

namespace {

constexpr double kPad = 14;
constexpr double kRowHeight = 36;
constexpr double kRowSpacing = 8;
constexpr double kTileWidth = 44;
constexpr double kTileHeight = 48;
constexpr double kTileSpacing = 12;
// Sprite, gap and level line, 56 in all; paintCompact draws with the same three numbers, and the
// divider and tiles are placed below this height.
constexpr double kCompactBadgeHeight = 34 + 4 + 18;

QColor alpha(QColor color, double a) {
  color.setAlphaF(float(a));
  return color;
}

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  painter.fillPath(path, color);
}

void strokeRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
  QPainterPath path;
  // A pen of width 1 is centred on its path, so the half-pixel inset keeps the whole line inside
  // the rectangle. The pen and the empty brush stay set on the painter, and callers set their own
  // before drawing on.
  path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

// A count badge: at least `minWidth` wide, the text on one line.
QRectF badgeRect(const QString& text, const QFont& font, double minWidth, double padX, double padY, QPointF anchor,
                 bool alignRight) {
  const QFontMetricsF metrics(font);
  // The minimum applies to the text alone and the padding comes on top: a minimum of 18 with
  // padding of 7 gives a badge at least 32 wide.
  const double w = std::max(minWidth, metrics.horizontalAdvance(text)) + 2 * padX;
  const double h = metrics.height() + 2 * padY;
  // The anchor is the middle of the right edge when aligned right, otherwise the centre of the
  // badge.
  const double x = alignRight ? anchor.x() - w : anchor.x() - w / 2;
  return {x, anchor.y() - h / 2, w, h};
}

}  // namespace

KingdomSidebarView::KingdomSidebarView(AnimationTick* tick, std::function<void(KingdomRealmID)> onSelect,
                                       std::function<void(KingdomRealmID)> onOpen, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)), onOpen_(std::move(onOpen)),
      width_(new EasedValue(tick, 180, QEasingCurve::InOutQuad, KingdomSidebarModel::kExpandedWidth, this)) {
  setObjectName(QStringLiteral("kingdom-sidebar"));
  setAttribute(Qt::WA_Hover);
  // Both pills are child widgets that paint themselves; they show 0 until the first setInputs.
  personal_ = new KingdomMetricPill(localized("Vie perso"), QStringLiteral("0"),
                                    QStringLiteral("person.crop.circle.badge.checkmark"), Theme::primaryBright, this);
  outside_ = new KingdomMetricPill(localized("Pro & équipe"), QStringLiteral("0"), QStringLiteral("briefcase.fill"),
                                   Theme::amber, this);
  // Runs at each step of the width. Only the last step ends the slide, and it clears the flag
  // before laying out because layoutWidth and slide both depend on it. The explicit relayout is
  // needed since a last step that rounds to the current width causes no resize.
  connect(width_, &EasedValue::moved, this, [this] {
    setFixedWidth(qRound(width_->value()));
    if (width_->moving()) return;
    sliding_ = false;
    if (!shown_) hide();
    relayout();
    update();
  });
  setFixedWidth(KingdomSidebarModel::kExpandedWidth);
  relayout();
}

// Answers for the open column even while it is hidden or closing; slide measures the shift against
// this width.
int KingdomSidebarView::targetWidth() const {
  return inputs_.isCompact ? KingdomSidebarModel::compactWidth(inputs_.reservesWindowControls)
                           : KingdomSidebarModel::kExpandedWidth;
}

void KingdomSidebarView::setInputs(const Inputs& inputs) {
  // Has to be compared before the inputs are replaced below.
  const bool layoutChanged = inputs.isCompact != inputs_.isCompact || inputs.controlsBand != inputs_.controlsBand ||
                             inputs.reservesWindowControls != inputs_.reservesWindowControls;
  inputs_ = inputs;
  personal_->setValue(KingdomSidebarModel::personalTotalLabel(inputs.personalTotal, inputs.demoRealms));
  outside_->setValue(Format::format(localized("%lld"), {inputs.outsideTotal}));
  // A hidden column is not moved: the next setShown reads the target width afresh. When the shown
  // column turns compact, the tiles appear at once and stay centred as it narrows, from (218 - 44)
  // / 2 = 87 to (78 - 44) / 2 = 17 with window controls.
  if (layoutChanged && shown_) width_->moveTo(targetWidth());
  relayout();
  update();
}

void KingdomSidebarView::setShown(bool shown, bool animated) {
  // Repeating the current state does nothing, so it cannot restart a motion under way.
  if (shown == shown_) return;
  shown_ = shown;
  if (!animated) {
    width_->jumpTo(shown ? targetWidth() : 0);
    setFixedWidth(qRound(width_->value()));
    setVisible(shown);
    relayout();
    return;
  }
  // Set before the width changes, so that the resizes it causes already lay the content out at
  // full width.
  sliding_ = true;
  if (shown) {
    // An animated opening starts from 0, even when it interrupts a closing.
    width_->jumpTo(0);
    setFixedWidth(0);
    show();
    width_->moveTo(targetWidth());
  } else {
    // The widget stays visible while it closes; the width's handler hides it at the end.
    width_->moveTo(0);
  }
}

// Keeping the target width during a slide stops the texts from being elided anew at each step.
// Otherwise the content follows the real width, as it does between the two layouts.
double KingdomSidebarView::layoutWidth() const { return sliding_ ? targetWidth() : width(); }

// Zero or negative: at a width of 50 out of 218 the content sits 168 to the left, so its trailing
// part shows first.
double KingdomSidebarView::slide() const { return sliding_ ? width() - targetWidth() : 0; }

QList<QRectF> KingdomSidebarView::rowRects() const { return rows_; }

QString KingdomSidebarView::dayText() const {
  // Once per process, in the locale of the moment.
  static const QLocale locale;
  return locale.toString(inputs_.day, QLocale::LongFormat);
}

// Adds up the lines paintExpanded draws: name, level and XP, bar, gold, with their gaps. The level
// text shares the XP line and adds no height. The floor of 46 is the sprite, and 24 is the padding
// above and below.
double KingdomSidebarView::cardHeight() const {
  const double text = QFontMetricsF(Theme::body(14, true)).height() + 3 +
                      QFontMetricsF(Theme::body(10)).height() + 3 + 6 + 3 +
                      QFontMetricsF(Theme::body(10, true)).height();
  return std::max(46.0, text) + 24;
}

// Walks down the column with a running y. The rectangles are in widget coordinates with the slide
// included, so they can be compared directly with mouse positions.
void KingdomSidebarView::relayout() {
  rows_.clear();
  const bool compact = inputs_.isCompact;
  // As child widgets the pills would stay on top of the tiles unless hidden here.
  personal_->setVisible(!compact);
  outside_->setVisible(!compact);
  if (compact) {
    // With a title bar inset of 20 the divider lands at 20 + 12 + 56 + 12 = 100, the first tile at
    // 113 and the next at 173.
    double y = inputs_.titlebarInset + 12 + kCompactBadgeHeight + 12;
    dividerY_ = y;
    y += 1 + kTileSpacing;
    for (qsizetype i = 0; i < inputs_.spots.size(); ++i) {
      rows_.append(QRectF(slide() + (layoutWidth() - kTileWidth) / 2.0, y, kTileWidth, kTileHeight));
      y += kTileHeight + kTileSpacing;
    }
    return;
  }
  const double inner = layoutWidth() - 2 * kPad;
  const double left = slide() + kPad;
  // Skips the day line and the player's card, which have no widgets of their own and are painted
  // at these same offsets.
  double y = inputs_.controlsBand + kPad + QFontMetricsF(Theme::body(12, true)).height() + kPad + cardHeight() + kPad;
  const int pillHeight = personal_->sizeHint().height();
  // The painter's translation does not reach child widgets, so the pills get the slide through
  // their geometry.
  personal_->setGeometry(int(left), int(y), int(inner), pillHeight);
  y += pillHeight + 8;
  outside_->setGeometry(int(left), int(y), int(inner), pillHeight);
  y += pillHeight + kPad;
  dividerY_ = y;
  y += 1 + kPad;
  for (qsizetype i = 0; i < inputs_.spots.size(); ++i) {
    rows_.append(QRectF(left, y, inner, kRowHeight));
    y += kRowHeight + kRowSpacing;
  }
}

// Each step of the width comes through here, which keeps the rows and pills in place during a
// motion.
void KingdomSidebarView::resizeEvent(QResizeEvent*) { relayout(); }

void KingdomSidebarView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Both lists bound the index, since a rectangle is tied to its spot by position alone.
  for (qsizetype i = 0; i < rows_.size() && i < inputs_.spots.size(); ++i) {
    if (!rows_[i].contains(event->position())) continue;
    // Copied out before the callbacks run: one that calls setInputs would replace the list it
    // comes from.
    const KingdomRealmID realm = inputs_.spots[i].id;
    if (onSelect_) onSelect_(realm);
    if (onOpen_) onOpen_(realm);
    return;
  }
}

bool KingdomSidebarView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    // The expanded column already shows its titles and counts, so it has no tooltips and falls
    // through to the empty text.
    if (inputs_.isCompact) {
      for (qsizetype i = 0; i < rows_.size() && i < inputs_.spots.size(); ++i) {
        if (rows_[i].contains(help->pos()))
          text = KingdomSidebarModel::compactHelp(
              KingdomSidebarModel::rows(inputs_.spots, inputs_.selectedRealm, inputs_.demoRealms)[i]);
      }
      const QRectF badge(0, inputs_.titlebarInset + 12, width(), kCompactBadgeHeight);
      // The level badge is tried only when no tile was hit; without a record its text is empty
      // too.
      if (text.isEmpty() && badge.contains(help->pos())) text = KingdomSidebarModel::compactLevelHelp(inputs_.tovik);
    }
    // Hides a tooltip left over from another tile when the pointer is over none.
    if (text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void KingdomSidebarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Filled before the opacity is set, so the background stays solid while the content fades.
  painter.fillRect(rect(), Theme::color(Theme::raised, this));
  // The fade follows the width: half the target width gives half the opacity.
  if (sliding_ && targetWidth() > 0) painter.setOpacity(std::clamp(width() / double(targetWidth()), 0.0, 1.0));
  if (inputs_.isCompact) {
    paintCompact(painter);
  } else {
    paintExpanded(painter);
  }
}

void KingdomSidebarView::paintExpanded(QPainter& painter) {
  using namespace KingdomSidebarModel;
  // From here on x counts from the content's own edge, so the offsets below leave the slide out.
  painter.translate(slide(), 0);
  const double inner = layoutWidth() - 2 * kPad;
  const QFont dayFont = Theme::body(12, true);
  painter.setFont(dayFont);
  painter.setPen(Theme::color(Theme::textDim, this));
  const QFontMetricsF dayMetrics(dayFont);
  const double top = inputs_.controlsBand + kPad;
  painter.drawText(QPointF(kPad, top + dayMetrics.ascent()), dayMetrics.elidedText(dayText(), Qt::ElideRight, inner));

  // The player's card.
  const QRectF card(kPad, top + dayMetrics.height() + kPad, inner, cardHeight());
  fillRounded(painter, card, 8, Theme::color(Theme::cardElevated, this));
  strokeRounded(painter, card, 8, alpha(Theme::color(Theme::border, this), 0.25));
  const QRectF sprite(card.left() + 12, card.center().y() - 23, 46, 46);
  PixelSprite::paint(painter, sprite, spriteAsset(inputs_.tovik, inputs_.mode), spriteEmoji(inputs_.tovik));
  const double textLeft = sprite.right() + 12;
  // At the full width of 218 the card spans 14 to 204 and the text starts at 84, which leaves 108
  // for it.
  const double textWidth = card.right() - 12 - textLeft;
  const QFont nameFont = Theme::body(14, true);
  const QFontMetricsF nameMetrics(nameFont);
  painter.setFont(nameFont);
  painter.setPen(Theme::color(Theme::text, this));
  // Without a record the name stands alone, centred in a card of unchanged height, so nothing
  // below it moves.
  if (!inputs_.tovik) {
    painter.drawText(QPointF(textLeft, card.center().y() - nameMetrics.height() / 2 + nameMetrics.ascent()),
                     name(inputs_.tovik));
  } else {
    const Progress p = progress(inputs_.tovik);
    double y = card.top() + 12;
    painter.drawText(QPointF(textLeft, y + nameMetrics.ascent()),
                     nameMetrics.elidedText(inputs_.tovik->name, Qt::ElideRight, textWidth));
    y += nameMetrics.height() + 3;
    QFont levelFont = Theme::body(9, true);
    levelFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const QFont xpFont = Theme::body(10);
    const QFontMetricsF xpMetrics(xpFont);
    painter.setFont(levelFont);
    painter.setPen(Theme::color(Theme::primary, this));
    const QString level = levelText(p);
    // Drawn with the ascent of the XP font so that the two texts of different sizes share a
    // baseline.
    painter.drawText(QPointF(textLeft, y + xpMetrics.ascent()), level);
    painter.setFont(xpFont);
    painter.setPen(Theme::color(Theme::textFaint, this));
    painter.drawText(QPointF(textLeft + QFontMetricsF(levelFont).horizontalAdvance(level) + 6, y + xpMetrics.ascent()),
                     xpText(p));
    y += xpMetrics.height() + 3;
    const QRectF bar(textLeft, y, textWidth, 6);
    fillRounded(painter, bar, 3, Theme::color(Theme::card, this));
    // The fill never gets narrower than the minimum, so a level just begun still shows a mark. The
    // border is drawn after it to stay on top.
    fillRounded(painter, QRectF(bar.left(), bar.top(), barFill(bar.width(), p.fraction), 6), 3,
                Theme::color(Theme::primary, this));
    strokeRounded(painter, bar, 3, Theme::color(Theme::border, this));
    y += 6 + 3;
    const QFont goldFont = Theme::body(10, true);
    const QFontMetricsF goldMetrics(goldFont);
    painter.setPen(Qt::NoPen);
    // The coin has a fixed colour, unlike the rest of the card, which takes its colours from the
    // theme.
    painter.setBrush(QColor::fromRgbF(216 / 255.0f, 168 / 255.0f, 48 / 255.0f));
    painter.drawEllipse(QRectF(textLeft, y + goldMetrics.height() / 2 - 4, 8, 8));
    painter.setFont(goldFont);
    painter.setPen(Theme::color(Theme::textDim, this));
    painter.drawText(QPointF(textLeft + 8 + 5, y + goldMetrics.ascent()), goldText(*inputs_.tovik));
  }

  painter.fillRect(QRectF(kPad, dividerY_, inner, 1), alpha(Theme::color(Theme::border, this), 0.35));

  const QList<Row> list = rows(inputs_.spots, inputs_.selectedRealm, inputs_.demoRealms);
  const QFont titleFont = Theme::body(12, true);
  const QFont countFont = Theme::num(12);
  for (qsizetype i = 0; i < list.size() && i < rows_.size(); ++i) {
    const Row& row = list[i];
    // The stored rectangle includes the slide and the painter is already translated; without
    // taking it back the rows would shift twice.
    const QRectF r = rows_[i].translated(-slide(), 0);
    fillRounded(painter, r, 8,
                row.selected ? Theme::color(Theme::cardElevated, this) : alpha(Theme::color(Theme::card, this), 0.7));
    const QRectF symbol(r.left() + 10, r.center().y() - 8, 20, 16);
    IconCatalogue::paint(painter, symbol, row.symbol, Theme::color(KingdomSpotLayout::accent(row.realm), this));
    const QString count = countLabel(row);
    const QRectF badge = badgeRect(count, countFont, 18, 7, 3, QPointF(r.right() - 10, r.center().y()), true);
    fillRounded(painter, badge, 6, Theme::color(row.selected ? Theme::primary : Theme::raised, this));
    painter.setFont(countFont);
    painter.setPen(Theme::color(row.selected ? Theme::onAccentText : Theme::textDim, this));
    painter.drawText(badge, Qt::AlignCenter, count);
    painter.setFont(titleFont);
    painter.setPen(Theme::color(Theme::text, this));
    // The title gets what the badge leaves. In a row 190 wide with the narrowest badge of 32, it
    // runs from 53 to 154, which is 101 wide.
    const QRectF title(symbol.right() + 9, r.top(), badge.left() - 8 - symbol.right() - 9, r.height());
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(titleFont).elidedText(row.title, Qt::ElideRight, title.width()));
  }
}

void KingdomSidebarView::paintCompact(QPainter& painter) {
  using namespace KingdomSidebarModel;
  // This layout does not translate the painter: the slide is added to x here and is already part
  // of the stored tiles.
  const double centreX = slide() + layoutWidth() / 2.0;
  double y = inputs_.titlebarInset + 12;
  PixelSprite::paint(painter, QRectF(centreX - 17, y, 34, 34), spriteAsset(inputs_.tovik, inputs_.mode),
                     spriteEmoji(inputs_.tovik));
  y += 34 + 4;
  const QFont levelFont = Theme::num(10);
  const QString level = compactLevel(inputs_.tovik);
  // The offset of 9 centres the badge in the 18 high line reserved for it.
  const QRectF levelRect = badgeRect(level, levelFont, 0, 6, 2, QPointF(centreX, y + 9), false);
  // Without a record the level is plain dim text with no badge behind it.
  if (inputs_.tovik) fillRounded(painter, levelRect, 5, Theme::color(Theme::primary, this));
  painter.setFont(levelFont);
  painter.setPen(Theme::color(inputs_.tovik ? Theme::onAccentText : Theme::textDim, this));
  painter.drawText(levelRect, Qt::AlignCenter, level);

  painter.fillRect(QRectF(slide() + 8, dividerY_, layoutWidth() - 16, 1),
                   alpha(Theme::color(Theme::border, this), 0.35));

  const QList<Row> list = rows(inputs_.spots, inputs_.selectedRealm, inputs_.demoRealms);
  const QFont countFont = Theme::num(10);
  for (qsizetype i = 0; i < list.size() && i < rows_.size(); ++i) {
    const Row& row = list[i];
    const QRectF r = rows_[i];
    const QColor accent = Theme::color(KingdomSpotLayout::accent(row.realm), this);
    fillRounded(painter, r, 9,
                row.selected ? Theme::color(Theme::cardElevated, this) : alpha(Theme::color(Theme::card, this), 0.62));
    strokeRounded(painter, r, 9, row.selected ? alpha(accent, 0.55) : alpha(Theme::color(Theme::border, this), 0.18));
    IconCatalogue::paint(painter, QRectF(r.center().x() - 8, r.top() + 7, 16, 16), row.symbol, accent);
    // Centred 36 below the top of the tile, under the symbol. It shows the bare count, as the
    // narrow tile leaves the demo mention to the tooltip.
    const QRectF badge = badgeRect(row.count, countFont, 17, 5, 2, QPointF(r.center().x(), r.top() + 7 + 16 + 5 + 8), false);
    fillRounded(painter, badge, 5, Theme::color(row.selected ? Theme::primary : Theme::card, this));
    painter.setFont(countFont);
    painter.setPen(Theme::color(row.selected ? Theme::onAccentText : Theme::textDim, this));
    painter.drawText(badge, Qt::AlignCenter, row.count);
  }
}

/*
 * Draws the treasury panel and turns clicks into model calls. The outer view handles the header,
 * the tab bar and their hot spots, while a column widget inside a scroll area lays out and paints
 * the selected tab. The column has one layout routine, run without a painter to get the height and
 * with one to paint, so both passes must advance by the same amounts. Each run also refills the
 * rectangles, and the rows or items beside them, that the mouse handler looks up. A change signal
 * from the model runs the layout again and repaints the header and tabs.
 */
#include "kingdom/panels/treasury/kingdom_treasury_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <cmath>

#include "app/ui/hot_spot.h"
#include "app/ui/theme.h"
#include "kingdom/panels/archives_painter.h"

namespace {

// The margin on all four sides of the column. The drawing methods receive a width that is already
// reduced by both side margins, but add the left one to x themselves.
constexpr qreal kPad = 18;

using Model = KingdomTreasuryModel;

}  // namespace

// The selected tab, painted from one walk that also records where each
// title row and each cosmetic's button lies.
class KingdomTreasuryColumn : public QWidget {
 public:
  KingdomTreasuryColumn(Model& model, QWidget* parent) : QWidget(parent), model_(model) {}

  // Needed after each change of the model: a new tab or record alters the height, and the scroll
  // area takes its range from the column's minimum height. Rounding up keeps the last fraction of
  // a pixel inside the column.
  void relayout() {
    setMinimumHeight(int(std::ceil(walk(ArchivesPainter{nullptr, this}))));
    update();
  }

  // These lists are in column coordinates and describe the last walk. Those of the tabs not shown
  // are empty. Locked cosmetics have no entry in actionRects, so its index is not the index of the
  // card.
  QList<QRectF> titleRects;
  QList<QRectF> actionRects;
  QList<QRectF> lootRects;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painting walk refills the rectangles as well, so what can be clicked matches what was
    // last drawn.
    walk(ArchivesPainter{&painter, this});
  }
  // Texts wrap at the column's width, so a new width can change the number of lines and with it
  // the height.
  void resizeEvent(QResizeEvent*) override { setMinimumHeight(int(std::ceil(walk(ArchivesPainter{nullptr, this})))); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // Entry i of the rectangles belongs to entry i of the rows. On the other tabs both lists are
    // empty and the loop does nothing.
    for (qsizetype i = 0; i < titleRects.size() && i < titleRows_.size(); ++i) {
      if (titleRects.at(i).contains(event->position())) return model_.equip(titleRows_.at(i));
    }
    for (qsizetype i = 0; i < actionRects.size() && i < actionItems_.size(); ++i) {
      if (actionRects.at(i).contains(event->position())) return model_.use(actionItems_.at(i));
    }
  }

 private:
  // Returns the full height with both margins. All lists are cleared first, because this runs many
  // times and leftovers from another tab would keep reacting to clicks.
  qreal walk(const ArchivesPainter& p) {
    titleRects.clear();
    actionRects.clear();
    lootRects.clear();
    titleRows_.clear();
    actionItems_.clear();
    const qreal width = this->width() - 2 * kPad;
    qreal y = kPad;
    switch (model_.tab()) {
      case Model::Tab::loot:
        y += loot(p, y, width);
        break;
      case Model::Tab::titles:
        y += titles(p, y, width);
        break;
      case Model::Tab::collection:
        y += collection(p, y, width);
        break;
    }
    return y + kPad;
  }

  // Like the other drawing methods here, returns the height it used, so that the caller can add it
  // to its own y. The 1 is the gap between title and hint.
  qreal sectionTitle(const ArchivesPainter& p, qreal top, qreal width, const QString& title, const QString& hint) {
    const QFont titleFont = Theme::body(13, true);
    const QFont hintFont = Theme::body(9);
    qreal y = top;
    y += p.paragraph(QPointF(kPad, y), width, title, titleFont, p.colour(Theme::text)) + 1;
    y += p.paragraph(QPointF(kPad, y), width, hint, hintFont, p.colour(Theme::textFaint));
    return y - top;
  }

  qreal emptyNote(const ArchivesPainter& p, qreal top, qreal width, const QString& text) {
    const QFont font = Theme::body(11);
    // The text is measured without a painter first, because the box has to be painted before the
    // text that lies on it. The 24 is a padding of 12 on each side, taken off the width and added
    // to the height.
    const qreal h = ArchivesPainter{nullptr, this}.paragraph({}, width - 24, text, font, {}) + 24;
    p.box(QRectF(kPad, top, width, h), 10, p.colour(Theme::card));
    p.paragraph(QPointF(kPad + 12, top + 12), width - 24, text, font, p.colour(Theme::textDim));
    return h;
  }

  qreal loot(const ArchivesPainter& p, qreal top, qreal width) {
    qreal y = top + sectionTitle(p, top, width, Model::lootTitle(), Model::lootHint()) + 14;
    const QList<Model::LootSlot> cards = model_.lootSlots();
    // The cards share the width left after the gaps of 8. A column 520 wide leaves 484, so three
    // cards get (484 - 16) / 3 = 156 each. The maximum avoids a division by zero when there are no
    // cards.
    const qreal cardWidth = (width - 8 * (cards.size() - 1)) / std::max<qsizetype>(cards.size(), 1);
    for (qsizetype i = 0; i < cards.size(); ++i) {
      const QRectF card(kPad + i * (cardWidth + 8), y, cardWidth, 82);
      // Recorded here and not in lootSlot, which returns early when there is no painter.
      lootRects.append(card);
      lootSlot(p, card, cards.at(i));
    }
    y += 82;
    const QStringList sets = model_.sets();
    if (!sets.isEmpty()) {
      y += 14;
      y += sectionTitle(p, y, width, Model::setsTitle(), Model::setsHint());
      const QFont font = Theme::body(12, true);
      for (const QString& set : sets) {
        y += 14;
        // The height of a row follows the font, with 8 above and below the text.
        const qreal h = ArchivesPainter::height(font) + 16;
        const QRectF row(kPad, y, width, h);
        p.box(row, 10, p.colour(Theme::card));
        p.symbol(QRectF(kPad + 12, y + (h - 13) / 2, 13, 13), QStringLiteral("sparkles"), p.colour(Theme::amber));
        p.line(QRectF(kPad + 33, y + 8, width - 45, h - 16), set, font, p.colour(Theme::text));
        y += h;
      }
    }
    if (model_.showsLootEmptyNote()) {
      y += 14;
      y += emptyNote(p, y, width, Model::lootEmptyNote());
    }
    return y - top;
  }

  void lootSlot(const ArchivesPainter& p, const QRectF& card, const Model::LootSlot& slot) {
    // The card has a fixed height that the caller already counted, so the measuring pass has
    // nothing to do here. The calls on the painter below would also fail on null.
    if (!p.painter) return;
    QPainterPath clip;
    clip.addRoundedRect(card, 12, 12);
    p.painter->save();
    // The clip rounds the corners of the background and of the 4 pixel band in the rarity's
    // colour. It is lifted before the border is drawn, as it would cut off the outer half of the
    // stroke.
    p.painter->setClipPath(clip);
    p.painter->fillRect(card, p.colour(Theme::cardElevated));
    p.painter->fillRect(QRectF(card.left(), card.top(), card.width(), 4), p.colour(slot.tint));
    p.painter->restore();
    p.box(card, 12, QColor(), p.colour(Theme::border), 1.5);
    QFont emoji = font();  // the system face, the same for every card
    emoji.setPixelSize(24);
    const QFont labelFont = [] {
      QFont f = Theme::body(7, true);
      f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
      return f;
    }();
    QFont nameFont = Theme::body(9, true);
    const QRectF inner = card.adjusted(4, 9, -4, -9);
    const qreal emojiHeight = ArchivesPainter::height(emoji);
    p.line(QRectF(inner.left(), inner.top(), inner.width(), emojiHeight), slot.emoji, emoji, p.colour(Theme::text),
           Qt::AlignHCenter);
    const qreal labelTop = inner.top() + emojiHeight + 3;
    p.line(QRectF(inner.left(), labelTop, inner.width(), ArchivesPainter::height(labelFont)), slot.label, labelFont,
           p.colour(Theme::textFaint), Qt::AlignHCenter);
    const qreal nameTop = labelTop + ArchivesPainter::height(labelFont) + 3;
    // What is left for the name below emoji and label. The card does not grow, so a taller emoji
    // or label font takes its space from here.
    const qreal room = inner.bottom() - nameTop;
    // Two lines at most, shrinking to 0.8 of the size before cutting.
    const int basePixels = nameFont.pixelSize();
    // Tries the full size, then 0.9, then 0.8, and stops at the first that fits: a base of 10
    // pixels gives 10, 9 and 8. A font sized in points reports -1 pixels, which skips the loop and
    // keeps its size. The half pixel forgives rounding in the measured height.
    for (int tenths = 10; tenths >= 8 && basePixels > 0; --tenths) {
      nameFont.setPixelSize(std::max(1, basePixels * tenths / 10));
      if (ArchivesPainter{nullptr, this}.paragraph({}, inner.width(), slot.name, nameFont, {}) <= room + 0.5) break;
    }
    p.painter->save();
    // If the name is too tall even at 0.8, the clip cuts it at the card's inner edge.
    p.painter->setClipRect(QRectF(inner.left(), nameTop, inner.width(), room));
    p.paragraph(QPointF(inner.left(), nameTop), inner.width(), slot.name, nameFont,
                p.colour(slot.empty ? Theme::textFaint : slot.tint), Qt::AlignHCenter);
    p.painter->restore();
  }

  qreal titles(const ArchivesPainter& p, qreal top, qreal width) {
    qreal y = top + sectionTitle(p, top, width, Model::titlesTitle(), Model::titlesHint());
    const QFont font = Theme::body(12, true);
    const QFont badgeFont = Theme::body(9, true);
    // Kept in a member so that a click equips the row as it was laid out, in step with titleRects.
    titleRows_ = model_.titleRows();
    for (const Model::TitleRow& row : titleRows_) {
      y += 12;
      const qreal h = ArchivesPainter::height(font) + 18;
      const QRectF box(kPad, y, width, h);
      titleRects.append(box);
      p.box(box, 10, row.equipped ? p.colour(Theme::amber, 0.12) : p.colour(Theme::card),
            row.equipped ? p.colour(Theme::amber) : p.colour(Theme::border), row.equipped ? 2 : 1);
      p.symbol(QRectF(kPad + 12, y + (h - 15) / 2, 15, 15),
               row.equipped ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("seal"),
               p.colour(row.equipped ? Theme::amber : Theme::textFaint));
      // The right limit for the label. The badge takes its width and a gap of 10 from it, so the
      // label of the worn title gets less room. In a column 520 wide a row without a badge leaves
      // 490 - 18 - 37 = 435 pixels.
      qreal right = box.right() - 12;
      if (row.equipped) {
        const qreal w = QFontMetricsF(badgeFont).horizontalAdvance(Model::equippedBadge()) + 1;
        p.line(QRectF(right - w, y, w, h), Model::equippedBadge(), badgeFont, p.colour(Theme::amber), Qt::AlignRight);
        right -= w + 10;
      }
      p.line(QRectF(kPad + 37, y, right - kPad - 37, h), row.label, font, p.colour(Theme::text));
      y += h;
    }
    if (model_.showsTitlesEmptyNote()) {
      y += 12;
      y += emptyNote(p, y, width, Model::titlesEmptyNote());
    }
    return y - top;
  }

  qreal collection(const ArchivesPainter& p, qreal top, qreal width) {
    qreal y = top;
    bool first = true;
    for (const Model::CosmeticSection& section : model_.collection()) {
      // The gap of 16 stands between sections, not above the first.
      if (!first) y += 16;
      first = false;
      y += sectionTitle(p, y, width, section.title, section.hint);
      for (const Model::CosmeticCard& card : section.cards) {
        y += 10;
        y += cosmeticCard(p, card, y, width);
      }
    }
    return y - top;
  }

  qreal cosmeticCard(const ArchivesPainter& p, const Model::CosmeticCard& card, qreal top, qreal width) {
    const QFont nameFont = Theme::body(13, true);
    const QFont storyFont = Theme::body(10);
    const QFont buttonFont = Theme::body(10, true);
    const QFont conditionFont = Theme::body(9, true);
    // Left margin, card padding, the 48 pixel sprite and a gap: the text starts at 90. The width
    // below takes off the same parts and a right padding of 12, so 484 leaves 400 for the text.
    const qreal textLeft = kPad + 12 + 48 + 12;
    const qreal textWidth = width - 12 - 48 - 12 - 12;
    const ArchivesPainter measure{nullptr, this};
    // The height is needed before the box can be painted, so the sum is made up front. It has to
    // repeat the steps that y takes further down; a gap changed in one place must be changed in
    // the other.
    qreal text = ArchivesPainter::height(nameFont) + 4 + measure.paragraph({}, textWidth, card.item.story, storyFont, {}) + 4;
    const QSizeF button = ArchivesPainter::pillSize(card.actionLabel, buttonFont, 12, 5);
    // An unlocked card ends with its button. A locked one ends with the 4 pixel bar, a gap of 4
    // and the condition line.
    text += card.unlocked ? 3 + button.height() : 3 + 4 + 4 + ArchivesPainter::height(conditionFont);
    // A short text never makes the card lower than the sprite. The 24 is the padding above and
    // below.
    const qreal h = std::max<qreal>(48, text) + 24;
    const QRectF box(kPad, top, width, h);
    p.box(box, 12, card.active ? p.colour(Theme::amber, 0.1) : p.colour(Theme::card),
          card.active ? p.colour(Theme::amber) : p.colour(Theme::border), card.active ? 2 : 1);
    const QRectF sprite(kPad + 12, top + 12, 48, 48);
    p.sprite(sprite, card.item.spriteName, QStringLiteral("🔒"), card.unlocked ? 1 : 0.45);
    if (!card.unlocked) {
      // A round badge of 18 pixels that sticks out 3 pixels beyond the sprite's lower right
      // corner.
      const QRectF badge(sprite.right() - 18 + 3, sprite.bottom() - 18 + 3, 18, 18);
      // Calls made straight on the painter need this guard, because the measuring pass has none.
      if (p.painter) {
        p.painter->setBrush(p.colour(Theme::cardElevated, 0.95));
        p.painter->setPen(QPen(p.colour(Theme::border), 1));
        p.painter->drawEllipse(badge);
      }
      // The dim ink: the accent text colour would vanish on the elevated card in both looks.
      p.symbol(badge.adjusted(4, 4, -4, -4), QStringLiteral("lock.fill"), p.colour(Theme::textDim));
    }
    qreal y = top + 12;
    p.line(QRectF(textLeft, y, textWidth, ArchivesPainter::height(nameFont)), card.item.name, nameFont,
           p.colour(card.unlocked ? Theme::text : Theme::textDim));
    y += ArchivesPainter::height(nameFont) + 4;
    y += p.paragraph(QPointF(textLeft, y), textWidth, card.item.story, storyFont, p.colour(Theme::textDim)) + 4;
    y += 3;
    if (card.unlocked) {
      // The button size was computed with the same font and paddings of 12 and 5 that are passed
      // to the pill, so the clickable area and the drawn capsule coincide.
      const QRectF capsule(QPointF(textLeft, y), button);
      actionRects.append(capsule);
      // Rectangle and item are added together to keep their indexes paired. A locked card adds
      // neither and therefore does not react to clicks.
      actionItems_.append(card.item);
      p.pill(capsule.topLeft(), card.actionLabel, buttonFont,
             p.colour(card.active ? Theme::onAccentText : Theme::primary),
             card.active ? p.colour(Theme::amber) : p.colour(Theme::primary, 0.16), 12, 5);
    } else {
      // The bar is at most 200 wide and less when the text column is narrower. A fraction of 0.25
      // fills 50 of 200 pixels.
      const QRectF track(textLeft, y, std::min<qreal>(200, textWidth), 4);
      p.box(track, 2, p.colour(Theme::border, 0.25));
      p.box(QRectF(track.topLeft(), QSizeF(track.width() * card.fraction, 4)), 2, p.colour(Theme::primary));
      y += 4 + 4;
      p.line(QRectF(textLeft, y, textWidth, ArchivesPainter::height(conditionFont)), card.conditionText,
             conditionFont, p.colour(Theme::textFaint));
    }
    return h;
  }

  // A plain reference: the view that creates the column also owns the model.
  Model& model_;
  QList<Model::TitleRow> titleRows_;
  QList<KingdomCosmetics::Item> actionItems_;
};

KingdomTreasuryView::KingdomTreasuryView(Model* model, std::function<void()> onClose, bool embedded, QWidget* parent)
    : QWidget(parent), model_(model), onClose_(std::move(onClose)), embedded_(embedded) {
  // The view takes ownership, so the model passed in is deleted with it and must not be owned
  // elsewhere.
  model_->setParent(this);
  // Without a focus policy the view would not receive the Escape key.
  setFocusPolicy(Qt::StrongFocus);
  // An embedded panel has neither header nor close button, so code that uses close_ outside this
  // block has to check it or the embedded flag.
  if (!embedded_) {
    setMinimumSize(Model::kMinimumWidth, Model::kMinimumHeight);
    close_ = new HotSpot(QStringLiteral("treasury-close"), this);
    close_->setAccessibleName(Model::closeLabel());
    close_->setCursor(Qt::PointingHandCursor);
    close_->onClick = [this] {
      if (onClose_) onClose_();
    };
  }
  // The spots are added in the order of Model::tabs(), and paintEvent relies on that when it pairs
  // them by index.
  for (Model::Tab tab : Model::tabs()) {
    auto* spot = new HotSpot(QStringLiteral("treasury-tab-") + Model::tabID(tab), this);
    spot->setAccessibleName(Model::tabLabel(tab));
    spot->setCursor(Qt::PointingHandCursor);
    spot->onClick = [this, tab] { model_->setTab(tab); };
    tabs_.append(spot);
  }
  column_ = new KingdomTreasuryColumn(*model_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The column follows the width of the viewport and is stretched to its height, but not below its
  // own minimum height. Beyond that the area scrolls, which is why the column reports its size
  // through setMinimumHeight.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(column_);
  // The view repaints as well because the gold in the header and the selected tab are drawn here
  // and not in the column.
  connect(model_, &Model::changed, this, [this] {
    column_->relayout();
    update();
  });
  // The first layout, as no change signal has come yet.
  column_->relayout();
}

QWidget* KingdomTreasuryView::column() const { return column_; }
QList<QRectF> KingdomTreasuryView::titleRowRects() const { return column_->titleRects; }
QList<QRectF> KingdomTreasuryView::actionButtonRects() const { return column_->actionRects; }
QList<QRectF> KingdomTreasuryView::lootCardRects() const { return column_->lootRects; }

QSize KingdomTreasuryView::sizeHint() const {
  // There is no layout on this widget, so the embedded form reports no preferred size and leaves
  // it to its host.
  return embedded_ ? QWidget::sizeHint() : QSize(Model::kIdealWidth, Model::kIdealHeight);
}

void KingdomTreasuryView::resizeEvent(QResizeEvent*) {
  // The extra pixel is the divider that paintEvent draws right under the header.
  const int headerBottom = embedded_ ? 0 : kHeaderHeight + 1;
  if (close_) close_->setGeometry(width() - 18 - 18, (kHeaderHeight - 18) / 2, 18, 18);
  // Margins of 18 and gaps of 6 come off first. For a width of 520 and three tabs this gives (520
  // - 36 - 12) / 3, about 157.3. Positions are computed from the fraction and cut to whole pixels
  // last, so the rounding does not add up.
  const qreal tabWidth = (width() - 2 * 18 - 6 * (tabs_.size() - 1)) / qreal(tabs_.size());
  for (qsizetype i = 0; i < tabs_.size(); ++i)
    tabs_.at(i)->setGeometry(int(18 + i * (tabWidth + 6)), headerBottom + 10, int(tabWidth), 30);
  scroll_->setGeometry(0, headerBottom + kTabBarHeight, width(), height() - headerBottom - kTabBarHeight);
}

void KingdomTreasuryView::keyPressEvent(QKeyEvent* event) {
  // Escape closes only the standalone panel and only without modifiers. Other keys, and Escape in
  // the embedded form, go to the base class and can reach the parent.
  if (close_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (onClose_) onClose_();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KingdomTreasuryView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ArchivesPainter p{&painter, this};
  painter.fillRect(rect(), p.colour(Theme::base));
  if (!embedded_) {
    p.symbol(QRectF(18, (kHeaderHeight - 18) / 2.0, 18, 18), QStringLiteral("crown.fill"), p.colour(Theme::amber));
    const QFont titleFont = Theme::body(16, true);
    const QFont subtitleFont = Theme::body(10);
    const qreal title = ArchivesPainter::height(titleFont);
    const qreal subtitle = ArchivesPainter::height(subtitleFont);
    // Centres title, gap and subtitle as one block in the header.
    const qreal textTop = (kHeaderHeight - title - 1 - subtitle) / 2;
    // The gold pill, right of the title and left of the close button.
    const QFont goldFont = Theme::body(13, true);
    QFont coinFont = painter.font();
    coinFont.setPixelSize(13);
    const QString coin = QStringLiteral("🪙");
    const qreal coinWidth = QFontMetricsF(coinFont).horizontalAdvance(coin);
    const qreal goldWidth = QFontMetricsF(goldFont).horizontalAdvance(model_->goldText()) + 1;
    const QSizeF pill(10 + coinWidth + 5 + goldWidth + 10, ArchivesPainter::height(goldFont) + 10);
    // Placed from the right: the pill ends 12 pixels before the close button and grows to the left
    // with the amount of gold.
    const QRectF goldBox(close_->geometry().left() - 12 - pill.width(), (kHeaderHeight - pill.height()) / 2, pill.width(),
                         pill.height());
    p.box(goldBox, pill.height() / 2, p.colour(Theme::card), p.colour(Theme::border), 1.5);
    p.line(QRectF(goldBox.left() + 10, goldBox.top(), coinWidth + 1, goldBox.height()), coin, coinFont,
           p.colour(Theme::text));
    p.line(QRectF(goldBox.left() + 10 + coinWidth + 5, goldBox.top(), goldWidth, goldBox.height()), model_->goldText(),
           goldFont, p.colour(Theme::amber));
    const qreal textLeft = 18 + 18 + 12;
    // The title gets what the pill leaves, so a larger amount of gold narrows it.
    const qreal textWidth = goldBox.left() - 12 - textLeft;
    p.line(QRectF(textLeft, textTop, textWidth, title), Model::title(), titleFont, p.colour(Theme::text));
    p.line(QRectF(textLeft, textTop + title + 1, textWidth, subtitle), Model::subtitle(), subtitleFont,
           p.colour(Theme::textDim));
    p.symbol(close_->geometry(), QStringLiteral("xmark.circle.fill"), p.colour(Theme::textFaint));
    painter.fillRect(QRectF(0, kHeaderHeight, width(), 1), p.colour(Theme::border));
  }
  const QFont tabFont = Theme::body(12, true);
  for (qsizetype i = 0; i < tabs_.size(); ++i) {
    const Model::Tab tab = Model::tabs().at(i);
    const bool selected = tab == model_->tab();
    // The outline is drawn around the hot spot's geometry, so moving the spot in resizeEvent moves
    // the drawn tab with it.
    const QRectF box = QRectF(tabs_.at(i)->geometry());
    p.box(box.adjusted(0.5, 0.5, -0.5, -0.5), 9, selected ? p.colour(Theme::primary, 0.18) : p.colour(Theme::card),
          selected ? p.colour(Theme::primary) : p.colour(Theme::border), selected ? 2 : 1);
    const QColor ink = p.colour(selected ? Theme::primary : Theme::textDim);
    const QString label = Model::tabLabel(tab);
    const qreal labelWidth = QFontMetricsF(tabFont).horizontalAdvance(label) + 1;
    // Symbol, gap and label are centred together. A label width of 60 makes a group of 77, which
    // starts 38.5 left of the centre; the label then follows 17 further on.
    const qreal left = box.center().x() - (11 + 6 + labelWidth) / 2;
    p.symbol(QRectF(left, box.center().y() - 5.5, 11, 11), Model::tabSymbol(tab), ink);
    p.line(QRectF(left + 17, box.top(), labelWidth, box.height()), label, tabFont, ink);
  }
}

/*
 * Builds the share sheet as a column of header, optional picker, scaled live preview and footer,
 * and drives it from one model and one card widget. A choice goes from a popover row through
 * `choose` into the model, then into the card, which both the preview and the renderer paint from.
 * The rendered image is kept in `shareImage_`, and the footer, the share menu, saving and copying
 * all depend on it being non-null. The picker list and the share menu share the single `popover_`
 * slot, with `popoverIsPicker_` telling which one it holds. Save and copy outcomes end in the
 * status line under the footer.
 */
#include "social/sharecard/share_card_sheet.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/format.h"
#include "social/sharecard/card_text.h"

namespace {

constexpr int kSide = 18;
constexpr qreal kPreviewScale = 0.75;
constexpr int kPreviewPadding = 8;
constexpr int kListWidth = 300;
// Together with the list's spacing of 2 this makes the 38 points per row that
// `ShareCardSheetModel::listHeight` counts, so a change here needs the same change there.
constexpr int kRowHeight = 36;
constexpr int kFadeMs = 200;

// A symbol alone, 8 points of room around it: the close button.
class SymbolButton : public QAbstractButton {
 public:
  SymbolButton(QString symbol, qreal size, ColorPair tint, QWidget* parent)
      : QAbstractButton(parent), symbol_(std::move(symbol)), size_(size), tint_(tint) {
    // The room is part of the button and so takes clicks too: a symbol of 14 gives a square of 30.
    // The 16 here and the offset of 8 in `paintEvent` go together to keep the symbol centred.
    const int side = qRound(size_ + 16);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = Theme::color(tint_, this);
    if (isDown()) tint.setAlphaF(0.6f);
    IconCatalogue::paint(p, QRectF(8, 8, size_, size_), symbol_, tint);
  }

 private:
  QString symbol_;
  qreal size_;
  ColorPair tint_;
};

// The footer's look: a symbol and a title across the full width, on the
// primary colour when filled, else on the card colour.
class LabelButton : public QAbstractButton {
 public:
  explicit LabelButton(QWidget* parent) : QAbstractButton(parent) {
    // The height is measured once from the 13-point bold font, with 12 points above and below, so
    // the two looks have the same height and the sheet doesn't jump when the image becomes ready.
    setFixedHeight(12 + qCeil(QFontMetricsF(Theme::body(13, true)).height()) + 12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  void setLook(const QString& title, const QString& icon, bool filled) {
    setText(title);
    icon_ = icon;
    filled_ = filled;
    // `filled` also decides whether the button works: in the waiting look it is disabled and emits
    // no click, so the share menu can't be opened from it.
    setEnabled(filled);
    setCursor(filled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(title);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole border inside
    // the widget instead of clipping its outer half.
    const QRectF shape = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Theme::color(Theme::border, this), 2));
    p.setBrush(Theme::color(filled_ ? Theme::primary : Theme::card, this));
    p.drawRoundedRect(shape, 14, 14);
    QColor tint = Theme::color(filled_ ? Theme::onAccentText : Theme::textFaint, this);
    if (isDown()) tint.setAlphaF(0.7f);
    const QFont font = CardText::tracked(Theme::body(13, true), 0.5);
    const qreal textW = CardText::width(text(), font);
    const qreal totalW = 15 + 9 + textW;
    // Symbol (15), gap (9) and title are centred as one block. In a button 394 wide with a title
    // of 90, the block is 114 and starts at x = 140.
    const qreal x = (width() - totalW) / 2;
    IconCatalogue::paint(p, QRectF(x, (height() - 15) / 2.0, 15, 15), icon_, tint);
    // The extra point of width leaves room for rounding, so a title that just fits isn't elided.
    CardText::drawElided(p, QRectF(x + 15 + 9, 0, textW + 1, height()), text(), font, tint);
  }

 private:
  QString icon_;
  bool filled_ = false;
};

// The picker: the chosen exploit's emoji, its caption and line, the number
// of exploits and the up-down chevrons, on a rounded card.
class PickerButton : public QAbstractButton {
 public:
  PickerButton(const ShareCardSheetModel& model, QWidget* parent) : QAbstractButton(parent), model_(model) {
    // The height must hold the taller of the emoji and the two stacked text lines with their gap
    // of 1; `paintEvent` stacks the lines with the same gap.
    const qreal content = std::max(
        QFontMetricsF(CardText::emoji(18)).height(),
        QFontMetricsF(Theme::body(8, true)).height() + 1 + QFontMetricsF(Theme::body(13, true)).height());
    setFixedHeight(10 + qCeil(content) + 10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(localized("EXPLOIT À PARTAGER"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::color(Theme::border, this), 2));
    p.setBrush(Theme::color(isDown() ? Theme::cardPressed : Theme::card, this));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 13, 13);

    // Laid out from both ends: the emoji from the left, the chevrons and then the count from the
    // right. The caption and line get what remains between them, so a long label is elided and
    // never runs under the count.
    const QRectF inner = QRectF(rect()).adjusted(14, 10, -14, -10);
    const QFont emojiF = CardText::emoji(18);
    const QString emoji = model_.chosen().pickerEmoji;
    const qreal emojiW = CardText::width(emoji, emojiF);
    CardText::drawElided(p, QRectF(inner.left(), inner.top(), emojiW + 1, inner.height()), emoji, emojiF,
                         Theme::color(Theme::text, this));

    const QFont countF = Theme::body(11, true);
    const QString count = model_.countText();
    const qreal countW = CardText::width(count, countF);
    const QRectF chevrons(inner.right() - 12, inner.center().y() - 6, 12, 12);
    IconCatalogue::paint(p, chevrons, QStringLiteral("chevron.up.chevron.down"),
                         Theme::color(Theme::primary, this));
    const QRectF countRect(chevrons.left() - 11 - countW, inner.top(), countW + 1, inner.height());
    CardText::drawElided(p, countRect, count, countF, Theme::color(Theme::textFaint, this));

    const qreal textX = inner.left() + emojiW + 11;
    // Clamped at zero because a wide emoji or count in a narrow button could otherwise give a
    // negative width.
    const qreal textW = std::max<qreal>(0, countRect.left() - 8 - textX);
    const QFont captionF = CardText::tracked(Theme::body(8, true), 1.4);
    const QFont lineF = Theme::body(13, true);
    const qreal captionH = QFontMetricsF(captionF).height();
    const qreal lineH = QFontMetricsF(lineF).height();
    // Centres the caption, the gap of 1 and the line vertically as one block.
    const qreal top = inner.center().y() - (captionH + 1 + lineH) / 2;
    CardText::drawElided(p, QRectF(textX, top, textW, captionH), localized("EXPLOIT À PARTAGER"), captionF,
                         Theme::color(Theme::textFaint, this));
    CardText::drawElided(p, QRectF(textX, top + captionH + 1, textW, lineH), model_.pickerLine(), lineF,
                         Theme::color(Theme::text, this));
  }

 private:
  // A reference, not a copy: each paint reads the current choice, so `update()` is all the button
  // needs after a change. The model must stay alive as long as the button paints.
  const ShareCardSheetModel& model_;
};

// One row of a popover list: an emoji, a time column, a label and, on the
// chosen row, a check mark on a pressed background.
class ListRow : public QAbstractButton {
 public:
  ListRow(QString emoji, QString time, QString label, bool chosen, QWidget* parent)
      : QAbstractButton(parent), emoji_(std::move(emoji)), time_(std::move(time)), chosen_(chosen) {
    // The label lives in the button's own text, which `paintEvent` reads back through `text()`.
    setText(label);
    setAccessibleName(label);
    setFixedHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
  }

  bool chosen() const { return chosen_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (chosen_ || isDown()) {
      p.setPen(Qt::NoPen);
      p.setBrush(Theme::color(Theme::cardPressed, this));
      p.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    // `inner` is the space still free. Each part drawn takes its width and gap off one side, and
    // the label is drawn last in what is left.
    QRectF inner = QRectF(rect()).adjusted(10, 7, -10, -7);
    if (!emoji_.isEmpty()) {
      const QFont emojiF = CardText::emoji(15);
      const qreal w = CardText::width(emoji_, emojiF);
      CardText::drawElided(p, QRectF(inner.left(), inner.top(), w + 1, inner.height()), emoji_, emojiF,
                           Theme::color(Theme::text, this));
      inner.setLeft(inner.left() + w + 9);
    }
    if (!time_.isEmpty()) {
      // The time column has a fixed width of 38 whatever the text, so labels line up between rows
      // with equally wide emojis. A row without a time skips the column and its gap.
      CardText::drawElided(p, QRectF(inner.left(), inner.top(), 38, inner.height()), time_,
                           Theme::body(11, true), Theme::color(Theme::textFaint, this));
      inner.setLeft(inner.left() + 38 + 9);
    }
    if (chosen_) {
      const QRectF check(inner.right() - 11, inner.center().y() - 5.5, 11, 11);
      IconCatalogue::paint(p, check, QStringLiteral("checkmark"), Theme::color(Theme::primary, this));
      // Moves the right edge before the label is drawn, so a long label is elided 8 points short
      // of the check mark.
      inner.setRight(check.left() - 8);
    }
    CardText::drawElided(p, inner, text(), Theme::body(12, chosen_), Theme::color(Theme::text, this));
  }

 private:
  QString emoji_;
  QString time_;
  bool chosen_;
};

// The popover's list on the base colour, scrolling past its height.
class ListPanel : public QScrollArea {
 public:
  ListPanel(int height, QWidget* parent = nullptr) : QScrollArea(parent) {
    setFixedSize(kListWidth, height);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body follows the viewport's width, so rows stretch across the list while the height can
    // still scroll.
    setWidgetResizable(true);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(6, 6, 6, 6);
    column_->setSpacing(2);
    // This stretch stays the last item: it takes the spare height and keeps the rows packed at the
    // top.
    column_->addStretch(1);
    setWidget(body);
    viewport()->setAutoFillBackground(false);
  }

  // Rows go one under the other from the top; a click runs `action`.
  template <class F>
  void addRow(ListRow* row, QObject* context, F action) {
    // Inserts just before the trailing stretch, so rows keep the order in which they were added.
    column_->insertWidget(column_->count() - 1, row);
    // `context` bounds the connection: once that object is destroyed, the action can no longer
    // run.
    QObject::connect(row, &QAbstractButton::clicked, context, std::move(action));
  }

  QList<QAbstractButton*> rows() const { return widget()->findChildren<QAbstractButton*>(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // A scroll area receives its viewport's paint events here, so the painter has to open on the
    // viewport and not on the panel itself.
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), Theme::color(Theme::base, this));
    QScrollArea::paintEvent(event);
  }

 private:
  QVBoxLayout* column_;
};

// The card at 0.75 in its 270 × 480 frame; a new choice fades in over the
// last one.
class ShareCardPreview : public QWidget {
 public:
  ShareCardPreview(ShareCardView& card, QWidget* parent) : QWidget(parent), card_(card) {
    // With the card's height of 480 this is 360 for the scaled card plus 8 above and below, 376 in
    // all.
    setFixedHeight(qRound(ShareCardModel::kHeight * kPreviewScale) + 2 * kPreviewPadding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(kFadeMs);
    fade_->setEasingCurve(QEasingCurve::InOutQuad);
    // The value is the opacity of the old picture, drawn on top of the new card, hence the run
    // from 1 down to 0.
    fade_->setStartValue(1.0);
    fade_->setEndValue(0.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(fade_, &QVariantAnimation::finished, this, [this] {
      // Frees the snapshot once it is fully transparent; the last repaint then shows the card
      // alone.
      previous_ = QPixmap();
      update();
    });
  }

  // Keeps what is shown now, to fade it out over the next drawing.
  void crossFade() {
    if (!isVisible()) return;
    // `grab()` paints the widget as it stands, so this must run before the card gets its new
    // exploit. During a running fade it captures the blend, so a quick second choice carries on
    // from what is on screen.
    previous_ = grab();
    // A fade already running is stopped first so that the new one starts again from full opacity.
    fade_->stop();
    fade_->start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF frame(ShareCardModel::kWidth * kPreviewScale, ShareCardModel::kHeight * kPreviewScale);
    p.translate((width() - frame.width()) / 2, kPreviewPadding);
    p.scale(kPreviewScale, kPreviewScale);
    card_.paintCard(p, Theme::appearanceOf(this), true);
    // The snapshot is already in widget coordinates, so the card's offset and scale must be undone
    // before it is drawn.
    p.resetTransform();
    if (!previous_.isNull() && fade_->state() == QAbstractAnimation::Running) {
      p.setOpacity(fade_->currentValue().toReal());
      p.drawPixmap(0, 0, previous_);
    }
  }

 private:
  ShareCardView& card_;
  QVariantAnimation* fade_;
  QPixmap previous_;
};

}  // namespace

// The model takes its time and zone from `context` in the initialiser list, before the body moves
// `context` into the card. Without a clock function the current UTC time is used. `share` is kept
// by reference and must outlive the sheet.
ShareCardSheet::ShareCardSheet(const TovikSyncPayload& payload, const QList<Quest>& quests,
                               const std::optional<QString>& initialQuestID, ShareCardContext context,
                               ImageShare& share, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      model_(payload, quests, initialQuestID, context.now ? context.now() : QDateTime::currentDateTimeUtc(),
             context.zone, QLocale()),
      imageShare_(share),
      onClose_(std::move(onClose)),
      renderer_([](const ShareCardView& card, Appearance appearance) { return card.render(appearance); }) {
  setObjectName(QStringLiteral("share-card-sheet"));
  setFixedWidth(kWidth);

  // The card is never shown itself: the preview paints it scaled, the
  // renderer paints it into the image.
  card_ = new ShareCardView(payload, model_.chosen(), std::move(context), this);
  card_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  // The close button carries 8 points of room of its own, so the margins are cut by 8: on the
  // right, 10 of margin plus 8 of room puts the symbol 18 from the edge, in line with the rest.
  header->setContentsMargins(kSide, 12 - 8, kSide - 8, 12 - 8);
  header->addWidget(
      new ThemedText(localized("Partager ma légende"), Theme::display(18), Theme::primary, this));
  header->addStretch(1);
  close_ = new SymbolButton(QStringLiteral("xmark"), 14, Theme::textDim, this);
  close_->setAccessibleName(localized("Fermer"));
  connect(close_, &QAbstractButton::clicked, this, [this] {
    // The popover goes first, since `onClose_` may take the sheet away.
    closePopover();
    if (onClose_) onClose_();
  });
  header->addWidget(close_);
  column->addLayout(header);

  if (model_.showsPicker()) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kSide, 0, kSide, 8);
    picker_ = new PickerButton(model_, this);
    connect(picker_, &QAbstractButton::clicked, this, &ShareCardSheet::togglePicker);
    row->addWidget(picker_);
    column->addLayout(row);
  }

  preview_ = new ShareCardPreview(*card_, this);
  column->addWidget(preview_);

  auto* footer = new QVBoxLayout;
  footer->setContentsMargins(kSide, 8, kSide, 16);
  footer->setSpacing(6);
  auto* shareButton = new LabelButton(this);
  share_ = shareButton;
  connect(share_, &QAbstractButton::clicked, this, &ShareCardSheet::openShareMenu);
  footer->addWidget(share_);
  status_ = new ThemedText(QString(), Theme::body(11), Theme::textDim, this);
  status_->setWordWrap(true);
  status_->hide();
  footer->addWidget(status_, 0, Qt::AlignHCenter);
  column->addLayout(footer);
  // Needs `share_` to exist. No image has been made yet, so this sets the disabled waiting look.
  refreshFooter();
}

QList<QAbstractButton*> ShareCardSheet::popoverRows() const {
  if (!popover_) return {};
  // The cast holds because `showList` is the one place that sets `popover_` to a widget, and both
  // of its callers hand it a `ListPanel`.
  return static_cast<ListPanel*>(popover_.data())->rows();
}

bool ShareCardSheet::pickerOpen() const { return popover_ && popoverIsPicker_; }
bool ShareCardSheet::shareMenuOpen() const { return popover_ && !popoverIsPicker_; }

QString ShareCardSheet::footerText() const { return ShareCardSheetModel::footerTitle(!shareImage_.isNull()); }

QString ShareCardSheet::statusText() const { return status_->text(); }

// The order matters: the preview snapshots the old card before `setExploit` changes it, and the
// image is rendered after. Picking the exploit already chosen just closes the list, with no fade
// and no rendering.
void ShareCardSheet::choose(int index) {
  const bool changed = model_.select(index);
  closePopover();
  if (!changed) return;
  static_cast<ShareCardPreview*>(preview_)->crossFade();
  card_->setExploit(model_.chosen());
  refreshPicker();
  preview_->update();
  renderCard();
}

void ShareCardSheet::togglePicker() {
  if (pickerOpen()) {
    closePopover();
    return;
  }
  if (!picker_) return;
  auto* list = new ListPanel(ShareCardSheetModel::listHeight(int(model_.options().size())));
  for (int i = 0; i < model_.options().size(); ++i) {
    const ShareExploit& exploit = model_.options().at(i);
    // Rows are created as children of the scrolled body, which is where `rows()` looks for them.
    list->addRow(new ListRow(exploit.pickerEmoji, exploit.time, exploit.pickerLabel,
                             i == model_.chosenIndex(), list->widget()),
                 this, [this, i] { choose(i); });
  }
  showList(list, picker_, true);
}

void ShareCardSheet::openShareMenu() {
  // The method is public, so it can be called while the button is still disabled; without an image
  // there is nothing to offer.
  if (shareImage_.isNull()) return;
  auto* list = new ListPanel(ShareCardSheetModel::listHeight(2));
  list->addRow(new ListRow({}, {}, localized("Enregistrer l'image…"), false, list->widget()), this,
               [this] { saveImage(); });
  list->addRow(new ListRow({}, {}, localized("Copier l'image"), false, list->widget()), this,
               [this] { copyImage(); });
  showList(list, share_, false);
}

// Takes over `list`, which arrives without a parent, and deletes it when the window has no
// `OverlayHost` to show it.
void ShareCardSheet::showList(QWidget* list, QWidget* anchor, bool isPicker) {
  // The old popover is closed before the new one is recorded, because the closing callback clears
  // `popover_` without checking which list it was for.
  closePopover();
  OverlayHost* host = window()->findChild<OverlayHost*>();
  if (!host) {
    delete list;
    return;
  }
  popover_ = list;
  popoverIsPicker_ = isPicker;
  // The host holds the callback and could run it after the sheet is gone; the guarded pointer then
  // turns it into a no-op.
  QPointer<ShareCardSheet> self(this);
  host->showPopover(list, anchor, [self] {
    if (self) self->popover_ = nullptr;
  });
}

void ShareCardSheet::saveImage() {
  // The menu goes before the save dialog opens.
  closePopover();
  if (shareImage_.isNull()) return;
  report(imageShare_.save(shareImage_, card_->model().previewTitle()));
}

void ShareCardSheet::copyImage() {
  closePopover();
  if (shareImage_.isNull()) return;
  report(imageShare_.copy(shareImage_, ShareCardModel::shareMessage()));
}

// A cancelled save leaves the text empty, which hides the line and clears any earlier message. The
// colour starts from the dim one each time, so a failure's colour doesn't carry over to the next
// outcome.
void ShareCardSheet::report(const ImageShare::Outcome& outcome) {
  using Kind = ImageShare::Outcome::Kind;
  QString text;
  ColorPair color = Theme::textDim;
  switch (outcome.kind) {
    case Kind::saved:
      text = Format::format(localized("Image enregistrée : %@"), {QFileInfo(outcome.path).fileName()});
      break;
    case Kind::copied:
      text = localized("Image copiée dans le presse-papiers");
      break;
    case Kind::failed:
      text = Format::format(localized("Échec du partage : %@"), {outcome.error});
      color = Theme::ember;
      break;
    case Kind::cancelled:
      break;
  }
  status_->setText(text);
  status_->setColor(color);
  // Limits the line to the footer's inner width, 430 − 2 × 18 = 394, so that long file names or
  // errors wrap inside the sheet.
  status_->setMaximumWidth(kWidth - 2 * kSide);
  status_->setVisible(!text.isEmpty());
}

void ShareCardSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first rendering waits for this moment, so a renderer set between construction and showing
  // already makes the first image.
  renderCard();
}

void ShareCardSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Theme::color(Theme::base, this));
  p.drawRoundedRect(QRectF(rect()), 14, 14);
}

// An empty `renderer_` is treated as a failed rendering, since calling an empty `std::function`
// would throw.
void ShareCardSheet::renderCard() {
  // Synchronous on the main thread: the last choice's image is the one kept.
  // A failed rendering keeps the previous image.
  const QImage image = renderer_ ? renderer_(*card_, Theme::appearanceOf(this)) : QImage();
  if (image.isNull()) return;
  shareImage_ = image;
  refreshFooter();
}

void ShareCardSheet::refreshFooter() {
  const bool ready = !shareImage_.isNull();
  static_cast<LabelButton*>(share_)->setLook(
      ShareCardSheetModel::footerTitle(ready),
      ready ? QStringLiteral("square.and.arrow.up") : QStringLiteral("hourglass"), ready);
}

void ShareCardSheet::refreshPicker() {
  if (picker_) picker_->update();
}

// Does nothing when no popover is open, so callers needn't check. The pointer is cleared even if
// no host is found, so `pickerOpen` and `shareMenuOpen` turn false at once.
void ShareCardSheet::closePopover() {
  if (!popover_) return;
  if (OverlayHost* host = window()->findChild<OverlayHost*>()) host->close(popover_);
  popover_ = nullptr;
}

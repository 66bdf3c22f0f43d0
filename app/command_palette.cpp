/*
 * Draws the palette card and turns typing, keys and the mouse into changes of one shared model,
 * which holds the query, the filtered rows and the selection. A new query goes through rebuild(),
 * which sizes the list again and ends in selectionMoved(); arrow keys and hovering go to
 * selectionMoved() directly, which repaints and scrolls. Return and clicks meet in perform(),
 * which asks the host to close before it passes on the row's effect. The list keeps no copy of the
 * rows: it works out its layout from the model whenever it needs it.
 */
#include "app/command_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/divider.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_placement.h"
#include "app/ui/theme.h"

namespace {

constexpr int kListPad = 6;
// Heights are written as padding, text, padding: a header takes 32, a row 38 and the empty message
// 74.
constexpr int kHeaderHeight = 14 + 14 + 4;
constexpr int kRowHeight = 9 + 20 + 9;
constexpr int kEmptyHeight = 28 + 18 + 28;
// The tallest the visible list gets before it scrolls. One group of 8 rows needs 6 + 32 + 8 * 38 +
// 6 = 348 and fits; a ninth row makes 386 and scrolls.
constexpr int kListMax = 380;

void fillRounded(QPainter& p, const QRectF& r, qreal radius, const QColor& c) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, c);
}

// The footer: three key caps with their labels.
class PaletteFooter : public QWidget {
 public:
  // The height is fixed here, so the palette's sizeHint() can read it before any layout has run.
  explicit PaletteFooter(QWidget* parent) : QWidget(parent) { setFixedHeight(10 + 18 + 10); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    qreal x = 16;
    const QPair<QString, QString> hints[] = {{QStringLiteral("↑↓"), localized("Naviguer")},
                                             {QStringLiteral("↵"), localized("Sélectionner")},
                                             {QStringLiteral("esc"), localized("Fermer")}};
    for (const auto& [key, label] : hints) {
      const QFont keyFont = Theme::body(10, true);
      const QFontMetricsF km(keyFont);
      const QRectF cap(x, height() / 2.0 - (km.height() + 2) / 2, km.horizontalAdvance(key) + 10,
                       km.height() + 2);
      fillRounded(p, cap, 4, Theme::color(Theme::card, this));
      p.setFont(keyFont);
      p.setPen(Theme::color(Theme::textDim, this));
      p.drawText(cap, Qt::AlignCenter, key);
      const QFont labelFont = Theme::body(11);
      const QFontMetricsF lm(labelFont);
      const QRectF text(cap.right() + 5, 0, lm.horizontalAdvance(label) + 1, height());
      p.setFont(labelFont);
      p.setPen(Theme::color(Theme::textFaint, this));
      p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label);
      // The next cap starts 16 after this label, so the hints follow the width of their translated
      // texts.
      x = text.right() + 16;
    }
  }
};

}  // namespace

// The rows and their group headers, painted from the model; hovering
// highlights a row and a click runs it.
class PaletteListView : public QWidget {
 public:
  // The palette is kept in a member of its own because the scroll area later takes over as this
  // widget's parent.
  explicit PaletteListView(CommandPalette* palette) : QWidget(palette), palette_(palette) {
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // highlight.
    setMouseTracking(true);
    setAutoFillBackground(false);
  }

  struct Item {
    // Values from 0 up are positions in model().filtered(); -2 marks the message shown when
    // nothing matches.
    int rowIndex;  // -1 for a header
    QString text;
    QRect frame;
  };

  // The one source of geometry for painting, hit testing, scrolling and the content height, so
  // these cannot disagree. For one group of two rows the header starts at 6 and the rows at 38 and
  // 76. The indices in a group must be positions in filtered(), since they are used to look up its
  // rows.
  QList<Item> layoutItems() const {
    QList<Item> items;
    const auto groups = palette_->model().grouped();
    const auto rows = palette_->model().filtered();
    int y = kListPad;
    if (rows.isEmpty()) {
      items.append({-2, localized("Aucune commande"), QRect(0, y, width(), kEmptyHeight)});
      return items;
    }
    for (const auto& [group, indices] : groups) {
      items.append({-1, group, QRect(0, y, width(), kHeaderHeight)});
      y += kHeaderHeight;
      for (int index : indices) {
        items.append({index, rows[index].title, QRect(0, y, width(), kRowHeight)});
        y += kRowHeight;
      }
    }
    return items;
  }

  int contentHeight() const {
    const auto items = layoutItems();
    // QRect::bottom() is the last pixel inside the frame, hence the + 1. Two rows in one group end
    // at 113, giving 113 + 1 + 6 = 120; the empty message gives 86.
    return items.isEmpty() ? 2 * kListPad : items.last().frame.bottom() + 1 + kListPad;
  }

  QRect rowFrame(int index) const {
    for (const Item& item : layoutItems()) {
      if (item.rowIndex == index) return item.frame;
    }
    // An invalid rectangle tells selectionMoved() that there is no row to scroll to.
    return {};
  }

  QSize sizeHint() const override { return {CommandPalette::kCardWidth, contentHeight()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto rows = palette_->model().filtered();
    for (const Item& item : layoutItems()) {
      if (item.rowIndex == -2) {
        p.setFont(Theme::body(13));
        p.setPen(Theme::color(Theme::textFaint, this));
        p.drawText(item.frame, Qt::AlignCenter, item.text);
      } else if (item.rowIndex == -1) {
        QFont f = Theme::body(10, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        p.setFont(f);
        p.setPen(Theme::color(Theme::textFaint, this));
        // The side inset of 22 equals the 8 and 14 that paintRow() takes off, so headers line up
        // with the row icons. The 14 above and 4 below are the paddings in kHeaderHeight.
        p.drawText(item.frame.adjusted(22, 14, -22, -4), Qt::AlignLeft | Qt::AlignVCenter,
                   item.text.toUpper());
      } else {
        paintRow(p, rows[item.rowIndex], item.frame, item.rowIndex == palette_->model().selected());
      }
    }
  }

  void paintRow(QPainter& p, const PaletteRow& row, const QRect& frame, bool selected) {
    const QRectF inner = QRectF(frame).adjusted(8, 0, -8, 0);
    if (selected) {
      QColor fill = Theme::color(Theme::primary, this);
      fill.setAlphaF(0.14f);
      fillRounded(p, inner, 8, fill);
    }
    // Taking the 9 above and below off the row height of 38 leaves 20 for the content.
    const QRectF content = inner.adjusted(14, 9, -14, -9);
    const QRectF icon(content.left(), content.center().y() - 7, 20, 14);
    IconCatalogue::paint(p, icon, row.icon, Theme::color(selected ? Theme::primary : Theme::textDim, this));
    qreal right = content.right();
    if (row.hint) {
      const QFont capFont = Theme::body(11, true);
      const QFontMetricsF m(capFont);
      // A short hint still gets a cap 28 wide, which is 16 + 12; a text 30 wide gets 42.
      const qreal w = qMax<qreal>(16, m.horizontalAdvance(*row.hint)) + 12;
      const QRectF cap(right - w, content.center().y() - (m.height() + 4) / 2, w, m.height() + 4);
      fillRounded(p, cap, 5, Theme::color(Theme::card, this));
      p.setFont(capFont);
      p.setPen(Theme::color(Theme::textFaint, this));
      p.drawText(cap, Qt::AlignCenter, *row.hint);
      right = cap.left() - 8;
    }
    // The title takes what is left between the icon and the hint, or the right inset when there is
    // no hint, and is cut with an ellipsis if longer. In a list 560 wide without a hint that is
    // 538 - 54 = 484.
    const QRectF title(icon.right() + 12, content.top(), right - icon.right() - 12, content.height());
    const QFont titleFont = Theme::body(14);
    p.setFont(titleFont);
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(titleFont).elidedText(row.title, Qt::ElideRight, title.width()));
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const int index = rowAt(event->position().toPoint());
    // Moving within the row already highlighted does nothing, so the scroll is not started again
    // for each small movement.
    if (index >= 0 && index != palette_->model().selected()) palette_->hoverRow(index);
  }

  void mousePressEvent(QMouseEvent* event) override {
    const int index = rowAt(event->position().toPoint());
    // The row runs on the press, not the release. Running it asks the host to close the palette,
    // so nothing may follow this call.
    if (index >= 0) palette_->runRow(index);
  }

 private:
  int rowAt(const QPoint& pos) const {
    for (const Item& item : layoutItems()) {
      // Headers and the empty message have negative indices, so they neither highlight nor run.
      if (item.rowIndex >= 0 && item.frame.contains(pos)) return item.rowIndex;
    }
    return -1;
  }

  CommandPalette* palette_;
};

CommandPalette::CommandPalette(bool hasSelection, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), model_(hasSelection), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("command-palette"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
  column->setSpacing(0);

  auto* search = new QWidget(this);
  auto* searchRow = new QHBoxLayout(search);
  // The left margin of 41 leaves room for the magnifying glass that paintEvent() draws: 16 of
  // inset, 15 of glass and 10 of gap. Change both together.
  searchRow->setContentsMargins(16 + 15 + 10, 14, 16, 14);
  field_ = new QLineEdit(search);
  field_->setFrame(false);
  field_->setPlaceholderText(localized("Tapez une commande…"));
  field_->setFont(Theme::body(15));
  field_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // The filter sees the keys before the field does, so the arrows move the highlight while the
  // focus stays in the field.
  field_->installEventFilter(this);
  searchRow->addWidget(field_);
  column->addWidget(search);
  column->addWidget(new Divider(this));

  list_ = new PaletteListView(this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The list follows the width of the viewport; its height comes from the minimum that rebuild()
  // sets.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The list lies on the card: nothing of the scroll area's own fills.
  for (QWidget* w : {static_cast<QWidget*>(scroll_), scroll_->viewport()}) {
    QPalette clear = w->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    w->setPalette(clear);
    w->setAutoFillBackground(false);
  }
  scroll_->setWidget(list_);
  column->addWidget(scroll_);
  column->addWidget(new Divider(this));
  footer_ = new PaletteFooter(this);
  column->addWidget(footer_);

  // Must exist before the rebuild() at the end of the constructor, which reaches it through
  // selectionMoved().
  scrolled_ = new EasedValue(nullptr, kScrollMs, QEasingCurve::OutQuad, 0, this);
  connect(scrolled_, &EasedValue::moved, this,
          [this] { scroll_->verticalScrollBar()->setValue(int(std::lround(scrolled_->value()))); });

  connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The model has to take the new query first, because rebuild() measures the rows it then
    // returns.
    model_.setQuery(text);
    rebuild();
  });
  applyColours();
  rebuild();
}

QRect CommandPalette::placement(const QRect& host, const QSize& size) {
  // The widget starts 32 above its card, so placing it at 110 - 32 = 78 puts the card itself at
  // 110.
  return OverlayPlacement::topCentred(size, host, kTop - kShadowMargin);
}

void CommandPalette::setAnimationTick(AnimationTick* tick) { scrolled_->setTick(tick); }

void CommandPalette::setHasSelection(bool value) {
  model_.setHasSelection(value);
  // The selection can change which rows the model offers, so the list is measured again.
  rebuild();
}

QSize CommandPalette::sizeHint() const {
  // Measured from the content with the same cap as in rebuild(), so the hint fits the rows even
  // before the layout has run.
  const int listHeight = qMin(list_->contentHeight(), kListMax);
  const int searchHeight = 14 + QFontMetrics(Theme::body(15)).height() + 14;
  // With a field font 18 high and no match this gives 46 + 1 + 86 + 1 + 38 + 64 = 236; the width
  // is 560 + 64 = 624.
  return {kCardWidth + 2 * kShadowMargin,
          searchHeight + 1 + listHeight + 1 + footer_->height() + 2 * kShadowMargin};
}

void CommandPalette::rebuild() {
  // Inside a resizable scroll area this minimum is what keeps the list at its full height; without
  // it the list could be squeezed to the viewport and the rows below cut off.
  list_->setMinimumHeight(list_->contentHeight());
  scroll_->setFixedHeight(qMin(list_->contentHeight(), kListMax));
  list_->update();
  // Tells a surrounding layout that the size hint has changed with the number of rows.
  updateGeometry();
  selectionMoved();
}

void CommandPalette::selectionMoved() {
  list_->update();
  const QRect frame = list_->rowFrame(model_.selected());
  // With no row selected, as when nothing matches, the list stays where it is.
  if (!frame.isValid()) return;
  const QScrollBar* bar = scroll_->verticalScrollBar();
  // Puts the middle of the row at the middle of the viewport, within the bar's range. In a
  // viewport 380 high a row at 538 asks for 538 + 19 - 190 = 367; a row at 38 asks for -133 and
  // stops at the top.
  const int middle = std::clamp(frame.top() + frame.height() / 2 - scroll_->viewport()->height() / 2,
                                bar->minimum(), bar->maximum());
  // From where the list stands now, which the wheel may have moved.
  if (!scrolled_->moving()) scrolled_->jumpTo(bar->value());
  // During a running ease only the target changes, so quick presses of an arrow key do not send
  // the list back to an earlier position.
  scrolled_->moveTo(middle);
}

void CommandPalette::hoverRow(int index) {
  model_.hover(index);
  selectionMoved();
}

void CommandPalette::runSelected() {
  const auto row = model_.selectedRow();
  // When nothing matches, Return does nothing and the palette stays open.
  if (!row) return;
  perform(*row);
}

void CommandPalette::runRow(int index) {
  // A copy of the rows, so the row handed to perform() stays valid whatever closing does to the
  // model.
  const auto rows = model_.filtered();
  if (index < 0 || index >= rows.size()) return;
  perform(rows[index]);
}

// The callbacks are read again after onClose has returned, so the host must not destroy the
// palette inside that call.
void CommandPalette::perform(const PaletteRow& row) {
  // Closing first, then the row's effect.
  if (callbacks_.onClose) callbacks_.onClose();
  if (const auto* command = std::get_if<MenuCommand>(&row.effect)) {
    if (callbacks_.onCommand) callbacks_.onCommand(*command);
  } else if (callbacks_.onAppearanceRaw) {
    // An effect that is not a menu command holds the appearance as a string, passed on as it is.
    callbacks_.onAppearanceRaw(std::get<QString>(row.effect));
  }
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Down:
        model_.moveDown();
        selectionMoved();
        // Returning true keeps the key from the field; any key not handled here falls through and
        // edits the query.
        return true;
      case Qt::Key_Up:
        model_.moveUp();
        selectionMoved();
        return true;
      case Qt::Key_Escape:
        if (callbacks_.onClose) callbacks_.onClose();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        runSelected();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CommandPalette::changeEvent(QEvent* event) {
  // Only the field's palette is set in response, not this widget's own, so the change does not
  // come back here.
  if (event->type() == QEvent::PaletteChange) applyColours();
  QWidget::changeEvent(event);
}

void CommandPalette::applyColours() {
  QPalette pal = field_->palette();
  // The field paints no background of its own, so the card shows through it.
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, Theme::color(Theme::text, this));
  pal.setColor(QPalette::PlaceholderText, Theme::color(Theme::textFaint, this));
  field_->setPalette(pal);
}

void CommandPalette::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
  // Shadow: black at 28 %, spread about 30 and 12 lower.
  for (int i = 0; i < 15; ++i) {
    // Fifteen faint layers grow from 2 to 30, so the shadow is darkest near the card and thins
    // outwards. The widest reaches 15 past the sides and 15 + 12 = 27 below, inside the margin of
    // 32; a larger spread or offset needs a larger kShadowMargin.
    const qreal spread = 30.0 * (i + 1) / 15.0;
    QPainterPath shadow;
    shadow.addRoundedRect(card.adjusted(-spread / 2, -spread / 2 + 12, spread / 2, spread / 2 + 12),
                          14 + spread / 2, 14 + spread / 2);
    p.fillPath(shadow, QColor(0, 0, 0, 5));
  }
  QPainterPath path;
  path.addRoundedRect(card, 14, 14);
  p.fillPath(path, Theme::color(Theme::raised, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  p.drawPath(path);
  // The magnifying glass in front of the field.
  const QRectF glass(card.left() + 16, card.top() + 14 + (QFontMetrics(Theme::body(15)).height() - 15) / 2.0,
                     15, 15);
  IconCatalogue::paint(p, glass, QStringLiteral("magnifyingglass"), Theme::color(Theme::textFaint, this));
}

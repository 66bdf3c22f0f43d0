/*
 * Provides the building blocks of a settings page: a scrolling Page stacks Sections, and each
 * Section gathers its rows in a painted card, with an optional header above and footer below.
 * Colours are looked up in the theme at paint time, except in ThemedLabel, which holds its colour
 * in its palette and renews it when the palette or parent changes. The controls report user
 * actions by signal and are set by plain calls that do not echo back, so an owner can refresh them
 * from its model without starting a loop.
 */
#include "app/settings/settings_form.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/key_names.h"
#include "app/ui/theme.h"

namespace SettingsForm {
namespace {

constexpr int kRowFont = 13;
constexpr int kNoteFont = 11;
constexpr int kSymbolSize = 16;
constexpr int kSymbolGap = 8;
constexpr qreal kRadius = 8;

// The card behind a section's rows: a rounded fill, a faint outline and a
// hairline between consecutive visible rows.
class Card : public QWidget {
 public:
  explicit Card(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor outline = Theme::color(Theme::border, this);
    outline.setAlphaF(0.18);
    p.setPen(QPen(outline, 1));
    p.setBrush(Theme::color(Theme::cardElevated, this));
    // The half-pixel inset centres the one-pixel outline on whole pixels; drawn on the bare
    // rectangle, half of it would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // Direct children are the rows, in the order addRow() created them, which is also their order
    // in the layout. Any other direct child would be taken for a row and get a hairline.
    const QList<QWidget*> rows = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    bool first = true;
    for (QWidget* row : rows) {
      // Hidden rows do not count. With rows A, B and C and A hidden, B becomes the first and the
      // only line is drawn above C.
      if (!row->isVisible()) continue;
      if (!first) p.drawLine(QPointF(12, row->y() + 0.5), QPointF(width() - 12, row->y() + 0.5));
      first = false;
    }
  }
};

}  // namespace

ThemedLabel::ThemedLabel(const QString& text, ColorPair color, QWidget* parent)
    : QLabel(parent), color_(color) {
  // Markup is shown as typed, so a name containing "<b>" stays as it is instead of turning bold.
  setTextFormat(Qt::PlainText);
  setText(text);
  recolor();
}

void ThemedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
      event->type() == QEvent::ParentChange)
    recolor();
}

void ThemedLabel::recolor() {
  // setPalette() sends a PaletteChange event, which comes back here through changeEvent(); the
  // flag stops that recursion.
  if (recoloring_) return;
  recoloring_ = true;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Theme::color(color_, this));
  setPalette(pal);
  recoloring_ = false;
}

ThemedLabel* note(const QString& text, QWidget* parent) {
  auto* label = new ThemedLabel(text, Theme::textDim, parent);
  label->setFont(Theme::body(kNoteFont));
  label->setWordWrap(true);
  // A vertical policy of Minimum makes the size hint the least height, so a layout does not
  // squeeze wrapped lines away.
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return label;
}

RowLabel::RowLabel(QString symbol, QString title, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), title_(std::move(title)) {
  setFont(Theme::body(kRowFont));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(title_);
}

void RowLabel::setTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  // The title is painted rather than held by a child label, so assistive tools learn it only
  // through the accessible name.
  setAccessibleName(title_);
  updateGeometry();
  update();
}

void RowLabel::setCaption(const QString& caption, Qt::TextElideMode elide) {
  caption_ = caption;
  captionElide_ = elide;
  updateGeometry();
  update();
}

// The width is that of the wider text, plus 24 pixels when there is a symbol and 2 to spare. A
// title of 100 and a caption of 130 with a symbol give 24 + 130 + 2 = 156. The fonts must stay the
// ones paintEvent() uses, or texts would be cut although the hint was met.
QSize RowLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  int width = metrics.horizontalAdvance(title_);
  int height = metrics.height();
  if (!caption_.isEmpty()) {
    const QFontMetrics small(Theme::body(kNoteFont));
    width = qMax(width, small.horizontalAdvance(caption_));
    height += small.height();
  }
  const int symbol = symbol_.isEmpty() ? 0 : kSymbolSize + kSymbolGap;
  return {symbol + width + 2, qMax(height, kSymbolSize)};
}

// The width may shrink to 16 + 8 + 40 = 64, where paintEvent() shortens the texts with an
// ellipsis; the height may not shrink.
QSize RowLabel::minimumSizeHint() const { return {kSymbolSize + kSymbolGap + 40, sizeHint().height()}; }

void RowLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  int left = 0;
  if (!symbol_.isEmpty()) {
    IconCatalogue::paint(p, QRectF(0, (height() - kSymbolSize) / 2.0, kSymbolSize, kSymbolSize), symbol_,
                         Theme::color(Theme::primary, this));
    left = kSymbolSize + kSymbolGap;
  }
  const QRect area(left, 0, width() - left, height());
  p.setPen(Theme::color(isEnabled() ? Theme::text : Theme::textFaint, this));
  p.setFont(font());
  const QFontMetrics metrics(font());
  if (caption_.isEmpty()) {
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(title_, Qt::ElideRight, area.width()));
    return;
  }
  const QFont small = Theme::body(kNoteFont);
  const QFontMetrics smallMetrics(small);
  // Centres the two lines as one block. In a height of 40, a title of 16 and a caption of 14 leave
  // 10, so the title starts at 5 and the caption at 21.
  const int top = (height() - metrics.height() - smallMetrics.height()) / 2;
  p.drawText(QRect(left, top, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(title_, Qt::ElideRight, area.width()));
  p.setFont(small);
  p.setPen(Theme::color(Theme::textDim, this));
  p.drawText(QRect(left, top + metrics.height(), area.width(), smallMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter,
             smallMetrics.elidedText(caption_, captionElide_, area.width()));
}

Symbol::Symbol(QString symbol, ColorPair color, int size, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(color) {
  setFixedSize(size, size);
}

void Symbol::setSymbol(const QString& symbol, ColorPair color) {
  if (symbol == symbol_ && color == color_) return;
  symbol_ = symbol;
  color_ = color;
  update();
}

void Symbol::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  IconCatalogue::paint(p, QRectF(rect()), symbol_, Theme::color(color_, this));
}

Section::Section(const QString& header, QWidget* parent, const QString& symbol) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  if (!header.isEmpty()) {
    auto* line = new QWidget(this);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(12, 0, 12, 0);
    lineLayout->setSpacing(5);
    if (!symbol.isEmpty()) lineLayout->addWidget(new Symbol(symbol, Theme::textDim, 13, line));
    auto* title = new ThemedLabel(header, Theme::textDim, line);
    title->setFont(Theme::body(kNoteFont, true));
    lineLayout->addWidget(title, 1);
    layout->addWidget(line);
  }
  card_ = new Card(this);
  // A section of notes only has no card.
  card_->hide();
  rows_ = new QVBoxLayout(card_);
  rows_->setContentsMargins(0, 2, 0, 2);
  rows_->setSpacing(0);
  layout->addWidget(card_);
}

QWidget* Section::addRow(QWidget* content) {
  auto* row = new QWidget(card_);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 7, 12, 7);
  layout->addWidget(content);
  rows_->addWidget(row);
  // The card is hidden until it has a row, so each way of adding one has to show it.
  card_->show();
  return row;
}

QWidget* Section::addRow(const QString& symbol, const QString& title, QWidget* control) {
  auto* row = new QWidget(card_);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 7, 12, 7);
  layout->setSpacing(12);
  auto* label = new RowLabel(symbol, title, row);
  // labelOf() finds the label by this name, so the two must stay the same.
  label->setObjectName(QStringLiteral("rowLabel"));
  layout->addWidget(label, 1);
  if (control) layout->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
  rows_->addWidget(row);
  card_->show();
  return row;
}

// Returns null when the row has no direct child of that name, as with a row made from plain
// content.
RowLabel* Section::labelOf(QWidget* row) {
  return row->findChild<RowLabel*>(QStringLiteral("rowLabel"), Qt::FindDirectChildrenOnly);
}

void Section::setFooter(const QString& text) {
  // The label is made at the first call, and so lands below the card in the layout; later calls
  // only replace its text.
  if (!footer_) {
    footer_ = note(text, this);
    footer_->setContentsMargins(12, 0, 12, 0);
    layout()->addWidget(footer_);
  }
  footer_->setText(text);
}

Page::Page(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // With the inner widget resized to the viewport, long texts have to wrap or be shortened instead
  // of scrolling sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(this);
  inner->setAutoFillBackground(false);
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(18, 16, 18, 16);
  column_->setSpacing(16);
  setWidget(inner);
  viewport()->setAutoFillBackground(false);
}

Section* Page::addSection(const QString& header, const QString& symbol) {
  auto* section = new Section(header, widget(), symbol);
  column_->addWidget(section);
  return section;
}

void Page::addWidget(QWidget* widget) { column_->addWidget(widget); }

// The stretch takes the spare height and keeps the sections at the top. Call it after the last
// addition: whatever is added later lands below the stretch.
void Page::finish() { column_->addStretch(1); }

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The knob is 4 pixels smaller than the track, with a gap of 2 all round. At 40 by 22, the track
// is 38 by 20 from (1, 1) and the knob 16 wide, at x = 3 when off and 39 - 2 - 16 = 21 when on.
void Switch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.5);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal radius = track.height() / 2;
  QColor off = Theme::color(Theme::textFaint, this);
  off.setAlphaF(0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(isChecked() ? Theme::color(Theme::primary, this) : off);
  p.drawRoundedRect(track, radius, radius);
  const qreal knob = track.height() - 4;
  const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
  p.setBrush(Theme::color(Theme::cardElevated, this));
  p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Theme::color(Theme::glow, this), 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 1, radius + 1);
  }
}

// Keeps no number of its own: it reports steps of -1 or +1, and the owner answers with setText()
// and setEnabledSteps(). The limits are the owner's to enforce.
Stepper::Stepper(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  label_ = new ThemedLabel(QString(), Theme::text, this);
  label_->setFont(Theme::body(kRowFont));
  label_->setMinimumWidth(36);
  label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  down_ = new QToolButton(this);
  down_->setText(QStringLiteral("−"));
  up_ = new QToolButton(this);
  up_->setText(QStringLiteral("+"));
  for (QToolButton* button : {down_, up_}) {
    button->setFixedSize(24, 22);
    // Holding a button down repeats the click, so one press can emit stepped many times.
    button->setAutoRepeat(true);
  }
  layout->addWidget(label_);
  layout->addSpacing(4);
  layout->addWidget(down_);
  layout->addWidget(up_);
  connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
  connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
}

void Stepper::setText(const QString& text) { label_->setText(text); }

QString Stepper::text() const { return label_->text(); }

void Stepper::setEnabledSteps(bool down, bool up) {
  down_->setEnabled(down);
  up_->setEnabled(up);
}

ChoiceList::ChoiceList(const QStringList& choices, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  group_ = new QButtonGroup(this);
  for (qsizetype i = 0; i < choices.size(); ++i) {
    auto* button = new QRadioButton(choices.at(i), this);
    button->setFont(Theme::body(kRowFont));
    // The button's id is its position in the list; setCurrent(), current(), button() and the
    // chosen signal all rely on that.
    group_->addButton(button, int(i));
    layout->addWidget(button);
  }
  // idClicked is raised by clicks but not by setChecked(), so setCurrent() does not emit chosen.
  connect(group_, &QButtonGroup::idClicked, this, &ChoiceList::chosen);
}

// An index without a button, such as -1, clears the selection, and current() then returns -1.
void ChoiceList::setCurrent(int index) {
  QAbstractButton* wanted = group_->button(index);
  if (wanted) {
    wanted->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked: let go of it for a moment.
  group_->setExclusive(false);
  for (QAbstractButton* button : group_->buttons()) button->setChecked(false);
  group_->setExclusive(true);
}

int ChoiceList::current() const { return group_->checkedId(); }

QAbstractButton* ChoiceList::button(int index) const { return group_->button(index); }

KeyField::KeyField(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  // Takes focus by click and by Tab, although read-only: it must hold the focus to receive the
  // keys.
  setFocusPolicy(Qt::StrongFocus);
}

// Changes what is shown without emitting captured, so an owner can load a stored shortcut through
// it.
void KeyField::setKeys(const QKeySequence& keys) {
  keys_ = keys;
  setText(KeyNames::of(keys));
}

bool KeyField::event(QEvent* event) {
  // Claim every key while focused: otherwise a menu shortcut would take it.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void KeyField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Drops the keypad flag, so 5 on the keypad records the same shortcut as 5 on the main row.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_unknown:
      // A modifier pressed alone is not a shortcut yet; the field waits for the key that goes with
      // it.
      return;
    default:
      break;
  }
  // Plain Escape leaves the field with its keys unchanged; with a modifier, such as Ctrl+Escape,
  // it is recorded like any other key.
  if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
    clearFocus();
    return;
  }
  if (modifiers == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
    // An empty sequence asks for the shortcut to be removed. The field keeps its text and focus;
    // the shown keys change when the owner calls setKeys().
    emit captured(QKeySequence());
    return;
  }
  const QKeySequence keys(QKeyCombination(modifiers, Qt::Key(key)));
  setKeys(keys);
  clearFocus();
  // Emitted after the field has been updated, so a receiver that refuses the keys can call
  // setKeys() with others and have the last word.
  emit captured(keys);
}

}  // namespace SettingsForm

#include "calendar/sidebar/new_faction_view.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/settings/settings_form.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/sheet_frame.h"
#include "app/ui/theme.h"
#include "calendar/sidebar/new_faction_model.h"

namespace {

constexpr int kWidth = 420;
constexpr int kPadding = 18;

QFont tracked(QFont font, qreal spacing) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

QLabel* label(const QString& text, const QFont& font, ColorPair color, QWidget* parent) {
  auto* l = new SettingsForm::ThemedLabel(text, color, parent);
  l->setFont(font);
  return l;
}

class Symbol : public QWidget {
 public:
  Symbol(QString name, int size, ColorPair tint, QWidget* parent)
      : QWidget(parent), name_(std::move(name)), tint_(tint) {
    setFixedSize(size, size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    IconCatalogue::paint(p, rect(), name_, Theme::color(tint_, this));
  }

 private:
  QString name_;
  ColorPair tint_;
};

// A field's content on a rounded card with a thick outline.
class ContentBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Theme::color(Theme::card, this));
    p.setPen(QPen(Theme::color(Theme::border, this), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
  }
};

// A labelled block: the symbol and the label over the content box.
QWidget* field(const QString& title, const QString& icon, QWidget* content, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* labelRow = new QHBoxLayout;
  labelRow->setSpacing(5);
  labelRow->addWidget(new Symbol(icon, 10, Theme::primary, block), 0, Qt::AlignVCenter);
  labelRow->addWidget(label(title, tracked(Theme::body(10, true), 1.5), Theme::textFaint, block), 0,
                      Qt::AlignVCenter);
  labelRow->addStretch(1);
  column->addLayout(labelRow);
  auto* box = new ContentBox(block);
  auto* inner = new QHBoxLayout(box);
  inner->setContentsMargins(12, 9, 12, 9);
  inner->addWidget(content);
  column->addWidget(box);
  return block;
}

class EmblemTile : public QAbstractButton {
 public:
  EmblemTile(const QString& emblem, QWidget* parent) : QAbstractButton(parent) {
    setText(emblem);
    setCheckable(true);
    setFixedSize(34, 34);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont f;
    // The colour emoji face first, so that ⚔️ and ☀️ show as pictures too.
    f.setFamilies({QStringLiteral("Noto Color Emoji"), f.family()});
    f.setPixelSize(18);
    setFont(f);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::color(isChecked() ? Theme::primary : Theme::cardElevated, this);
    if (isChecked()) fill.setAlphaF(0.25);
    const qreal line = isChecked() ? 2 : 1;
    p.setBrush(fill);
    p.setPen(QPen(Theme::color(isChecked() ? Theme::primary : Theme::border, this), line, Qt::SolidLine,
                  Qt::FlatCap, Qt::MiterJoin));
    p.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 8, 8);
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

// The emblem row scrolls sideways; an ordinary wheel turns it too.
class SidewaysScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const QPoint delta = event->angleDelta();
    const int step = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() - step / 4);
    event->accept();
  }
};

class FooterButton : public QAbstractButton {
 public:
  FooterButton(const QString& label, ColorPair textColor, QWidget* parent)
      : QAbstractButton(parent), textColor_(textColor) {
    setText(label);
    setFont(tracked(Theme::body(12, true), 1));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // the two share the row evenly
  }
  // The fill while enabled and while disabled.
  ColorPair fill = Theme::card;
  ColorPair disabledFill = Theme::card;

  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 24, fm.height() + 22};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Theme::color(isEnabled() ? fill : disabledFill, this));
    p.setPen(QPen(Theme::color(Theme::border, this), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.setPen(Theme::color(textColor_, this));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  ColorPair textColor_;
};

}  // namespace

NewFactionView::NewFactionView(qint64 visibleCount, OnCreate onCreate, std::function<void()> onCancel,
                               QWidget* parent)
    : QWidget(parent),
      onCreate_(std::move(onCreate)),
      onCancel_(std::move(onCancel)),
      emoji_(NewFaction::defaultEmblem()) {
  setObjectName(QStringLiteral("newFaction"));
  setFixedWidth(kWidth);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);

  // Header band.
  header_ = new QWidget(this);
  auto* heading = new QVBoxLayout(header_);
  heading->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  heading->setSpacing(3);
  heading->addWidget(label(localized("NOUVELLE FACTION"), Theme::display(20), Theme::primary, header_));
  heading->addWidget(label(localized("Un contexte qui ne révèle qu'un groupe de calendriers"),
                           Theme::body(11), Theme::textFaint, header_));
  stack->addWidget(header_);

  // Form. The name field comes first so that it takes the keyboard.
  auto* form = new QWidget(this);
  auto* rows = new QVBoxLayout(form);
  rows->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  rows->setSpacing(16);

  name_ = new QLineEdit(form);
  name_->setObjectName(QStringLiteral("newFaction.name"));
  name_->setFrame(false);
  name_->setFont(Theme::body(14));
  name_->setPlaceholderText(localized("Le Foyer, La Guilde…"));
  name_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // On the box's own fill; its text, placeholder and selection follow the
  // appearance with the application's palette.
  QPalette fieldPalette = name_->palette();
  fieldPalette.setColor(QPalette::Base, Qt::transparent);
  name_->setPalette(fieldPalette);
  rows->addWidget(field(localized("NOM"), QStringLiteral("flag.fill"), name_, form));

  auto* scroll = new SidewaysScroll(form);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(34);
  scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  scroll->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget;
  auto* tileRow = new QHBoxLayout(strip);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->setSpacing(6);
  tiles_ = new QButtonGroup(this);
  tiles_->setExclusive(true);
  for (const QString& emblem : NewFaction::emblems()) {
    auto* tile = new EmblemTile(emblem, strip);
    tile->setChecked(emblem == emoji_);
    tiles_->addButton(tile);
    tileRow->addWidget(tile);
  }
  connect(tiles_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* tile) { emoji_ = tile->text(); });
  scroll->setWidget(strip);
  strip->setAutoFillBackground(false);  // setWidget fills it with the window colour
  rows->addWidget(field(localized("EMBLÈME"), QStringLiteral("sparkles"), scroll, form));

  auto* hintRow = new QHBoxLayout;
  hintRow->setSpacing(6);
  hintRow->addWidget(new Symbol(QStringLiteral("info.circle"), 11, Theme::textFaint, form), 0,
                     Qt::AlignVCenter);
  hint_ = label(NewFaction::hint(visibleCount), Theme::body(11), Theme::textDim, form);
  hintRow->addWidget(hint_, 1, Qt::AlignVCenter);
  rows->addLayout(hintRow);
  stack->addWidget(form);

  // Footer band.
  footer_ = new QWidget(this);
  auto* buttons = new QHBoxLayout(footer_);
  buttons->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  buttons->setSpacing(12);
  auto* cancel = new FooterButton(localized("ANNULER"), Theme::textDim, footer_);
  auto* create = new FooterButton(localized("FORGER"), Theme::onAccentText, footer_);
  create->fill = Theme::primary;
  create->disabledFill = Theme::textFaint;
  create->setEnabled(false);
  cancel_ = cancel;
  create_ = create;
  buttons->addWidget(cancel, 1);
  buttons->addWidget(create, 1);
  stack->addWidget(footer_);

  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { create_->setEnabled(NewFaction::canSave(text)); });
  connect(name_, &QLineEdit::returnPressed, this, &NewFactionView::submit);
  connect(create_, &QAbstractButton::clicked, this, &NewFactionView::submit);
  connect(cancel_, &QAbstractButton::clicked, this, [this] {
    if (onCancel_) onCancel_();
  });
}

QList<QAbstractButton*> NewFactionView::emblemTiles() const { return tiles_->buttons(); }

QString NewFactionView::hintText() const { return hint_->text(); }

void NewFactionView::submit() {
  // The name goes as typed: the store trims it when it saves the faction.
  if (!NewFaction::canSave(name_->text())) return;
  if (onCreate_) onCreate_(name_->text(), emoji_);
}

void NewFactionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  SheetFrame::paint(p, this, rect(), Theme::color(Theme::base, this), header_->geometry(),
                    footer_->geometry());
}

void NewFactionView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  name_->setFocus(Qt::OtherFocusReason);
}

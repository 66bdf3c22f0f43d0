/*
 * Assembles the sheet for sharing free times: a heading, a scrolled body with the publish form,
 * the link, the messages and the received requests, and a footer with the close button. Each
 * control calls a setter or an action of the model directly, and the model's `changed` signal
 * comes back through sync(), which refreshes the title, the publish button, the link and the
 * messages. The pickers and the toggle are filled from the model once, at construction, and sync()
 * leaves them alone. The requests section follows the model by itself.
 */
#include "calendar/openings/openings_sheet.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/sheet_frame.h"
#include "app/ui/theme.h"
#include "calendar/openings/openings_requests_section.h"
#include "calendar/openings/openings_sheet_parts.h"

namespace {

constexpr int kInset = 18;

// A switch and its text: the track fills with the accent while on.
class Toggle : public QAbstractButton {
 public:
  Toggle(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::body(12));
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // The gap of 10 after the track is used again in paintEvent(); the two must stay equal for the
    // text to fit.
    return {kTrackWidth + 10 + metrics.horizontalAdvance(text()), std::max(kTrackHeight, metrics.height())};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0.5, (height() - kTrackHeight) / 2.0 + 0.5, kTrackWidth - 1, kTrackHeight - 1);
    p.setPen(QPen(Theme::color(Theme::border, this), 1));
    p.setBrush(isChecked() ? Theme::color(Theme::primary, this) : Theme::color(Theme::cardPressed, this));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    // The track spans 0.5 to 35.5 and the knob is 19 - 4 = 15 across, so its left side stands at
    // 2.5 when off and at 35.5 - 15 - 2 = 18.5 when on.
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(Theme::card, this));
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    p.setPen(Theme::color(Theme::textDim, this));
    p.drawText(rect().adjusted(kTrackWidth + 10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  static constexpr int kTrackWidth = 36;
  static constexpr int kTrackHeight = 20;
};

// A picker whose value is written in the accent on a card, in the colours
// of the appearance of the moment.
class TintedPicker : public QComboBox {
 public:
  // The picker starts without a parent; being placed in the sheet sends ParentChange, which tints
  // it again for the window it lands in.
  TintedPicker() { tint(); }

 protected:
  void changeEvent(QEvent* event) override {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::ParentChange)
      tint();
  }

 private:
  void tint() {
    // setPalette() can send PaletteChange back to changeEvent() before it returns; the flag ends
    // that nested call instead of tinting again from inside the first one.
    if (tinting_) return;
    tinting_ = true;
    QPalette tinted = palette();
    tinted.setColor(QPalette::ButtonText, Theme::color(Theme::primary, this));
    tinted.setColor(QPalette::Button, Theme::color(Theme::card, this));
    setPalette(tinted);
    tinting_ = false;
  }
  bool tinting_ = false;
};

// A title over its picker.
QWidget* titled(const QString& title, QWidget* control, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(OpeningsSheetParts::sectionTitle(title, block));
  // A control from picker() has no parent yet; from here on the block owns it and deletes it.
  control->setParent(block);
  column->addWidget(control);
  return block;
}

QHBoxLayout* pair(QWidget* left, QWidget* right) {
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(left, 1);
  row->addWidget(right, 1);
  return row;
}

QWidget* band(QWidget* parent) {
  auto* widget = new QWidget(parent);
  widget->setAttribute(Qt::WA_TranslucentBackground);
  return widget;
}

}  // namespace

OpeningsSheet::OpeningsSheet(OpeningsSheetModel* model, AnimationTick* tick, QWidget* parent)
    : QWidget(parent), model_(model) {
  // The sheet takes the model over and deletes it with itself, so the model has to be on the heap
  // and must not be deleted by anyone else as well.
  model_->setParent(this);
  setObjectName(QStringLiteral("openingsSheet"));
  setFixedSize(kWidth, kHeight);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);

  header_ = band(this);
  auto* heading = new QVBoxLayout(header_);
  heading->setContentsMargins(kInset, kInset, kInset, kInset);
  heading->setSpacing(3);
  heading->addWidget(OpeningsSheetParts::text(localized("PARTAGER MES DISPOS"), Theme::display(20),
                                              Theme::primary, header_));
  heading->addWidget(OpeningsSheetParts::text(
      localized("Génère un lien de réservation (tes créneaux libres, sans montrer ton agenda)"),
      Theme::body(11), Theme::textFaint, header_));
  stack->addWidget(header_);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The viewport is left unfilled, like the content below, so that the gradient painted by the
  // sheet shows behind the scrolled body.
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kInset, kInset, kInset, kInset);
  column->setSpacing(16);

  // The publish form.
  auto* form = new QVBoxLayout;
  form->setSpacing(12);
  form->addWidget(OpeningsSheetParts::sectionTitle(localized("NOUVELLE OPENING"), content));
  title_ = new QLineEdit(model_->title());
  title_->setFrame(false);
  title_->setFont(Theme::body(13));
  title_->setPlaceholderText(localized("Titre"));
  QPalette field = title_->palette();
  field.setColor(QPalette::Base, Qt::transparent);
  title_->setPalette(field);
  // textEdited comes from the user's typing and not from setText(), so a title written by sync()
  // does not go back to the model as an edit.
  connect(title_, &QLineEdit::textEdited, model_, &OpeningsSheetModel::setTitle);
  form->addWidget(new OpeningsSheetParts::FramedBox(title_, content));
  using Suffix = OpeningsSheetModel::Suffix;
  duration_ = picker(OpeningsSheetModel::durations(), Suffix::minutes, model_->durationMin(),
                     &OpeningsSheetModel::setDurationMin);
  horizon_ = picker(OpeningsSheetModel::horizons(), Suffix::days, model_->horizonDays(),
                    &OpeningsSheetModel::setHorizonDays);
  start_ = picker(OpeningsSheetModel::dayStarts(), Suffix::hours, model_->dayStart(),
                  &OpeningsSheetModel::setDayStart);
  end_ =
      picker(OpeningsSheetModel::dayEnds(), Suffix::hours, model_->dayEnd(), &OpeningsSheetModel::setDayEnd);
  form->addLayout(
      pair(titled(localized("Durée"), duration_, content), titled(localized("Horizon"), horizon_, content)));
  form->addLayout(pair(titled(localized("Début"), start_, content), titled(localized("Fin"), end_, content)));
  approval_ = new Toggle(localized("Confirmation immédiate (sans validation)"), content);
  // Set before the connection, so the starting state does not call setApprovalAuto() as a click
  // would.
  approval_->setChecked(model_->approvalAuto());
  connect(approval_, &QAbstractButton::toggled, model_, &OpeningsSheetModel::setApprovalAuto);
  form->addWidget(approval_);
  publish_ = new OpeningsSheetParts::SheetButton(
      model_->publishLabel(),
      {QString(), Theme::body(13, true), Theme::onAccentText, Theme::primary, std::nullopt, 1, 0, 12,
       QMargins(0, 11, 0, 11), true},
      content);
  connect(publish_, &QAbstractButton::clicked, model_, &OpeningsSheetModel::publish);
  form->addWidget(publish_);
  column->addLayout(form);

  // The link block.
  linkBlock_ = new QWidget(content);
  auto* block = new QVBoxLayout(linkBlock_);
  block->setContentsMargins(0, 0, 0, 0);
  block->setSpacing(8);
  block->addWidget(OpeningsSheetParts::sectionTitle(localized("LIEN À PARTAGER"), linkBlock_));
  link_ = new OpeningsSheetParts::ElidedText(Theme::body(12), Theme::primary, Qt::ElideMiddle, nullptr);
  block->addWidget(new OpeningsSheetParts::FramedBox(link_, linkBlock_));
  auto* linkButtons = new QHBoxLayout;
  linkButtons->setSpacing(10);
  copy_ = new OpeningsSheetParts::SheetButton(
      localized("Copier"), {QStringLiteral("doc.on.doc"), Theme::body(12, true), Theme::primary}, linkBlock_);
  open_ = new OpeningsSheetParts::SheetButton(
      localized("Ouvrir"), {QStringLiteral("safari"), Theme::body(12, true), Theme::primary}, linkBlock_);
  connect(copy_, &QAbstractButton::clicked, model_, &OpeningsSheetModel::copyLink);
  connect(open_, &QAbstractButton::clicked, model_, &OpeningsSheetModel::openLink);
  linkButtons->addWidget(copy_);
  linkButtons->addWidget(open_);
  linkButtons->addStretch(1);
  block->addLayout(linkButtons);
  column->addWidget(linkBlock_);

  error_ = OpeningsSheetParts::text(QString(), Theme::body(12), Theme::ember, content);
  error_->setWordWrap(true);
  column->addWidget(error_);
  feedback_ = OpeningsSheetParts::text(QString(), Theme::body(12, true), Theme::primary, content);
  feedback_->setWordWrap(true);
  column->addWidget(feedback_);
  requests_ = new OpeningsRequestsSection(*model_, tick, content);
  column->addWidget(requests_);
  // Takes the spare height when the body is shorter than the viewport, so the blocks stay together
  // at the top.
  column->addStretch(1);
  scroll->setWidget(content);
  content->setAutoFillBackground(false);  // setWidget fills it with the window colour
  stack->addWidget(scroll, 1);

  footer_ = band(this);
  auto* bottom = new QHBoxLayout(footer_);
  bottom->setContentsMargins(14, 14, 14, 14);
  bottom->addStretch(1);
  close_ = new OpeningsSheetParts::SheetButton(localized("FERMER"),
                                               {QString(), Theme::body(12, true), Theme::textDim, Theme::card,
                                                Theme::border, 1, 2, 10, QMargins(16, 9, 16, 9), false, 1},
                                               footer_);
  connect(close_, &QAbstractButton::clicked, model_, &OpeningsSheetModel::close);
  bottom->addWidget(close_);
  stack->addWidget(footer_);

  connect(model_, &OpeningsSheetModel::changed, this, &OpeningsSheet::sync);
  // Has to follow the creation of the widgets, since sync() uses their pointers; it hides the link
  // block and the messages that have nothing to show yet.
  sync();
}

QComboBox* OpeningsSheet::picker(const QList<int>& choices, OpeningsSheetModel::Suffix suffix, int value,
                                 void (OpeningsSheetModel::*set)(int)) {
  auto* box = new TintedPicker;
  box->setFont(Theme::body(12, true));
  // Each item carries its number as data, so the setter does not depend on the label's wording.
  // With choices 15, 30 and 60 and a value of 30, index 1 is selected, and picking the last item
  // sets 60.
  for (int choice : choices) box->addItem(OpeningsSheetModel::choiceLabel(choice, suffix), choice);
  // A value missing from the choices gives index -1, which leaves the picker without a selection.
  box->setCurrentIndex(int(choices.indexOf(value)));
  // Connected only now, because adding the first item and selecting the value both change the
  // index and would call the model's setter.
  connect(box, &QComboBox::currentIndexChanged, model_,
          [this, box, set](int) { (model_->*set)(box->currentData().toInt()); });
  return box;
}

QString OpeningsSheet::linkText() const { return link_->text(); }

void OpeningsSheet::sync() {
  // setText() moves the cursor to the end, so it runs only when the model holds another title.
  // Otherwise a `changed` sent while the user types in the middle of the text would make the
  // cursor jump.
  if (title_->text() != model_->title()) title_->setText(model_->title());
  publish_->setText(model_->publishLabel());
  publish_->setEnabled(model_->canPublish());
  // The look is copied, given another fill and put back, which keeps the font, padding and radius
  // chosen in the constructor.
  auto look = publish_->look();
  look.fill = model_->publishFaint() ? Theme::textFaint : Theme::primary;
  publish_->setLook(look);
  linkBlock_->setVisible(model_->resultURL().has_value());
  link_->setText(model_->resultText());
  // Hidden rather than left empty, since an empty label would still take a line and its spacing in
  // the column.
  error_->setVisible(model_->error().has_value());
  error_->setText(model_->error().value_or(QString()));
  feedback_->setVisible(model_->feedback().has_value());
  feedback_->setText(model_->feedback().value_or(QString()));
}

void OpeningsSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, Theme::color(Theme::raised, this));
  fill.setColorAt(1, Theme::color(Theme::base, this));
  // The bands' geometry is read at each paint, so the frame follows where the layout has put the
  // header and footer.
  SheetFrame::paint(p, this, rect(), fill, header_->geometry(), footer_->geometry());
}

void OpeningsSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events repeat, for instance when a hidden sheet is shown again; the flag lets the model
  // hear of the first one only.
  if (appeared_) return;
  appeared_ = true;
  model_->appeared();
}

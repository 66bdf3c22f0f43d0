/*
 * Draws an invitation still waiting for an answer and passes the user's choice on. The model holds
 * the state: each changed() signal makes redraw() throw the content away and build it anew from
 * the model's current view, so no widget has to be brought up to date by hand. Direct buttons send
 * their answer to the model, while the host button only runs the callback given to the
 * constructor. Between two redraws the turning busy mark is the one thing that changes, driven by
 * the shared spin angle.
 */
#include "calendar/card/pending_invite_block.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/busy_mark.h"
#include "calendar/card/card_rows.h"
#include "calendar/card/filled_card_button.h"
#include "calendar/card/pending_invite_model.h"
#include "calendar/card/spinning_angle.h"
#include "rules/quest/invite_rsvp_lore.h"

namespace {

// Maybe and decline: a bold dim label on the raised colour, with the busy
// mark before it while its own answer is on its way.
class SecondaryAnswerButton : public QAbstractButton {
 public:
  SecondaryAnswerButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  // An absent angle means no mark; a value both shows the mark and turns it to that angle.
  void setBusy(std::optional<qreal> degrees) {
    busy_ = degrees;
    update();
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // Room for the mark and its gap, 11 + 5, is counted even when idle, so the wanted width stays
    // the same when the button becomes busy.
    return {10 + metrics.horizontalAdvance(text()) + kMark + 5 + 10, 7 + metrics.height() + 7};
  }
  // Just the side padding: in a narrow card the button may shrink below its label, which is then
  // elided.
  QSize minimumSizeHint() const override { return {20, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so the fill, border, mark and label all fade together.
    if (!isEnabled()) p.setOpacity(0.55);
    QColor fill = Theme::color(Theme::raised, this);
    if (isDown()) fill = fill.darker(108);
    QColor stroke = Theme::color(Theme::border, this);
    stroke.setAlphaF(0.7);
    p.setBrush(fill);
    p.setPen(QPen(stroke, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QColor fore = Theme::color(Theme::textDim, this);
    const QFontMetrics metrics(font());
    // The label gets what the padding and the mark leave: a busy button 120 wide has 120 - 20 - 16
    // = 84 pixels for it.
    const int room = width() - 20 - (busy_ ? kMark + 5 : 0);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, room);
    const int textWidth = metrics.horizontalAdvance(shown);
    // Mark and label are centred as one group. With a width of 120 and a label of 60, the busy
    // mark starts at (120 - 60 - 16) / 2 = 22 and the label at 38.
    qreal x = (width() - textWidth - (busy_ ? kMark + 5 : 0)) / 2.0;
    if (busy_) {
      BusyMark::paint(p, QRectF(x, (height() - kMark) / 2.0, kMark, kMark), fore, *busy_);
      x += kMark + 5;
    }
    p.setFont(font());
    p.setPen(fore);
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
  }

 private:
  static constexpr int kMark = 11;
  std::optional<qreal> busy_;
};

ThemedText* wrapped(const QString& text, QFont font, ColorPair color, QWidget* parent) {
  auto* shown = new ThemedText(text, std::move(font), color, parent);
  shown->setWordWrap(true);
  shown->setSizePolicy(QSizePolicy::Ignored,
                       QSizePolicy::Preferred);  // wraps to the block instead of widening it
  return shown;
}

// A symbol of 12 points and a bold wrapping text beside it.
QWidget* symbolLine(const QString& symbol, ColorPair tint, const QString& text, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(7);
  row->addWidget(CardRows::symbol(symbol, tint, 12, line), 0, Qt::AlignVCenter);
  // The stretch gives the text all the width the symbol leaves, which it needs because its own
  // horizontal size is ignored.
  row->addWidget(wrapped(text, Theme::body(12, true), Theme::text, line), 1);
  return line;
}

}  // namespace

// The model is kept by reference and must outlive the block. onAccept may be empty; redraw() tells
// the model whether it is there.
PendingInviteBlock::PendingInviteBlock(PendingInviteModel& model, std::function<void()> onAccept,
                                       AnimationTick* tick, QWidget* parent)
    : QWidget(parent), model_(model), onAccept_(std::move(onAccept)), spin_(new SpinningAngle(tick, this)) {
  setObjectName(QStringLiteral("questCard.pendingInvite"));
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(11, 11, 11, 11);
  frame->setSpacing(0);
  connect(&model_, &PendingInviteModel::changed, this, &PendingInviteBlock::redraw);
  redraw();
}

void PendingInviteBlock::redraw() {
  // The pressed button may be the one asking: the old content goes later.
  if (content_) {
    // deleteLater() waits for the event loop, so the old content is hidden at once to keep it from
    // showing beside the new.
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(9);
  const PendingInviteModel::View view = model_.view(bool(onAccept_));
  // The angle turns only while an answer is on its way, so an idle block causes no repaints
  // through it.
  spin_->setRunning(model_.sending().has_value());
  // Once there is a confirmation it replaces everything else: header, failure line and buttons.
  if (view.confirmation) {
    column->addWidget(confirmation());
  } else {
    column->addWidget(header());
    if (view.failureLine) {
      auto* failure = wrapped(InviteRSVPLore::failed(), Theme::body(11), Theme::textDim, content_);
      failure->setObjectName(QStringLiteral("questCard.rsvpFailed"));
      column->addWidget(failure);
    }
    // When the view offers neither way of answering, the header stands without buttons.
    if (view.answering == PendingInviteModel::Answering::direct)
      column->addWidget(directButtons());
    else if (view.answering == PendingInviteModel::Answering::host)
      column->addWidget(hostButton());
  }
  layout()->addWidget(content_);
}

QWidget* PendingInviteBlock::header() {
  return symbolLine(QStringLiteral("envelope.badge"), Theme::amber,
                    localized("Invitation en attente de ta réponse"), content_);
}

QWidget* PendingInviteBlock::confirmation() {
  // done() is dereferenced unchecked, so the model must hold an answer here; redraw() calls this
  // only when the view asks for a confirmation.
  const PendingInviteModel::Confirmation line =
      PendingInviteModel::confirmation(*model_.done(), model_.mode());
  QWidget* shown = symbolLine(line.symbol, CardRows::color(line.tint), line.text, content_);
  shown->setObjectName(QStringLiteral("questCard.rsvpConfirmation"));
  return shown;
}

QWidget* PendingInviteBlock::directButtons() {
  auto* buttons = new QWidget(content_);
  auto* column = new QVBoxLayout(buttons);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(7);
  // A snapshot taken as the buttons are built. It needs no refreshing, because a change reported
  // by the model rebuilds them.
  const std::optional<InviteRSVP> sending = model_.sending();
  const auto busy = [this, sending](InviteRSVP answer) -> std::optional<qreal> {
    // With nothing being sent the optional equals no answer, so all three buttons come out idle.
    return sending == answer ? std::optional<qreal>(spin_->degrees()) : std::nullopt;
  };
  auto* accept = new FilledCardButton(InviteRSVPLore::acceptAction(), QStringLiteral("checkmark.circle.fill"),
                                      QString(), Theme::amber, buttons);
  accept->setObjectName(QStringLiteral("questCard.rsvpAccept"));
  accept->setBusy(busy(InviteRSVP::accepted));
  column->addWidget(accept);
  auto* row = new QHBoxLayout;
  row->setSpacing(7);
  auto* maybe = new SecondaryAnswerButton(InviteRSVPLore::tentativeAction(), buttons);
  maybe->setObjectName(QStringLiteral("questCard.rsvpTentative"));
  maybe->setFont(Theme::body(12, true));
  maybe->setBusy(busy(InviteRSVP::tentative));
  auto* decline = new SecondaryAnswerButton(InviteRSVPLore::declineAction(), buttons);
  decline->setObjectName(QStringLiteral("questCard.rsvpDecline"));
  decline->setFont(Theme::body(12, true));
  decline->setBusy(busy(InviteRSVP::declined));
  row->addWidget(maybe, 1);
  row->addWidget(decline, 1);
  column->addLayout(row);

  const std::pair<QAbstractButton*, InviteRSVP> answers[] = {
      {accept, InviteRSVP::accepted}, {maybe, InviteRSVP::tentative}, {decline, InviteRSVP::declined}};
  for (const auto& [button, answer] : answers) {
    // While one answer is being sent all three buttons are disabled, so a second click cannot send
    // another.
    button->setEnabled(!sending);
    // Copied by name: a structured binding is not captured as such by every compiler.
    connect(button, &QAbstractButton::clicked, this, [this, answer = answer] { model_.send(answer); });
  }
  // The connection below has `buttons` as its context and ends when they are destroyed. That
  // matters because spin_ lives as long as the block, while redraw() replaces the buttons whose
  // pointers the handler captures.
  if (sending) {
    // Only the pressed button's mark turns.
    connect(spin_, &SpinningAngle::moved, buttons, [this, accept, maybe, decline, sending] {
      const qreal degrees = spin_->degrees();
      if (sending == InviteRSVP::accepted) accept->setBusy(degrees);
      if (sending == InviteRSVP::tentative) maybe->setBusy(degrees);
      if (sending == InviteRSVP::declined) decline->setBusy(degrees);
    });
  }
  return buttons;
}

// Sends nothing to the model: the answer is given elsewhere, and the click only runs the callback.
QWidget* PendingInviteBlock::hostButton() {
  auto* button =
      new FilledCardButton(localized("Répondre à l'invitation"), QStringLiteral("checkmark.circle.fill"),
                           QStringLiteral("arrow.up.right"), Theme::amber, content_);
  button->setObjectName(QStringLiteral("questCard.rsvpInCalendar"));
  button->setToolTip(localized("Afficher la quête dans le calendrier pour y répondre"));
  connect(button, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function would throw, hence the test.
    if (onAccept_) onAccept_();
  });
  return button;
}

void PendingInviteBlock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset is half of the 1.5 pen width, so the whole stroke falls inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  QColor fill = Theme::color(Theme::amber, this);
  fill.setAlphaF(0.1);
  QColor stroke = Theme::color(Theme::amber, this);
  stroke.setAlphaF(0.55);
  p.setBrush(fill);
  p.setPen(QPen(stroke, 1.5));
  p.drawRoundedRect(r, 8, 8);
}

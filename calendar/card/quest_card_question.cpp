/*
 * Builds a small sheet with a title, a message and one button per choice, and hands it to the
 * window's OverlayHost. The ask functions only assemble texts, roles and callbacks; they all end
 * in present(), which finds the host and ties dismissal to the cancelling choice. A click marks
 * the question as answered, closes the sheet and then runs the choice's action. That mark is what
 * keeps the closing from also running the cancelling action. When there is no host, none of the
 * callbacks runs and the caller gets false.
 */
#include "calendar/card/quest_card_question.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/loc.h"

namespace {

// With the side margins of 20 each, 300 pixels remain for the texts and buttons.
constexpr int kWidth = 340;

// Draws its whole face itself without calling the base class, so the role alone decides the tint
// and the pressed state only changes the fill.
class ChoiceButton : public QPushButton {
 public:
  ChoiceButton(const QString& label, QuestCardQuestion::Role role, QWidget* parent)
      : QPushButton(label, parent), role_(role) {
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::body(13, role != QuestCardQuestion::Role::plain));
    setMinimumHeight(32);
    setFlat(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPair tint = role_ == QuestCardQuestion::Role::destructive ? Theme::ember
                           : role_ == QuestCardQuestion::Role::cancel    ? Theme::textDim
                                                                         : Theme::primary;
    // The pen is 1.5 wide and centred on the path. Insetting by half of it, 0.75, keeps the outer
    // half of the line inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setBrush(Theme::color(isDown() ? Theme::cardPressed : Theme::cardElevated, this));
    QColor outline = Theme::color(tint, this);
    // Only the outline is faded. The label takes the tint from the theme again, at full strength.
    outline.setAlphaF(0.6);
    p.setPen(QPen(outline, 1.5));
    p.drawRoundedRect(r, 8, 8);
    p.setPen(Theme::color(tint, this));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  QuestCardQuestion::Role role_;
};

}  // namespace

// The buttons appear in the order of the choices. If several choices had the cancel role, the last
// one's action would be kept for dismissal; with none, dismissal does nothing.
QuestCardQuestion::QuestCardQuestion(QString title, QString message, QList<Choice> choices, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("questCardQuestion"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(8);
  auto* heading = new ThemedText(title, Theme::body(15, true), Theme::text, this);
  heading->setWordWrap(true);
  heading->setSizePolicy(QSizePolicy::Ignored,
                         QSizePolicy::Preferred);  // wraps to the column instead of widening it
  column->addWidget(heading);
  auto* body = new ThemedText(message, Theme::body(13), Theme::textDim, this);
  body->setWordWrap(true);
  body->setSizePolicy(QSizePolicy::Ignored,
                      QSizePolicy::Preferred);  // wraps to the column instead of widening it
  column->addWidget(body);
  column->addSpacing(6);
  for (const Choice& choice : choices) {
    auto* button = new ChoiceButton(choice.label, choice.role, this);
    connect(button, &QPushButton::clicked, this, [this, action = choice.action] {
      // The sheet goes first: the action may outlive the window's card.
      answered_ = true;
      // answered_ has to be set before this call, because closing can run the callback from
      // present(), which reads it.
      if (auto* host = window()->findChild<OverlayHost*>()) host->close(this);
      if (action) action();
    });
    column->addWidget(button);
    if (choice.role == Role::cancel) cancel_ = choice.action;
  }
}

// The host is sought from the top-level window, so any widget inside it will do as `from`; null
// counts as no host. The question must come from new, since it is deleted here on failure.
bool QuestCardQuestion::present(QWidget* from, QuestCardQuestion* question) {
  OverlayHost* host = from ? from->window()->findChild<OverlayHost*>() : nullptr;
  if (!host) {
    delete question;
    return false;
  }
  // Escape or a click outside answers as the cancelling choice does; a
  // button has answered already when its click closes the sheet.
  QPointer<QuestCardQuestion> asked(question);
  // The cancelling action is copied into the callback so that it doesn't depend on the question
  // still existing. The QPointer keeps the check of answered_ from touching a deleted widget.
  host->showQuestion(question, [asked, cancel = question->cancel_] {
    if (asked && asked->answered_) return;
    if (cancel) cancel();
  });
  return true;
}

// Each span choice holds its own copy of apply. The cancelling choice has no action, so neither
// its button nor a dismissal calls apply.
bool QuestCardQuestion::ask(QWidget* from, const QString& title, const QString& message, Role spanRole,
                            std::function<void(EventSpan)> apply) {
  QList<Choice> choices{
      {Loc::string("questCard.span.thisEvent", "Cet événement uniquement"), spanRole,
       [apply] { apply(EventSpan::thisEvent); }},
      {Loc::string("questCard.span.futureEvents", "Cet événement et les suivants"), spanRole,
       [apply] { apply(EventSpan::futureEvents); }},
      {Loc::string("questCard.span.cancel", "Annuler"), Role::cancel, {}},
  };
  return present(from, new QuestCardQuestion(title, message, choices));
}

bool QuestCardQuestion::askEditSpan(QWidget* from, std::function<void(EventSpan)> apply) {
  return ask(from, Loc::string("questCard.editRecurring.title", "Modifier une quête récurrente"),
             Loc::string("questCard.editRecurring.message",
                         "Cette quête fait partie d'une série. À quoi appliquer tes changements ?"),
             Role::plain, std::move(apply));
}

bool QuestCardQuestion::askDeleteSpan(QWidget* from, std::function<void(EventSpan)> apply) {
  return ask(from, Loc::string("questCard.deleteRecurring.title", "Bannir une quête récurrente"),
             Loc::string("questCard.deleteRecurring.message",
                         "Cette quête fait partie d'une série. Que veux-tu bannir ?"),
             Role::destructive, std::move(apply));
}

// keep belongs to the cancelling choice, so it also runs on Escape or a click outside.
bool QuestCardQuestion::askDiscard(QWidget* from, std::function<void()> discard, std::function<void()> keep) {
  return discardQuestion(
      from,
      Loc::string("questCard.discard.message",
                  "Tu as des changements non enregistrés. Les abandonner pour ouvrir l'autre quête ?"),
      std::move(discard), std::move(keep));
}

bool QuestCardQuestion::askDiscardOnClose(QWidget* from, std::function<void()> discard) {
  return discardQuestion(
      from,
      Loc::string("questCard.discard.closeMessage",
                  "Tu as des changements non enregistrés. Les abandonner et fermer le formulaire ?"),
      std::move(discard), {});
}

// Giving the cancel role to the choice that keeps editing means a dismissal can't throw changes
// away.
bool QuestCardQuestion::discardQuestion(QWidget* from, const QString& message, std::function<void()> discard,
                                        std::function<void()> keep) {
  return present(
      from,
      new QuestCardQuestion(
          Loc::string("questCard.discard.title", "Abandonner les modifications ?"), message,
          {{Loc::string("questCard.discard.confirm", "Abandonner"), Role::destructive, std::move(discard)},
           {Loc::string("questCard.discard.keep", "Continuer l'édition"), Role::cancel, std::move(keep)}}));
}

#include "kingdom/shell/kingdom_question.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "app/ui/kit_buttons.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"

namespace KingdomQuestion {

QWidget* make(const QString& title, const QString& message, const QString& confirmLabel, const QString& keepLabel,
              std::function<void()> confirm, std::function<void()> keep, std::function<void()> done) {
  auto* question = new QWidget;
  question->setObjectName(QStringLiteral("kingdom-question"));
  auto* column = new QVBoxLayout(question);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(10);
  auto* heading = new QLabel(title, question);
  heading->setFont(Theme::body(13, true));
  heading->setWordWrap(true);
  heading->setFixedWidth(320);
  column->addWidget(heading);
  auto* body = new QLabel(message, question);
  body->setFont(Theme::body(12));
  body->setWordWrap(true);
  body->setFixedWidth(320);
  column->addWidget(body);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  PanelButton* keepButton = KitButtons::plain(keepLabel, question);
  keepButton->setObjectName(QStringLiteral("kingdom-question-keep"));
  PanelButton* confirmButton = KitButtons::filled(confirmLabel, Theme::ember, question);
  confirmButton->setObjectName(QStringLiteral("kingdom-question-confirm"));
  buttons->addWidget(keepButton);
  buttons->addWidget(confirmButton);
  column->addLayout(buttons);
  QObject::connect(keepButton, &QAbstractButton::clicked, question, [keep, done] {
    if (keep) keep();
    if (done) done();
  });
  QObject::connect(confirmButton, &QAbstractButton::clicked, question, [confirm, done] {
    if (confirm) confirm();
    if (done) done();
  });
  return question;
}

void ask(OverlayHost& host, const QString& title, const QString& message, const QString& confirmLabel,
         const QString& keepLabel, std::function<void()> confirm, std::function<void()> keep) {
  // The answer is given once: a button's answer closes the question, and the
  // dismissal that follows is not a second one.
  auto answered = std::make_shared<bool>(false);
  auto once = [answered](std::function<void()> action) {
    return [answered, action = std::move(action)] {
      if (*answered) return;
      *answered = true;
      if (action) action();
    };
  };
  const std::function<void()> kept = once(std::move(keep));
  QPointer<OverlayHost> shownIn(&host);
  auto shown = std::make_shared<QPointer<QWidget>>();
  QWidget* question = make(title, message, confirmLabel, keepLabel, once(std::move(confirm)), kept, [shownIn, shown] {
    if (shownIn && *shown) shownIn->close(*shown);
  });
  *shown = question;
  host.showQuestion(question, kept);
}

}  // namespace KingdomQuestion

#pragma once
// The questions the quest card asks before it writes more than the user
// sees: which occurrences of a repeating quest an edit or a banishment
// reaches. Shown as a sheet over the window; a button closes it, and
// Escape or a click outside it answers as the cancelling button does.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "rules/calendar/event_span.h"

class QuestCardQuestion : public QWidget {
  Q_OBJECT

 public:
  enum class Role { plain, destructive, cancel };
  struct Choice {
    QString label;
    Role role = Role::plain;
    std::function<void()> action;
  };

  QuestCardQuestion(QString title, QString message, QList<Choice> choices, QWidget* parent = nullptr);

  // "Modifier une quête récurrente": the span the edit applies to, or nothing
  // on "Annuler". False when the window has no overlay host to ask in.
  static bool askEditSpan(QWidget* from, std::function<void(EventSpan)> apply);
  // "Bannir une quête récurrente": the same for a deletion.
  static bool askDeleteSpan(QWidget* from, std::function<void(EventSpan)> apply);
  // "Abandonner les modifications ?": another quest was clicked while the
  // open card holds unsaved changes.
  static bool askDiscard(QWidget* from, std::function<void()> discard, std::function<void()> keep);
  // The same question when the form itself is being closed.
  static bool askDiscardOnClose(QWidget* from, std::function<void()> discard);

 private:
  // Shows the question in the window of `from`; false (and the question
  // deleted) when the window has no overlay host.
  static bool present(QWidget* from, QuestCardQuestion* question);
  static bool ask(QWidget* from, const QString& title, const QString& message, Role spanRole,
                  std::function<void(EventSpan)> apply);
  static bool discardQuestion(QWidget* from, const QString& message, std::function<void()> discard,
                              std::function<void()> keep);

  std::function<void()> cancel_;
  bool answered_ = false;
};

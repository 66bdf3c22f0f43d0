#pragma once
// The invitation toast of the week screen: the quest store's `inviteToast`
// while it holds a text, taken away 4.5 s after it shows (on the store's
// scheduler). A new text starts the wait again; while the screen is away
// nothing is cleared, and when it comes back with a text the wait starts
// afresh.

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/clock/scheduler.h"

class QuestStore;

class InviteToastModel : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kShownFor{4500};
  // Below the window's top inset.
  static constexpr int kTopOffset = 52;

  explicit InviteToastModel(QuestStore& store, QObject* parent = nullptr);

  std::optional<QString> text() const;
  // A failure or an invitation not sent, the error look: the text, lower-cased
  // without regard to the locale, holds "échec", "erreur", "non envoyée",
  // "invalide" or their English words, anywhere (inside a word too).
  static bool isError(const QString& text);
  static int top(int safeTop) { return safeTop + kTopOffset; }

  // Whether the screen is shown; away, no wait runs.
  void setActive(bool active);

 signals:
  void changed();

 private:
  void restartWait();

  QuestStore& store_;
  bool active_ = true;
  Scheduler::TaskId wait_ = 0;
};

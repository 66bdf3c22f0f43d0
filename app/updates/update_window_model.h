#pragma once
// What the update window shows for the updater's prompt, and what its
// buttons do: download the new version or leave it for later, cancel a
// download, show the folder that holds the verified file (through the
// desktop's file manager: the file itself is never opened), close.

#include <QList>
#include <QString>

#include "app/updates/feed_updater.h"
#include "platform/process_launcher/process_launcher.h"

class UpdateWindowModel {
 public:
  enum class Action { download, later, cancel, showFolder, close };
  struct Button {
    Action action;
    QString title;
    bool isDefault = false;
    bool operator==(const Button&) const = default;
  };

  UpdateWindowModel(FeedUpdater& updater, ProcessLauncher& launcher);

  // The prompt shown; none closes the window.
  const std::optional<UpdatePrompt>& prompt() const { return updater_.prompt(); }

  static QString windowTitle();
  QString title() const;
  // Plain text, never rich text: notes and errors come from outside.
  QString message() const;
  QString notes() const;
  bool showsProgress() const;
  // In the order they sit, left to right.
  QList<Button> buttons() const;

  void perform(Action action);

 private:
  // The desktop's opener, when there is one.
  QString opener() const;

  FeedUpdater& updater_;
  ProcessLauncher& launcher_;
};

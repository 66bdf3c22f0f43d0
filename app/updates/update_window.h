#pragma once
// The small window of the updates: the new version with its notes and
// "Télécharger" / "Plus tard", the download under way, its outcome, or the
// answer to a check the user asked for. It shows itself whenever the updater
// has something to say and hides when that is closed; closing it during a
// download cancels the download.

#include <QWidget>

#include "app/updates/update_window_model.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QHBoxLayout;

class UpdateWindow : public QWidget {
  Q_OBJECT

 public:
  UpdateWindow(FeedUpdater& updater, ProcessLauncher& launcher, QWidget* parent = nullptr);

  UpdateWindowModel& model() { return model_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh();

  UpdateWindowModel model_;
  QLabel* title_;
  QLabel* message_;
  QPlainTextEdit* notes_;
  QProgressBar* progress_;
  QHBoxLayout* buttons_;
};

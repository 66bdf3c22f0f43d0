#pragma once
// The menu-bar model as far as the shell needs it until its own work lands
// (the 30-second tick, the next quest and its countdown, the evening
// herald): it holds the quest store, gives the tray its title, and can be
// started, a second start being a refresh.

#include <QObject>

#include "data/quest_store.h"

class MenuBarModel : public QObject {
  Q_OBJECT

 public:
  explicit MenuBarModel(QuestStore& store, QObject* parent = nullptr);

  QuestStore& store() { return store_; }
  // "Kelvara" while there is no next quest.
  QString barTitle() const;
  bool isStarted() const { return startCount_ > 0; }
  int startCount() const { return startCount_; }

  void start();

 signals:
  void changed();

 private:
  QuestStore& store_;
  int startCount_ = 0;
};

#pragma once
// The user's open reminders as side quests, for a realm's detail panel: a
// header with the refresh (or allow) button, then the reminders by due day
// on cards, each row with its quest name, own title, due date, reward and
// priority. It holds no state: the host builds it again with the list it
// wants shown, so a completed reminder goes when the host drops it.

#include <QWidget>
#include <functional>

#include "kingdom/panels/kingdom_apple_reminders_model.h"
#include "kingdom/reminders/reminder_map_row.h"

class QAbstractButton;

class KingdomAppleRemindersView : public QWidget {
  Q_OBJECT

 public:
  KingdomAppleRemindersView(QList<SideQuest> reminders, bool authorized, const ReminderTextContext& context,
                            std::function<void()> onRefresh, std::function<void(const SideQuest&)> onComplete,
                            QWidget* parent = nullptr);

  QAbstractButton* headerButton() const { return headerButton_; }
  QWidget* emptyMessage() const { return empty_; }  // absent with reminders

 private:
  QWidget* makeRow(const SideQuest& reminder, const ReminderTextContext& context);

  std::function<void()> onRefresh_;
  std::function<void(const SideQuest&)> onComplete_;
  QAbstractButton* headerButton_ = nullptr;
  QWidget* empty_ = nullptr;
};

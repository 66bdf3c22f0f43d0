#pragma once
// What the tower knows of the selected reminder: its own title, up to nine
// rows (list, due date, start, place, priority, alerts, repetition,
// creation, modification), its notes and a link. Values and notes can be
// selected; the link opens through the URL opener only.

#include <QList>
#include <optional>

#include "app/ui/panel_button.h"
#include "kingdom/reminders/reminder_map_row.h"

class UrlOpener;

class ReminderDetailPanel : public PanelBox {
  Q_OBJECT

 public:
  struct Row {
    QString label;
    QString symbol;
    QString value;
    bool operator==(const Row&) const = default;
  };

  // "Sans date"; with a time only when the due date has one.
  static QString dueText(const SideQuest& reminder, const QTimeZone& zone);
  static QString priorityText(SideQuests::Priority priority);
  // The rows shown, in their fixed order; those without a value are left out.
  static QList<Row> rows(const SideQuest& reminder, const QTimeZone& zone);

  ReminderDetailPanel(SideQuest reminder, const ReminderTextContext& context, UrlOpener& opener,
                      QWidget* parent = nullptr);

  const SideQuest& reminder() const { return reminder_; }
  // Present only when the reminder has a URL.
  QAbstractButton* linkButton() const { return link_; }

 private:
  SideQuest reminder_;
  QAbstractButton* link_ = nullptr;
};

#pragma once
// One item of a deadline section: its titles, its source, its due time and
// urgency, and what can be done with it where it stands. The urgency is read
// from the clock each time the row paints; the row has no timer.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "kingdom/deadlines/kingdom_deadline_item.h"
#include "kingdom/deadlines/kingdom_deadline_row_hooks.h"
#include "kingdom/deadlines/kingdom_deadline_urgency.h"

class QAbstractButton;
class DeadlineLinearActionBar;

class KingdomDeadlineItemRow : public QWidget {
  Q_OBJECT

 public:
  struct Titles {
    QString display;
    std::optional<QString> real;  // shown beneath whenever present, even empty
    bool operator==(const Titles&) const = default;
  };
  struct Controls {
    bool completeTask = false;
    bool completeReminder = false;
    bool linearBar = false;  // on a line of its own, the link after it
    bool sourceLink = false;
    bool operator==(const Controls&) const = default;
  };

  // A household list task (its folded path holds "02 - maison/listes") reads
  // as its own title alone; other tasks, reminders and tickets as their quest
  // name above their real title; appointments as the item's title.
  static Titles titles(const KingdomDeadlineItem& item, RPGMode mode, const QDateTime& now, const QTimeZone& zone);
  // The source, then " · " and the detail when the trimmed detail is not empty.
  static QString sourceDetail(const KingdomDeadlineItem& item);
  static Controls controls(const KingdomDeadlineItem& item);
  // Hour and minute in the app language, no day; a due day without an hour
  // reads as its day and month instead ("16 déc.").
  static QString dueTime(const KingdomDeadlineItem& item, const QTimeZone& zone);

  KingdomDeadlineItemRow(KingdomDeadlineItem item, KingdomDeadlineRowHooks hooks, KingdomDeadlineRowContext context,
                         QWidget* parent = nullptr);

  const KingdomDeadlineItem& item() const { return item_; }
  KingdomDeadlineUrgency urgencyNow() const;
  // What the row says under its time: "En retard", "Très proche",
  // "Aujourd'hui", "Demain" or the due day, from the clock of now.
  QString urgencyLabel() const;
  QAbstractButton* completeButton() const { return completeButton_; }
  QAbstractButton* sourceLinkButton() const { return sourceLink_; }
  DeadlineLinearActionBar* linearBar() const { return linearBar_; }
  // Builds the ticket's menus again from the owner's current copy, loading
  // state and store, in place: the row does not come on screen again.
  void refreshLinearBar();
  // The context menu as a secondary click shows it: empty without a quest.
  void fillContextMenu(QMenu& menu) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::optional<LinearIssue> issue() const;
  DeadlineLinearActionBar* makeLinearBar();

  KingdomDeadlineItem item_;
  KingdomDeadlineRowHooks hooks_;
  KingdomDeadlineRowContext context_;
  QAbstractButton* completeButton_ = nullptr;
  QAbstractButton* sourceLink_ = nullptr;
  DeadlineLinearActionBar* linearBar_ = nullptr;
  class QHBoxLayout* linearLine_ = nullptr;
};

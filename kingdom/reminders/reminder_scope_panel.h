#pragma once
// The card of the open zone: the zone's title and subtitle with a refresh
// button, its reminders as rows (five seen at once, the rest by scrolling)
// or "Aucun rappel dans cette zone.", and the selected reminder's details.
// It changes no data: refreshing and completing go back through its two
// actions; it keeps only which reminder is selected.

#include <functional>

#include "app/ui/panel_button.h"
#include "kingdom/reminders/reminder_map_row.h"
#include "kingdom/reminders/reminder_scope_selection.h"

class AnimationTick;
class EasedValue;
class EmptyRealmMessage;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class ReminderCardPicture;
class ReminderDetailPanel;
class UrlOpener;

class ReminderScopePanel : public PanelBox {
  Q_OBJECT

 public:
  ReminderScopePanel(ReminderMapGroup group, ReminderTextContext context, UrlOpener& opener,
                     std::function<void()> onRefresh, std::function<void(const SideQuest&)> onComplete,
                     QWidget* parent = nullptr);

  // The screen's group now: another zone, or a new list of the same one.
  void setGroup(ReminderMapGroup group, ReminderTextContext context);
  const ReminderMapGroup& group() const { return group_; }
  const ReminderScopeSelection& selection() const { return selection_; }
  void selectReminder(const QString& id);

  // With a tick, details that come where none were shown (another zone,
  // a zone filling up) slide up from the card's bottom edge while they fade
  // in, when `animationsEnabled` says so; without one they stand at once.
  void setMotion(AnimationTick* tick, std::function<bool()> animationsEnabled);
  // How far the details have come: 1 in place. Details that go (a zone
  // without reminders) slide back down out of the card while they fade.
  double detailsArrival() const;
  // The details on their way out, taking no clicks.
  QWidget* leavingDetails() const { return leavingDetails_; }
  // With motion, another zone's list fades in over a picture of the former
  // one fading out: how far the new list has come (1 in full), and the
  // former one while it fades.
  double bodyArrival() const;
  QWidget* leavingBody() const;

  // The card drawn from its picture (the screen also plays its entrance on it).
  ReminderCardPicture* picture() const { return picture_; }

  QAbstractButton* refreshButton() const { return refresh_; }
  // A long list is built lazily: this many rows first, as many more each
  // time the list is scrolled near its end.
  static constexpr qsizetype kRowBatch = 8;

  // The rows built so far.
  QList<ReminderMapRow*> rows() const;
  QScrollArea* list() const { return list_; }
  EmptyRealmMessage* emptyMessage() const { return empty_; }
  ReminderDetailPanel* details() const { return details_; }

 private:
  static PanelStyle style(ReminderMapKind kind);
  void placeDetails();
  void placeBody();
  bool moves() const;
  // A picture of the list (or the empty message) as it stands, to fade out
  // over the one that takes its place.
  void leaveBody();
  void rebuildBody();
  void rebuildDetails();
  // Rows up to `upTo` (of the group's), built in order after those built.
  void buildRows(qsizetype upTo);

  ReminderMapGroup group_;
  ReminderTextContext context_;
  UrlOpener& opener_;
  std::function<void(const SideQuest&)> onComplete_;
  ReminderScopeSelection selection_;
  QVBoxLayout* column_;
  class ReminderScopeHeader* header_ = nullptr;
  QAbstractButton* refresh_ = nullptr;
  QScrollArea* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;  // the rows built so far, then a stretch
  EmptyRealmMessage* empty_ = nullptr;
  ReminderDetailPanel* details_ = nullptr;
  ReminderCardPicture* picture_;
  std::function<bool()> animationsEnabled_;
  EasedValue* detailsArrival_ = nullptr;
  QWidget* leavingDetails_ = nullptr;
  EasedValue* bodyArrival_ = nullptr;
  class ReminderScopeFadingBody* leavingBody_ = nullptr;
};

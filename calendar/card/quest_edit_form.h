#pragma once
// The quest card's edit form under its title: when (times from lists, the
// day, all day, the zone, the repetition), who (invitees and companions),
// the video conference, the place with its suggestions, the link, the notes,
// then the calendar, the availability and the reminders. It edits the
// card's QuestEditFields in place and says so through changed(); every
// choice opens a panel of the window's overlay host. Switching all day on or
// off swaps the time rows for the day range (and back) over 0.15 s,
// ease-in-out: the rows as they were fade out over the new ones fading in
// while the room between eases to its new height.

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "calendar/card/quest_card_model.h"
#include "calendar/card/when_rows.h"
#include "platform/clock/scheduler.h"
#include "rules/calendar/geo_coordinate.h"
#include "rules/calendar/place_completion.h"

class AnimationTick;
class ContactSuggest;
class EasedValue;
class InviteRegistry;
class InviteeFieldModel;
class LocationService;
class PanelBox;
class QLineEdit;
class QVBoxLayout;

// What the form asks beside the fields; each may be absent (no place
// suggestions, no contacts).
struct QuestEditServices {
  const InviteRegistry* invitations = nullptr;
  LocationService* location = nullptr;
  Scheduler* scheduler = nullptr;
  const ContactSuggest* contacts = nullptr;
  // What the swaps of the time rows follow; none: they swap at once.
  AnimationTick* tick = nullptr;
};

class QuestEditForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAllDaySwapMs = 150;

  // `fields` and `inputs` must outlive the form.
  QuestEditForm(QuestEditFields& fields, const QuestCardInputs& inputs, QTimeZone zone,
                QuestEditServices services, QWidget* parent = nullptr);
  // A place query still waiting is never sent.
  ~QuestEditForm() override;

  // The panel shown, if any.
  QWidget* panel() const { return panel_; }
  // The time rows (or the day range) under the clock.
  WhenRows* when() const { return when_; }
  InviteeFieldModel* invitees() const { return invitees_; }

 signals:
  void changed();

 private:
  void rebuild();
  void edited(bool rebuildRows = true);
  // Opens `content` from `anchor`, or closes the panel when it already
  // shows one opened from there.
  void toggle(QWidget* anchor, const std::function<QWidget*()>& content);
  void closePanel();

  QWidget* dateTimeCard();
  // The time rows as they show now swap for the ones the next build makes.
  void beginSwap();
  void followSwap();
  QWidget* timeList(int selected, const std::function<void(int)>& pick);
  QWidget* dayButton(const QString& name, QDate* day, std::optional<QDate> lowerBound);
  QWidget* optionalFields();
  QWidget* optionalRow(const QString& icon, const QString& label, QWidget* content);
  QWidget* videoField();
  QWidget* placeField();
  QWidget* calendarFooter();
  QWidget* reminderRow();
  // The rows anew; the row of `ticked` takes the keyboard back when a row
  // had it, so that Escape still closes the panel.
  void fillReminderChoices(PanelBox* panel, std::optional<qint64> ticked = std::nullopt);
  void fillReminderLines();
  QString reminderText(const EventAlarm& alarm) const;

  void updateLocationQuery(const QString& text);
  void showLocationSuggestions();
  void pickLocation(int index);
  QCoro::Task<> resolveLocation(PlaceCompletion completion);
  QCoro::Task<> findUser();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QuestEditFields& fields_;
  const QuestCardInputs& inputs_;
  QTimeZone zone_;
  QuestEditServices services_;
  InviteeFieldModel* invitees_;
  QVBoxLayout* column_;
  QPointer<QWidget> rows_;
  QPointer<QWidget> panel_;
  QPointer<QWidget> panelAnchor_;
  QString panelAnchorName_;

  QPointer<QWidget> reminderLines_;

  QPointer<WhenRows> when_;
  EasedValue* swap_;
  QPixmap swapFrom_;
  int swapFromHeight_ = 0;

  // The place field and its suggestions.
  QPointer<QLineEdit> placeText_;
  QPointer<PanelBox> placePanel_;
  QString lastLocQuery_;
  int locSelected_ = 0;
  std::optional<Scheduler::TaskId> locDebounce_;
  std::optional<GeoCoordinate> userCoord_;
};

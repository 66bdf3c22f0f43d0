#pragma once
// Keeps the quest cards of the week screen in step with its state: the
// inspector shows the open editor, else the selected quest, else its default
// column; while the inspector is hidden the editor or the detail quest floats
// next to the point that opened it. What the cards report (closing, unsaved
// changes, entering their form, a deletion) goes back into the state.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QUuid>
#include <functional>
#include <optional>

#include "calendar/card/quest_edit_form.h"
#include "rules/quest/quest.h"

class AnimationTick;
class InspectorPanel;
struct LinkServices;
struct PlaceServices;
class Preferences;
class QuestCard;
class QuestStore;
class QWidget;
class WeekCalendarState;

class QuestCardHost : public QObject {
  Q_OBJECT

 public:
  // `toolbar` is measured so that the inspector's header band ends level
  // with it.
  QuestCardHost(WeekCalendarState& state, QuestStore& store, Preferences& preferences, InspectorPanel* panel,
                QWidget* toolbar, QObject* parent = nullptr);

  // The card floating while the inspector is hidden, if any.
  QuestCard* floatingCard() const;
  // The place block's services for the cards this host makes, and for the
  // inspector's card; they must outlive the host.
  void setPlaceServices(const PlaceServices* services);
  // The same for the link block.
  void setLinkServices(const LinkServices* services);
  // The panel is shown and hidden by its slide, not here.
  void setPanelSlid(bool slid) { panelSlid_ = slid; }
  // What the detail's invitation and share buttons run, in both cards.
  void setDetailActions(std::function<void(const Quest&)> onAccept,
                        std::function<void(const Quest&)> onShare);
  // The same for the edit form (invitation registry, address book).
  void setEditServices(QuestEditServices services);
  // The frames the cards' busy marks turn with; it must outlive the host.
  void setAnimationTick(AnimationTick* tick);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync();
  void syncPanel();
  void syncFloating();
  void askAboutPendingSelect();
  void closeFloating();
  void measure();
  void follow(QuestCard* card);
  std::optional<Quest> selectedQuest() const;
  // The invitees' answers of the quest whose detail shows, fetched once per
  // quest shown (the store skips a fetch younger than a minute).
  void refreshShownRSVP();

  WeekCalendarState& state_;
  QuestStore& store_;
  Preferences& preferences_;
  QPointer<InspectorPanel> panel_;
  // For telling the panel's events apart, even while it is being destroyed.
  const QObject* panelObject_;
  QPointer<QWidget> toolbar_;
  QString panelKey_;
  QString floatingKey_;
  QPointer<QuestCard> floating_;
  QPointer<QWidget> floatingFrame_;
  QPointer<QWidget> anchor_;
  QUuid askedSelect_;  // the held click the discard question is shown for
  const PlaceServices* places_ = nullptr;
  const LinkServices* links_ = nullptr;
  AnimationTick* tick_ = nullptr;
  std::function<void(const Quest&)> onAccept_;
  std::function<void(const Quest&)> onShare_;
  // The quest whose answers were asked for while its detail shows.
  std::optional<QString> rsvpShown_;
  bool panelSlid_ = false;
  QuestEditServices edit_;
};

#pragma once
// The side quests a screen shows from the user's to-dos. Each screen that
// lists them holds its own store. Ticking one completes the to-do in its
// calendar and pays its band's XP and gold to the character; a quest whose
// completion is running cannot be ticked again meanwhile.
//
// A tick pays once across a stop: it is recorded (SideQuestTickStore)
// before the to-do's file changes, paid with its receipt once the file
// holds it, and forgotten only then. The next start settles what a stop
// left: a to-do that holds the tick's completion time is paid once, one
// still open or completed by another program (another time) is not.
//
// Main thread only. Refreshes are not serialised: the last to finish sets
// the list.

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "data/side_quest_tick_store.h"
#include "data/tovik_store.h"
#include "platform/preferences/preferences.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/source_read_state.h"
#include "services/reminders/reminders_service.h"

class RemindersStore : public QObject {
  Q_OBJECT
  Q_PROPERTY(QList<SideQuest> sideQuests READ sideQuests NOTIFY sideQuestsChanged)
  Q_PROPERTY(bool authorized READ authorized NOTIFY authorizedChanged)

 public:
  RemindersStore(EventStore& calendarStore, Preferences& preferences, const Clock& clock,
                 SideQuestTickStore& ticks, QObject* parent = nullptr);

  const QList<SideQuest>& sideQuests() const { return sideQuests_; }
  bool authorized() const { return authorized_; }
  // Loading until the first refresh ends; then read when the to-dos could be
  // read (or there is no calendar folder, hence no to-do), unreadable when
  // the folder is there but access is refused (the list is then empty
  // whatever the files hold) and while files of it are left out or read in
  // part (a to-do missing from the list may be in one of them).
  SourceReadState readState() const { return readState_; }
  RemindersService& service() { return service_; }

  // Reloads the list. Pass true only for an explicit user action: it may ask
  // for access.
  QCoro::Task<> refresh(bool requestIfNeeded);
  // The XP paid (15, 22 or 30 by band), or 0 when nothing was paid: the
  // quest is already being completed, or the to-do could not be completed
  // (it then stays listed and can be ticked again), or the character could
  // not be written (the tick then waits for the next start).
  QCoro::Task<qint64> complete(SideQuest quest, TovikStore& tovik);
  // At the start: pays the ticks an earlier run left unpaid whose to-do
  // holds their completion, and forgets the others. Without access, or
  // while files are left out, the ticks wait for a start that can read the
  // to-dos whole.
  QCoro::Task<> settleLeftOverTicks(TovikStore& tovik);

  // The quest's two names in `mode`, or in the user's narrative mode
  // ("rpg_mode"; the first mode when unset or unknown).
  QuestDisplayTitle questDisplayTitle(const SideQuest& quest,
                                      std::optional<RPGMode> mode = std::nullopt) const;

 signals:
  void sideQuestsChanged();
  void authorizedChanged();
  void readStateChanged();

 private:
  void setSideQuests(const QList<SideQuest>& quests);
  void setAuthorized(bool authorized);
  void setReadState(SourceReadState state);

  RemindersService service_;
  Preferences& preferences_;
  const Clock& clock_;
  SideQuestTickStore& ticks_;
  QList<SideQuest> sideQuests_;
  bool authorized_ = false;
  SourceReadState readState_ = SourceReadState::loading;
  QSet<QString> inFlight_;
};

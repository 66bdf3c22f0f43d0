// Completions made in the kingdom screens: announced at once, and for the
// sources that come back through a detector (Todoist, the pipeline, the
// vault) remembered for 900 s, so that their echo in the next read is not
// announced a second time.

#include "kingdom/live/kingdom_live_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

template <class Entry>
void pruneOlderThan(QList<Entry>& entries, const QDateTime& cutoff) {
  // An entry created exactly at the cutoff stays, which agrees with the inclusive limit in
  // withinEchoWindow.
  entries.removeIf([&](const Entry& entry) { return entry.createdAt < cutoff; });
}

// The difference is absolute because either time may be the earlier one: an activity can be
// stamped just before or just after the local tick. With a window of 900 s, a gap of 900 000 ms
// still matches and 900 001 ms does not.
bool withinEchoWindow(const QDateTime& a, const QDateTime& b) {
  return qAbs(a.msecsTo(b)) <= KingdomLiveStore::kEchoWindowSeconds * 1000;
}

}  // namespace

QString KingdomLiveStore::normalizedTitle(const QString& title) {
  return Text::fold(Text::trimWhitespaceAndNewlines(title));
}

// Pruning right after the append keeps the list down to one window's worth of completions, however
// long the program runs.
void KingdomLiveStore::rememberLocalExternalCompletion(const QString& provider, const QString& id) {
  recentLocalExternalCompletions_.append({provider, id, clock_.now()});
  pruneLocalExternalCompletions();
}

void KingdomLiveStore::pruneLocalExternalCompletions() {
  pruneOlderThan(recentLocalExternalCompletions_, clock_.now().addSecs(-kEchoWindowSeconds));
}

void KingdomLiveStore::pruneLocalFamilyCompletions() {
  pruneOlderThan(recentLocalFamilyCompletions_, clock_.now().addSecs(-kEchoWindowSeconds));
}

// Being const, the lookup cannot prune, so an expired entry may still be in the list; the time
// check, not mere presence, decides the answer.
bool KingdomLiveStore::isRecentLocalExternalCompletion(const QString& provider, const QString& id) const {
  const QDateTime now = clock_.now();
  for (const LocalExternalCompletion& entry : recentLocalExternalCompletions_)
    if (entry.provider == provider && entry.id == id && withinEchoWindow(entry.createdAt, now)) return true;
  return false;
}

// The same task, ticked for the same profile (or both for none), within the
// echo window of the activity's own time.
bool KingdomLiveStore::isRecentLocalFamilyCompletion(const VaultActivityEvent& event) const {
  if (recentLocalFamilyCompletions_.isEmpty()) return false;
  // Stored titles went through the same normalizedTitle, so both sides must keep using it or equal
  // tasks would stop matching.
  const QString title = normalizedTitle(event.title);
  for (const LocalFamilyCompletion& entry : recentLocalFamilyCompletions_)
    if (entry.profileID == event.profileID && entry.normalizedTitle == title &&
        withinEchoWindow(entry.createdAt, event.createdAt))
      return true;
  return false;
}

void KingdomLiveStore::recordTodoistCompletion(const TodoistTask& task) {
  Notice notice(*this);
  rememberLocalExternalCompletion(QStringLiteral("todoist"), task.id);
  announce(todoistCompletion(task));
}

// The provider comes from the item itself, so equal item ids from two providers remain distinct
// entries.
void KingdomLiveStore::recordPipelineCompletion(const IntegrationPipelineItem& item) {
  Notice notice(*this);
  rememberLocalExternalCompletion(item.provider, item.providerItemId);
  announce(pipelineCompletion(item));
}

void KingdomLiveStore::recordFamilyCompletion(const VaultSideQuest& task,
                                              const std::optional<VaultProfile>& profile) {
  Notice notice(*this);
  // A completion ticked for no profile is announced and remembered but adds to nobody's count.
  if (profile) ++completedByProfileID_[profile->id];
  // The missing profile is stored as an empty optional, not an empty string, because
  // isRecentLocalFamilyCompletion compares optionals: empty equals only empty.
  recentLocalFamilyCompletions_.append({profile ? std::optional<QString>(profile->id) : std::nullopt,
                                        normalizedTitle(task.title), clock_.now()});
  pruneLocalFamilyCompletions();
  announce({KingdomLiveEventKind::familyCompleted, profile ? profile->name : QStringLiteral("Nestrova"),
            task.title, profile ? QStringLiteral("family:") + profile->id : QStringLiteral("me"),
            KingdomRealmID::family, KingdomRealmID::factions,
            Format::format(Loc::text("%@ terminé."), {task.title}), 80});
}

// Only announces, leaving no entry in either echo list.
void KingdomLiveStore::recordReminderCompletion(const SideQuest& reminder) {
  Notice notice(*this);
  announce({KingdomLiveEventKind::reminderCompleted, Loc::text("Rappel terminé"), reminder.title,
            QStringLiteral("me"), KingdomRealmID::reminders, KingdomRealmID::family,
            Format::format(Loc::text("%@ terminé."), {reminder.title}), 70});
}

/*
 * Looks up a quest's event by the quest store's key, and its calendar title by occurrence first,
 * then through that event's calendar. The two tables use different key writers, so a key of one is
 * not meant for the other.
 */
#include "kingdom/core/kingdom_quest_events.h"

#include "data/quest_store.h"
#include "kingdom/core/kingdom_occurrence_key.h"

const DayEvent* KingdomQuestEvents::find(const Quest& quest) const {
  // Written over the same room each time: a screen looks up thousands.
  thread_local QString key;
  QuestStore::writeOccurrenceKey(quest, key);
  const auto found = byStoreKey_.constFind(key);
  return found == byStoreKey_.cend() ? nullptr : &*found;
}

void KingdomQuestEvents::insert(const Quest& quest, const DayEvent& event) {
  QString key;
  QuestStore::writeOccurrenceKey(quest, key);
  byStoreKey_.insert(key, event);
}

const QString* KingdomQuestCalendarTitles::find(const Quest& quest) const {
  // With no title filed by hand, the key is not even built.
  if (!byOccurrence_.isEmpty()) {
    const auto filed = byOccurrence_.constFind(KingdomOccurrenceKey::of(quest));
    if (filed != byOccurrence_.cend()) return &*filed;
  }
  const DayEvent* event = events_.find(quest);
  if (!event || !event->calendarID) return nullptr;
  const auto title = byCalendarID_.constFind(*event->calendarID);
  return title == byCalendarID_.cend() ? nullptr : &*title;
}

// Inserting can move the table's entries, so a pointer from an earlier find must not be kept
// across it.
void KingdomQuestCalendarTitles::insert(const Quest& quest, const QString& title) {
  byOccurrence_.insert(KingdomOccurrenceKey::of(quest), title);
}

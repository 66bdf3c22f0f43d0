/*
 * Searches calendar events by title, place and notes and ranks the matches. searchChronicles takes
 * the time, zone, hidden calendars, own addresses and mode as copies, then runs findChronicles
 * through readOffMain. The scan fills one result holding the ranked hits and the raw events behind
 * them. The raw events enter the store after the read has come back, so the scan itself leaves the
 * store's own state alone.
 */
#include <algorithm>

#include "data/quest_store.h"
#include "rules/core/text.h"
#include "rules/progression/chronicle_search.h"

QuestStore::ChronicleFind QuestStore::findChronicles(EventStore& store, const QString& query,
                                                     const DateInterval& window, const QSet<QString>& hidden,
                                                     const QSet<QString>& ownAddresses, RPGMode mode,
                                                     const QTimeZone& zone, Instant now) {
  ChronicleFind out;
  const QString trimmed = Text::trimWhitespaceAndNewlines(query);
  // Counted after trimming and in graphemes: " r \n" counts as one and finds nothing, "ré" counts
  // as two and is searched.
  if (Text::graphemeCount(trimmed) < 2) return out;

  struct Found {
    ChronicleHit hit;
    bool coming = false;  // not over yet
  };
  QList<Found> found;
  for (const DayEvent& event : visibleEvents(store, window, hidden, ownAddresses)) {
    // An untitled event is scored under the title it is shown with.
    const auto score =
        ChronicleSearch::score(trimmed, event.title, event.location.toOptional(), event.notes.toOptional());
    if (!score) continue;
    const Quest quest = QuestEngine::eventToQuest(event, mode, zone);
    found.append({{quest.id, quest, event.startDate, event.location.toOptional(), *score, event.allDay},
                  now < event.endDate});
    out.events.append(event);
  }
  // A series read nearest first jumps back and forth across today; read in
  // time order from now, the next occurrence comes first and the list
  // goes on to the later ones, then back from the latest past one.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.hit.score != b.hit.score) return a.hit.score > b.hit.score;
    if (a.coming != b.coming) return a.coming;
    // Both sides have the same coming flag here. With today the 17th, the 19th comes before the
    // 20th, then the 15th before the 7th.
    return a.coming ? a.hit.date < b.hit.date : b.hit.date < a.hit.date;
  });
  out.hits.reserve(found.size());
  for (const Found& f : found) out.hits.append(f.hit);
  return out;
}

QCoro::Task<QList<QuestStore::ChronicleHit>> QuestStore::searchChronicles(QString query, int monthsBack,
                                                                          int monthsForward) {
  if (Text::graphemeCount(Text::trimWhitespaceAndNewlines(query)) < 2) co_return {};
  const QTimeZone zone = clock_.timeZone();
  const QDateTime now = clock_.now();
  const QDateTime local = now.toTimeZone(zone);
  QDateTime from = local.addMonths(-monthsBack);
  QDateTime to = local.addMonths(monthsForward);
  // Month arithmetic that leaves the valid date range falls back to now, so the window keeps
  // usable bounds.
  if (!from.isValid()) from = now;
  if (!to.isValid()) to = now;
  const DateInterval window{Instant::fromDateTime(from), Instant::fromDateTime(to)};
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const RPGMode mode = syncedMode();
  const Instant nowInstant = Instant::fromDateTime(now);
  auto found = std::make_shared<ChronicleFind>();
  // The lambda holds copies, and the shared pointer keeps the result alive for both sides.
  QCoro::Task<bool> reading = readOffMain(
      [=] { *found = findChronicles(*store, query, window, hidden, own, mode, zone, nowInstant); });
  if (!co_await reading) co_return {};
  for (const DayEvent& event : found->events) putRawEvent(event);
  co_return found->hits;
}

#include <algorithm>
#include <cmath>

#include "data/quest_store.h"
#include "rules/core/text.h"
#include "rules/progression/chronicle_search.h"

QuestStore::ChronicleFind QuestStore::findChronicles(EventStore& store, const QString& query,
                                                     const DateInterval& window, const QSet<QString>& hidden,
                                                     const QSet<QString>& ownAddresses, RPGMode mode,
                                                     const QTimeZone& zone, Instant now) {
  ChronicleFind out;
  const QString trimmed = Text::trimWhitespaceAndNewlines(query);
  if (Text::graphemeCount(trimmed) < 2) return out;

  for (const DayEvent& event : visibleEvents(store, window, hidden, ownAddresses)) {
    // An untitled event is scored under the title it is shown with.
    const auto score = ChronicleSearch::score(trimmed, event.title, event.location, event.notes);
    if (!score) continue;
    const Quest quest = QuestEngine::eventToQuest(event, mode, zone);
    out.hits.append({quest.id, quest, event.startDate, event.location, *score});
    out.events.append(event);
  }
  std::stable_sort(out.hits.begin(), out.hits.end(), [now](const ChronicleHit& a, const ChronicleHit& b) {
    if (a.score != b.score) return a.score > b.score;
    return std::abs(a.date.secondsSince(now)) < std::abs(b.date.secondsSince(now));
  });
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
  if (!from.isValid()) from = now;
  if (!to.isValid()) to = now;
  const DateInterval window{Instant::fromDateTime(from), Instant::fromDateTime(to)};
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const RPGMode mode = syncedMode();
  const Instant nowInstant = Instant::fromDateTime(now);
  auto found = std::make_shared<ChronicleFind>();
  QCoro::Task<bool> reading = readOffMain(
      [=] { *found = findChronicles(*store, query, window, hidden, own, mode, zone, nowInstant); });
  if (!co_await reading) co_return {};
  for (const DayEvent& event : found->events) putRawEvent(event);
  co_return found->hits;
}

#pragma once
// The chronicle search of the inspector without its widgets: the texts it
// shows, and the query with its hits. A query of at least 2 characters
// (once trimmed) is searched 250 ms after the last change; each change
// cancels the search still waiting or running, whose hits are then dropped.
// The hits of the last finished search stay until new ones replace them.

#include <QCoroTask>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimeZone>
#include <chrono>
#include <functional>
#include <optional>

#include "data/quest_store.h"
#include "platform/clock/scheduler.h"
#include "rules/calendar/display_preferences.h"

namespace ChronicleSearchText {

// Whether the text is a query: at least 2 characters once trimmed of white
// space and line ends. Below that the inspector keeps its usual sections.
bool isQuery(const QString& text);
// "1 quête trouvée", else the number and " quêtes trouvées".
QString countLabel(qint64 count);
// The empty result, the query quoted as typed.
QString noTraceLabel(const QString& query);
// "aujourd'hui", "demain" or "hier" and the time when the date falls on one
// of those days in the zone, else the weekday, day, month, year and time in
// the locale; a day of its own (an all-day event) without the time.
QString dateLabel(const QDateTime& date, bool allDay, const QDateTime& now, const QTimeZone& zone,
                  const QLocale& locale);
// The name a hit's row leads with: the quest name, or its event's title
// where the title mode asks for real titles (the quest name when untitled).
QString name(const QuestStore::ChronicleHit& hit, CalendarTitleMode mode);
// The line under it: the hit's date, and the quest name after it when both
// names show.
QString detail(const QuestStore::ChronicleHit& hit, CalendarTitleMode mode, const QDateTime& now,
               const QTimeZone& zone, const QLocale& locale);

}  // namespace ChronicleSearchText

class ChronicleSearchModel : public QObject {
  Q_OBJECT

 public:
  using Hit = QuestStore::ChronicleHit;
  using Search = std::function<QCoro::Task<QList<Hit>>(QString)>;
  static constexpr std::chrono::milliseconds kDebounce{250};

  // What the result list shows.
  enum class Shown { sections, searching, noTrace, hits };

  ChronicleSearchModel(Scheduler& scheduler, Search search, QObject* parent = nullptr);

  QString query() const { return query_; }
  const QList<Hit>& hits() const { return hits_; }
  bool searching() const { return searching_; }
  Shown shown() const;
  // The hit Return jumps to: the first one.
  std::optional<Hit> first() const;
  // How the rows name their quests (the calendar's title mode).
  CalendarTitleMode titleMode() const { return titleMode_; }
  void setTitleMode(CalendarTitleMode mode);

  // The field's text changed.
  void setQuery(const QString& text);
  // The clear button and the jump: no text, no hits, nothing pending.
  void clear();

 signals:
  void changed();

 private:
  QCoro::Task<> run(quint64 generation, QString text);

  Scheduler& scheduler_;
  Search search_;
  QString query_;
  QList<Hit> hits_;
  bool searching_ = false;
  CalendarTitleMode titleMode_ = CalendarTitleMode::epic;
  quint64 generation_ = 0;  // a search delivers only while it is the latest
  Scheduler::TaskId pending_ = 0;
};

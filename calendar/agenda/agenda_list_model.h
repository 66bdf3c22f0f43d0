#pragma once
// The agenda page: one endless list of the user's quests grouped by day. It
// holds a window of days around an origin day, loaded from the quest source
// in 45-day slices, grows it when the user scrolls to either end, tells which
// day sits at the top of the visible list, and re-centres on a new anchor.
// Everything that has a number (the window, the groups, the geometry of
// headers and rows under a scroll offset, the texts of rows and headers)
// lives here; the widget only paints it.
//
// A day is a local date of the screen's time zone; where a day is compared
// with an instant, the day stands for its first instant.

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QRectF>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <variant>

#include "data/quest_store.h"
#include "rules/calendar/display_preferences.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/quest/quest.h"

// One entry of the agenda: a quest and the occurrence it was forged from,
// as the quest store's agenda gives it.
using AgendaItem = QuestStore::AgendaItem;

// The day the agenda is focused on (its top day), shared by the agenda page
// and the sidebar's mini month, which follows it.
class AgendaFocus : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  std::optional<QDate> day() const { return day_; }
  // Reports from the same day publish nothing, so observers see one change
  // per change of the top day and not one per scroll step.
  void setDay(const QDate& day);

 signals:
  void dayChanged();

 private:
  std::optional<QDate> day_;
};

// The last day the list reported; writing it redraws nothing.
struct FocusBox {
  std::optional<QDate> day;
};

class AgendaListModel : public QObject {
  Q_OBJECT

 public:
  // The quest source: the agenda entries of `days` days (at least one) from
  // the start of `from`, in date order, when they are read.
  using Fetch = std::function<QCoro::Task<QList<AgendaItem>>(const QDate& from, qint64 days)>;

  // One row: a quest, or a calendar item of a connected service.
  struct DisplayItem {
    std::variant<AgendaItem, IntegrationPipelineItem> payload;

    const AgendaItem* quest() const { return std::get_if<AgendaItem>(&payload); }
    const IntegrationPipelineItem* pipeline() const { return std::get_if<IntegrationPipelineItem>(&payload); }
    // "quest:<id>" or "pipeline:<id>", so the two kinds never collide.
    QString id() const;
    // A quest's start; an item's start, else its due date, else the far future.
    QDateTime date() const;
  };

  struct DayGroup {
    QDate day;
    QList<DisplayItem> items;
  };

  // Where a day header sits, measured from the top edge of the visible list
  // (negative above it).
  struct HeaderOffset {
    QDate day;
    double offset = 0;
  };

  // The list laid out from its top: each day's section is its header and
  // then its rows.
  struct Section {
    QDate day;
    double top = 0;
    double height = 0;
    QList<double> rowTops;  // from the section's top
    QList<double> rowHeights;
    double bottom() const { return top + height; }
  };
  struct Layout {
    QList<Section> sections;
    double contentHeight = 0;
  };

  // What a point of the visible list falls on: a day's header (row absent)
  // or one of its rows.
  struct Hit {
    qsizetype section = 0;
    std::optional<qsizetype> row;
  };

  static constexpr qint64 initialDays = 45;
  static constexpr qint64 growthDays = 45;
  // A side that holds this many days or more no longer grows; the last step
  // takes it from 360 to 405.
  static constexpr qint64 growthLimit = 365;

  static constexpr double headerHeight = 33;
  static constexpr double rowHeight = 35;
  static constexpr double twoLineRowHeight = 48;
  static constexpr double bottomPadding = 20;
  static constexpr double emptyStateTop = 80;
  // A header this close below the top edge already counts as the top day.
  static constexpr double topSlack = 8;
  // The row's columns: time, accent bar, emoji, texts; the join button at
  // the trailing edge.
  static constexpr double rowInset = 14;
  static constexpr double timeColumnWidth = 46;
  static constexpr double rowSpacing = 10;
  static constexpr double accentBarWidth = 3;
  static constexpr double emojiSide = 17;
  static constexpr double hairlineInset = 60;

  AgendaListModel(Fetch fetch, QList<IntegrationPipelineItem> pipelineCalendarItems, const QDateTime& anchor,
                  QTimeZone zone, QObject* parent = nullptr);

  const QTimeZone& zone() const { return zone_; }
  QDate originDay() const { return originDay_; }
  qint64 daysBack() const { return daysBack_; }
  qint64 daysAhead() const { return daysAhead_; }
  const FocusBox& focusBox() const { return focusBox_; }
  // The pages read so far, in date order. A row belongs to the page whose
  // days hold its start: only the first page keeps rows begun before it.
  const QList<AgendaItem>& items() const { return items_; }
  bool ready() const { return ready_; }
  // How the rows name their quests, as the calendar's title mode says: the
  // quest name, its event's own title, or the title with the quest name on
  // the line beneath. A change lays the rows out again (itemsChanged).
  CalendarTitleMode titleMode() const { return titleMode_; }
  void setTitleMode(CalendarTitleMode mode);
  // From a whole-window read (reload, re-centring) until its page came.
  bool awaitingWindow() const { return awaitingWindow_; }
  void setReady(bool ready) { ready_ = ready; }

  // The window's first day and the day after its last.
  QDate windowStart() const;
  QDate windowEnd() const;
  // The day groups of the items and of the pipeline items inside the window,
  // days ascending; within a day the quests in store order, then the
  // pipeline items in their given order. Computed on every call.
  QList<DayGroup> groups() const;

  // Reads the whole window again. Its page replaces every page asked for
  // before it; a page asked for before it that comes after it is dropped.
  void reload();
  // Adds 45 days after the window, unless that side already holds 365 or
  // more; their page joins the items when it comes.
  void growAhead();
  // Adds 45 days before the window, on the same condition; gives the first
  // group's day as it was before growing, so the list can keep it at the
  // top. Nothing when nothing grew or there was no group.
  std::optional<QDate> growBack();

  // The header nearest the top edge: the lowest among those at most 8 points
  // below it, else the first one below. Ties and repeated days keep the
  // entry met first.
  static std::optional<QDate> topDay(const QList<HeaderOffset>& offsets);
  // The first group whose day starts at or after the instant, else the last
  // group; nothing without groups.
  static std::optional<QDate> scrollTarget(const QDateTime& date, const QList<DayGroup>& groups,
                                           const QTimeZone& zone);
  // The top day of the offsets when it differs from the last one reported
  // (which it then becomes): the day to tell the owner, at most once per day.
  std::optional<QDate> reportTopDay(const QList<HeaderOffset>& offsets);
  // A new anchor: unless its day is the last day reported, the window starts
  // again at 45 days on each side of that day, not ready, and is read like a
  // reload. True when it did.
  bool recenter(const QDateTime& anchor);

  // --- Geometry ---
  // A quest's row takes two lines when it has a second line (below).
  static Layout layout(const QList<DayGroup>& groups, const QTimeZone& zone,
                       CalendarTitleMode mode = CalendarTitleMode::epic);
  // The sections any part of which lies in the visible band.
  static QList<qsizetype> visibleSections(const Layout& layout, double scroll, double viewportHeight);
  // The pinned headers of the visible sections: a section's header stays at
  // the top edge while its section scrolls under it, and is pushed up by the
  // next one.
  static QList<HeaderOffset> headerOffsets(const Layout& layout, double scroll, double viewportHeight);
  static double headerOffset(const Section& section, double scroll);
  static std::optional<Hit> hitAt(const Layout& layout, double scroll, double viewportHeight, double y);
  // The join button of a quest row (its trailing capsule) within the row.
  static QRectF joinButtonRect(const QRectF& row);

  // --- Texts ---
  // "Aujourd'hui", "Demain", "Hier", else the weekday, day and month in the
  // locale, its first letter a capital ("Mercredi 5 mars", "Wednesday 5 March").
  static QString dayTitle(const QDate& day, const QDate& today, const QLocale& locale);
  // "jour" for an all-day quest, else its start as "HH:mm".
  static QString timeText(const AgendaItem& item, const QTimeZone& zone);
  // The name a row leads with: the quest name, or its event's title where
  // the title mode asks for real titles (the quest name for an untitled one).
  static QString name(const AgendaItem& item, CalendarTitleMode mode);
  // The line under a quest's name, its parts joined by " · ": the quest
  // name when both names show, the days of an event of several whole days
  // ("18 mars – 20 mars"), its place.
  static std::optional<QString> secondLine(const AgendaItem& item, const QTimeZone& zone,
                                           const QLocale& locale = QLocale(),
                                           CalendarTitleMode mode = CalendarTitleMode::epic);
  // "jour" for an item labelled all-day, else its start or due time, else "cloud".
  static QString timeText(const IntegrationPipelineItem& item, const QTimeZone& zone);
  // The item's source, "Google Calendar" when it names none.
  static QString sourceText(const IntegrationPipelineItem& item);

 signals:
  // A page came: the items changed.
  void itemsChanged();

 private:
  // A page as it came: the generation of its request.
  struct Page {
    qint64 generation = 0;
    QList<AgendaItem> items;
  };

  QDateTime startOf(const QDate& day) const;
  // Asks for a page; a whole-window page (`replaces`) supersedes the pages
  // asked for before it.
  QCoro::Task<> request(QDate from, qint64 days, bool replaces);
  void take(const QDate& from, Page page, bool replaces);

  Fetch fetch_;
  QList<IntegrationPipelineItem> pipeline_;
  QTimeZone zone_;
  QDate originDay_;
  qint64 daysBack_ = initialDays;
  qint64 daysAhead_ = initialDays;
  FocusBox focusBox_;
  QList<AgendaItem> items_;
  bool ready_ = false;
  CalendarTitleMode titleMode_ = CalendarTitleMode::epic;

  QMap<QDate, Page> pages_;  // by their first day
  qint64 generation_ = 0;
  qint64 reloadGeneration_ = 0;  // of the last whole-window read asked for
  bool awaitingWindow_ = false;
};

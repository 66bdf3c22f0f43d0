#include "calendar/agenda/agenda_list_model.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <algorithm>

#include "rules/calendar/all_day_span.h"
#include "rules/core/calendar_time.h"
#include "rules/core/capitalized_words.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_display_title.h"

void AgendaFocus::setDay(const QDate& day) {
  if (day_ == day) return;
  day_ = day;
  emit dayChanged();
}

QString AgendaListModel::DisplayItem::id() const {
  if (const AgendaItem* q = quest()) return QStringLiteral("quest:") + q->id;
  return QStringLiteral("pipeline:") + pipeline()->id;
}

QDateTime AgendaListModel::DisplayItem::date() const {
  if (const AgendaItem* q = quest()) return q->date;
  return pipeline()->start().value_or(QDateTime(QDate(9999, 12, 31), QTime(0, 0), QTimeZone::utc()));
}

AgendaListModel::AgendaListModel(Fetch fetch, QList<IntegrationPipelineItem> pipelineCalendarItems,
                                 const QDateTime& anchor, QTimeZone zone, QObject* parent)
    : QObject(parent),
      fetch_(std::move(fetch)),
      pipeline_(std::move(pipelineCalendarItems)),
      zone_(std::move(zone)),
      originDay_(CalendarTime::localDate(anchor, zone_)) {}

QDateTime AgendaListModel::startOf(const QDate& day) const { return CalendarTime::startOfDay(day, zone_); }

QDate AgendaListModel::windowStart() const {
  const QDate start = originDay_.addDays(-daysBack_);
  return start.isValid() ? start : originDay_;
}

QDate AgendaListModel::windowEnd() const {
  const QDate start = windowStart();
  const QDate end = start.addDays(daysBack_ + daysAhead_);
  return end.isValid() ? end : start;
}

QList<AgendaListModel::DayGroup> AgendaListModel::groups() const {
  const QDateTime start = startOf(windowStart());
  const QDateTime end = startOf(windowEnd());
  QList<DisplayItem> all;
  all.reserve(items_.size());
  for (const AgendaItem& item : items_) all.append({item});
  for (const IntegrationPipelineItem& item : pipeline_) {
    const auto date = item.start();
    if (date && start <= *date && *date < end) all.append({item});
  }
  QList<DayGroup> out;
  QHash<QDate, qsizetype> byDay;
  for (const DisplayItem& item : all) {
    const QDate day = CalendarTime::localDate(item.date(), zone_);
    const auto it = byDay.constFind(day);
    if (it == byDay.cend()) {
      byDay.insert(day, out.size());
      out.append({day, {item}});
    } else {
      out[*it].items.append(item);
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const DayGroup& a, const DayGroup& b) { return a.day < b.day; });
  return out;
}

QCoro::Task<> AgendaListModel::request(QDate from, qint64 days, bool replaces) {
  const qint64 generation = ++generation_;
  if (replaces) {
    reloadGeneration_ = generation;
    awaitingWindow_ = true;
  }
  QPointer<AgendaListModel> self(this);
  QCoro::Task<QList<AgendaItem>> fetching = fetch_(from, days);
  QList<AgendaItem> items = co_await fetching;
  if (!self || generation < reloadGeneration_) co_return;
  take(from, Page{generation, std::move(items)}, replaces);
}

void AgendaListModel::take(const QDate& from, Page page, bool replaces) {
  if (replaces) {
    pages_.removeIf([&](const auto& it) { return it.value().generation < page.generation; });
    awaitingWindow_ = false;
  }
  pages_.insert(from, std::move(page));
  // An event that runs over the boundary of two pages comes in both: it
  // stays in the one whose days hold its start.
  items_.clear();
  for (auto it = pages_.cbegin(); it != pages_.cend(); ++it) {
    const QDateTime start = startOf(it.key());
    for (const AgendaItem& item : it->items)
      if (it == pages_.cbegin() || item.date >= start) items_.append(item);
  }
  emit itemsChanged();
}

void AgendaListModel::setTitleMode(CalendarTitleMode mode) {
  if (mode == titleMode_) return;
  titleMode_ = mode;
  emit itemsChanged();
}

void AgendaListModel::reload() { request(windowStart(), daysBack_ + daysAhead_, true); }

void AgendaListModel::growAhead() {
  if (daysAhead_ >= growthLimit) return;
  QDate from = originDay_.addDays(daysAhead_);
  if (!from.isValid()) from = originDay_;
  daysAhead_ += growthDays;
  request(from, growthDays, false);
}

std::optional<QDate> AgendaListModel::growBack() {
  if (daysBack_ >= growthLimit) return std::nullopt;
  const qint64 span = daysBack_ + growthDays;
  QDate from = originDay_.addDays(-span);
  if (!from.isValid()) from = originDay_;
  const QList<DayGroup> before = groups();
  const std::optional<QDate> keep = before.isEmpty() ? std::nullopt : std::optional(before.first().day);
  daysBack_ = span;
  request(from, growthDays, false);
  return keep;
}

std::optional<QDate> AgendaListModel::topDay(const QList<HeaderOffset>& offsets) {
  QSet<QDate> seen;
  std::optional<HeaderOffset> reached;
  std::optional<HeaderOffset> below;
  for (const HeaderOffset& h : offsets) {
    if (seen.contains(h.day)) continue;
    seen.insert(h.day);
    if (h.offset <= topSlack) {
      if (!reached || h.offset > reached->offset) reached = h;
    } else if (!below || h.offset < below->offset) {
      below = h;
    }
  }
  if (reached) return reached->day;
  if (below) return below->day;
  return std::nullopt;
}

std::optional<QDate> AgendaListModel::scrollTarget(const QDateTime& date, const QList<DayGroup>& groups,
                                                   const QTimeZone& zone) {
  if (groups.isEmpty()) return std::nullopt;
  for (const DayGroup& g : groups)
    if (CalendarTime::startOfDay(g.day, zone) >= date) return g.day;
  return groups.last().day;
}

std::optional<QDate> AgendaListModel::reportTopDay(const QList<HeaderOffset>& offsets) {
  const auto day = topDay(offsets);
  if (!day || focusBox_.day == day) return std::nullopt;
  focusBox_.day = day;
  return day;
}

bool AgendaListModel::recenter(const QDateTime& anchor) {
  const QDate day = CalendarTime::localDate(anchor, zone_);
  if (focusBox_.day == day) return false;
  originDay_ = day;
  daysBack_ = initialDays;
  daysAhead_ = initialDays;
  focusBox_.day = day;
  ready_ = false;
  QDate start = day.addDays(-initialDays);
  if (!start.isValid()) start = day;
  request(start, 2 * initialDays, true);
  return true;
}

AgendaListModel::Layout AgendaListModel::layout(const QList<DayGroup>& groups, const QTimeZone& zone,
                                                CalendarTitleMode mode) {
  Layout out;
  double y = 0;
  for (const DayGroup& g : groups) {
    Section s;
    s.day = g.day;
    s.top = y;
    double inner = headerHeight;
    for (const DisplayItem& item : g.items) {
      const bool twoLines = item.pipeline() || secondLine(*item.quest(), zone, QLocale(), mode).has_value();
      const double h = twoLines ? twoLineRowHeight : rowHeight;
      s.rowTops.append(inner);
      s.rowHeights.append(h);
      inner += h;
    }
    s.height = inner;
    y += inner;
    out.sections.append(s);
  }
  out.contentHeight = y + bottomPadding;
  return out;
}

QList<qsizetype> AgendaListModel::visibleSections(const Layout& layout, double scroll,
                                                  double viewportHeight) {
  QList<qsizetype> out;
  if (viewportHeight <= 0) return out;
  const auto& sections = layout.sections;
  // The first section that ends below the top edge, found by halving.
  auto it = std::upper_bound(sections.begin(), sections.end(), scroll,
                             [](double s, const Section& section) { return s < section.bottom(); });
  for (; it != sections.end() && it->top < scroll + viewportHeight; ++it) out.append(it - sections.begin());
  return out;
}

double AgendaListModel::headerOffset(const Section& section, double scroll) {
  return std::min(std::max(section.top - scroll, 0.0), section.bottom() - scroll - headerHeight);
}

QList<AgendaListModel::HeaderOffset> AgendaListModel::headerOffsets(const Layout& layout, double scroll,
                                                                    double viewportHeight) {
  QList<HeaderOffset> out;
  for (qsizetype i : visibleSections(layout, scroll, viewportHeight)) {
    const Section& s = layout.sections.at(i);
    out.append({s.day, headerOffset(s, scroll)});
  }
  return out;
}

std::optional<AgendaListModel::Hit> AgendaListModel::hitAt(const Layout& layout, double scroll,
                                                           double viewportHeight, double y) {
  if (y < 0 || y >= viewportHeight) return std::nullopt;
  for (qsizetype i : visibleSections(layout, scroll, viewportHeight)) {
    const Section& s = layout.sections.at(i);
    const double header = headerOffset(s, scroll);
    if (y >= header && y < header + headerHeight) return Hit{i, std::nullopt};
  }
  const double contentY = y + scroll;
  for (qsizetype i : visibleSections(layout, scroll, viewportHeight)) {
    const Section& s = layout.sections.at(i);
    for (qsizetype r = 0; r < s.rowTops.size(); ++r) {
      const double top = s.top + s.rowTops.at(r);
      if (contentY >= top && contentY < top + s.rowHeights.at(r)) return Hit{i, r};
    }
  }
  return std::nullopt;
}

QRectF AgendaListModel::joinButtonRect(const QRectF& row) {
  const double w = 28;
  const double h = 21;
  return {row.right() - rowInset - w, row.center().y() - h / 2, w, h};
}

QString AgendaListModel::dayTitle(const QDate& day, const QDate& today, const QLocale& locale) {
  if (day == today) return Loc::string("agenda.day.today", "Aujourd'hui");
  if (day == today.addDays(1)) return Loc::string("agenda.day.tomorrow", "Demain");
  if (day == today.addDays(-1)) return Loc::string("agenda.day.yesterday", "Hier");
  // A heading begins with a capital; the day and month keep the locale's own
  // case (French writes them in lower case: "Jeudi 31 décembre").
  return Text::capitalizedFirst(locale.toString(day, QStringLiteral("dddd d MMMM")));
}

QString AgendaListModel::timeText(const AgendaItem& item, const QTimeZone& zone) {
  if (item.allDay) return Loc::string("agenda.time.allDay", "jour");
  return item.date.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
}

QString AgendaListModel::name(const AgendaItem& item, CalendarTitleMode mode) {
  return QuestDisplayTitles::leading(item.quest, mode);
}

std::optional<QString> AgendaListModel::secondLine(const AgendaItem& item, const QTimeZone& zone,
                                                   const QLocale& locale, CalendarTitleMode mode) {
  QStringList parts;
  if (mode == CalendarTitleMode::both && name(item, mode) != item.quest.name) parts.append(item.quest.name);
  if (item.allDay && item.end.isValid()) {
    const AllDaySpan span =
        AllDaySpan::of(Instant::fromDateTime(item.date), Instant::fromDateTime(item.end), zone);
    if (span.days() > 1) parts.append(span.label(QStringLiteral("d MMM"), locale));
  }
  if (item.location && !item.location->isEmpty()) parts.append(*item.location);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" \u00B7 "));
}

QString AgendaListModel::timeText(const IntegrationPipelineItem& item, const QTimeZone& zone) {
  // The label is the backend's own word, French whatever the app's language.
  if (item.labels.contains(QStringLiteral("Toute la journée")))
    return Loc::string("agenda.time.allDay", "jour");
  if (const auto when = item.start()) return when->toTimeZone(zone).toString(QStringLiteral("HH:mm"));
  return QStringLiteral("cloud");
}

QString AgendaListModel::sourceText(const IntegrationPipelineItem& item) {
  return item.sourceLabel.isEmpty() ? QStringLiteral("Google Calendar") : item.sourceLabel;
}

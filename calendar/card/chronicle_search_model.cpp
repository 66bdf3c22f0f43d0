#include "calendar/card/chronicle_search_model.h"

#include <QPointer>

#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/quest_display_title.h"

namespace ChronicleSearchText {

bool isQuery(const QString& text) { return Text::graphemeCount(Text::trimWhitespaceAndNewlines(text)) >= 2; }

QString countLabel(qint64 count) {
  return Format::format(Loc::plural("chronicle.count", count, "%lld quête trouvée", "%lld quêtes trouvées"),
                        {count});
}

QString noTraceLabel(const QString& query) {
  return Format::format(Loc::string("chronicle.noTrace", "Nulle trace de « %@ »"), {query});
}

QString dateLabel(const QDateTime& date, bool allDay, const QDateTime& now, const QTimeZone& zone,
                  const QLocale& locale) {
  const QDateTime local = date.toTimeZone(zone);
  const qint64 days = CalendarTime::localDate(now, zone).daysTo(local.date());
  // Midnight is no time of a whole day's: it would read "00:00".
  if (allDay) {
    if (days == 0) return Loc::string("chronicle.today.allDay", "aujourd'hui");
    if (days == 1) return Loc::string("chronicle.tomorrow.allDay", "demain");
    if (days == -1) return Loc::string("chronicle.yesterday.allDay", "hier");
    return locale.toString(local.date(), QStringLiteral("ddd d MMM yyyy"));
  }
  const QString time = local.toString(QStringLiteral("HH:mm"));
  if (days == 0) return Format::format(Loc::string("chronicle.today", "aujourd'hui %@"), {time});
  if (days == 1) return Format::format(Loc::string("chronicle.tomorrow", "demain %@"), {time});
  if (days == -1) return Format::format(Loc::string("chronicle.yesterday", "hier %@"), {time});
  return locale.toString(local, QStringLiteral("ddd d MMM yyyy · HH:mm"));
}

QString name(const QuestStore::ChronicleHit& hit, CalendarTitleMode mode) {
  return QuestDisplayTitles::leading(hit.quest, mode);
}

QString detail(const QuestStore::ChronicleHit& hit, CalendarTitleMode mode, const QDateTime& now,
               const QTimeZone& zone, const QLocale& locale) {
  const QString date = dateLabel(hit.date.toDateTime(), hit.allDay, now, zone, locale);
  if (mode != CalendarTitleMode::both || name(hit, mode) == hit.quest.name) return date;
  return date + QStringLiteral(" \u00B7 ") + hit.quest.name;
}

}  // namespace ChronicleSearchText

ChronicleSearchModel::ChronicleSearchModel(Scheduler& scheduler, Search search, QObject* parent)
    : QObject(parent), scheduler_(scheduler), search_(std::move(search)) {}

ChronicleSearchModel::Shown ChronicleSearchModel::shown() const {
  if (!ChronicleSearchText::isQuery(query_)) return Shown::sections;
  if (!hits_.isEmpty()) return Shown::hits;
  return searching_ ? Shown::searching : Shown::noTrace;
}

std::optional<ChronicleSearchModel::Hit> ChronicleSearchModel::first() const {
  if (hits_.isEmpty()) return std::nullopt;
  return hits_.first();
}

void ChronicleSearchModel::setTitleMode(CalendarTitleMode mode) {
  if (mode == titleMode_) return;
  titleMode_ = mode;
  emit changed();
}

void ChronicleSearchModel::setQuery(const QString& text) {
  const bool same = text == query_;
  query_ = text;
  if (same) return;
  ++generation_;
  scheduler_.cancel(pending_);
  pending_ = 0;
  if (!ChronicleSearchText::isQuery(text)) {
    hits_.clear();
    searching_ = false;
  } else {
    // The hits shown stay until the new ones arrive.
    searching_ = true;
    const quint64 generation = generation_;
    pending_ = scheduler_.after(kDebounce, this, [this, generation, text] {
      pending_ = 0;
      run(generation, text);
    });
  }
  emit changed();
}

void ChronicleSearchModel::clear() {
  setQuery(QString());
  hits_.clear();
  emit changed();
}

QCoro::Task<> ChronicleSearchModel::run(quint64 generation, QString text) {
  QPointer<ChronicleSearchModel> self(this);
  QCoro::Task<QList<Hit>> search = search_(text);
  const QList<Hit> hits = co_await search;
  if (!self || generation != generation_) co_return;
  hits_ = hits;
  searching_ = false;
  emit changed();
}

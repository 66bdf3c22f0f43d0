/*
 * Offers the things a campaign can be anchored to and cuts the chosen one into chapters.
 * anchorOptions gathers open work by project, calendar and task list, and each option carries the
 * ids or start times that autoChapters needs later. Calendars are cut by week, projects and lists
 * into packets of similar size, and a manual campaign gets a single chapter. What the chapter
 * limits leave out is reported as uncovered.
 */
#include "rules/kingdom/kingdom_campaign_creation.h"

#include <QMap>
#include <algorithm>

#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/kingdom/kingdom_campaign_observation.h"

namespace KingdomCampaignCreation {

namespace {

using Campaigns::Anchor;

AutoChapters packetChapters(const Anchor& anchor, qint64 n) {
  AutoChapters result;
  if (n <= 0) return result;
  // Rounded up so that the packets fit in the allowed number of chapters. If that maximum were 4,
  // 10 items would give (10 + 3) / 4 = 3 and chapters of 3, 3, 3 and 1, provided the minimum
  // packet size is no larger than 3.
  const qint64 size = std::max<qint64>((n + kMaxAutoChapters - 1) / kMaxAutoChapters, kMinPacketSize);
  qint64 remaining = n;
  while (result.chapters.size() < kMaxAutoChapters && remaining > 0) {
    const qint64 take = std::min({size, remaining, qint64(kMaxChapterTarget)});
    const qint64 position = result.chapters.size();
    result.chapters.append({QString::number(position),
                            Format::format(Loc::text("Chapitre %lld"), {position + 1}), anchor, take, false});
    remaining -= take;
  }
  // Above zero only when the cap on a chapter's target is smaller than the packet size and the
  // chapters run out first.
  result.uncovered = remaining;
  return result;
}

AutoChapters calendarChapters(const Anchor& anchor, const AnchorOption& option, const QDateTime& now,
                              const QTimeZone& zone) {
  // Kept sorted by week: the loop below stops at the chapter limit, so it must meet the nearest
  // weeks first.
  QMap<qint64, qint64> countByWeek;
  qint64 total = 0;
  for (auto it = option.eventStartByID.cbegin(); it != option.eventStartByID.cend(); ++it) {
    // Past events are left out of the total too, so they never count as uncovered.
    if (it.value() < now) continue;
    ++total;
    const qint64 days = CalendarTime::daysBetween(now, it.value(), zone);
    // Weeks are counted from now, not from a weekday: an event 6 days away falls in week 0, one 10
    // days away in week 1.
    ++countByWeek[std::max<qint64>(days / 7, 0)];
  }
  AutoChapters result;
  qint64 covered = 0;
  for (auto it = countByWeek.cbegin(); it != countByWeek.cend(); ++it) {
    if (result.chapters.size() == kMaxAutoChapters) break;
    const qint64 target = std::min<qint64>(it.value(), kMaxChapterTarget);
    covered += target;
    // The id holds the week's offset and the title the chapter's rank. Events only in weeks 0 and
    // 3 give ids 0 and 3, titled with the numbers 1 and 2.
    result.chapters.append({QString::number(it.key()),
                            Format::format(Loc::text("Semaine %lld"), {qint64(result.chapters.size()) + 1}),
                            anchor, target, false});
  }
  // Counts both the events above a chapter's cap and those in weeks past the chapter limit.
  result.uncovered = std::max<qint64>(total - covered, 0);
  return result;
}

}  // namespace

QString listName(const QString& sourceRel) {
  const QStringList pieces = sourceRel.split(u'/', Qt::SkipEmptyParts);
  // "notes/Courses.md" gives "Courses"; a path made only of slashes has no pieces and is used
  // whole.
  QString name = pieces.isEmpty() ? sourceRel : pieces.last();
  if (name.endsWith(QLatin1String(".md"), Qt::CaseInsensitive)) name.chop(3);
  return name;
}

QList<AnchorOption> anchorOptions(const QList<LinearIssue>& linearIssues, const QList<CalendarRef>& calendars,
                                  const QHash<QString, QList<UpcomingEvent>>& calendarUpcomingEvents,
                                  const QList<VaultTaskRef>& vaultTasks) {
  QList<AnchorOption> options;

  // Projects in order of first appearance, whatever the state of that issue.
  QStringList projects;
  // A QHash has no useful order, so the separate list of names remembers which project came first.
  QHash<QString, QStringList> openByProject;
  for (const LinearIssue& issue : linearIssues) {
    const QString name = issue.projectName.value_or(QString());
    if (name.isEmpty()) continue;
    if (!openByProject.contains(name)) {
      projects.append(name);
      openByProject.insert(name, {});
    }
    // A project whose issues are all done keeps an empty list here and is skipped below.
    if (!KingdomCampaignObservation::isDoneState(issue.stateType)) openByProject[name].append(issue.id);
  }
  QList<AnchorOption> projectOptions;
  for (const QString& name : projects) {
    const QStringList& open = openByProject[name];
    if (open.isEmpty()) continue;
    projectOptions.append(
        {QStringLiteral("linearProject:") + name, Anchor::linearProject(name), name, open.size(), open, {}});
  }
  // Most open issues first; the stable sort leaves equal counts in order of first appearance.
  std::stable_sort(projectOptions.begin(), projectOptions.end(),
                   [](const AnchorOption& a, const AnchorOption& b) { return a.openCount > b.openCount; });
  options += projectOptions;

  for (const CalendarRef& calendar : calendars) {
    // A copy, so sorting leaves the caller's events alone; a calendar without an entry gives an
    // empty list and no option.
    QList<UpcomingEvent> events = calendarUpcomingEvents.value(calendar.id);
    if (events.isEmpty()) continue;
    std::stable_sort(events.begin(), events.end(),
                     [](const UpcomingEvent& a, const UpcomingEvent& b) { return a.start < b.start; });
    AnchorOption option{QStringLiteral("calendar:") + calendar.id,
                        Anchor::calendar(calendar.id),
                        calendar.title,
                        events.size(),
                        {},
                        {}};
    for (const UpcomingEvent& event : events) {
      option.openItemIDs.append(event.id);
      // The events are sorted by start, so a repeated id keeps its earliest start.
      if (!option.eventStartByID.contains(event.id)) option.eventStartByID.insert(event.id, event.start);
    }
    options.append(option);
  }

  QStringList lists;
  QHash<QString, QStringList> tasksByList;
  for (const VaultTaskRef& task : vaultTasks) {
    if (task.sourceRel.isEmpty()) continue;
    // Must run before the next line, whose operator[] creates the entry.
    if (!tasksByList.contains(task.sourceRel)) lists.append(task.sourceRel);
    tasksByList[task.sourceRel].append(task.id);
  }
  for (const QString& path : lists) {
    const QStringList& ids = tasksByList[path];
    options.append(
        {QStringLiteral("vaultList:") + path, Anchor::vaultList(path), listName(path), ids.size(), ids, {}});
  }

  // Added unconditionally, so there is at least one option even with no open work.
  options.append({QStringLiteral("manual"), Anchor::manual(), Loc::text("Campagne manuelle"), 0, {}, {}});
  return options;
}

AutoChapters autoChapters(const AnchorOption& option, const QDateTime& now, const QTimeZone& zone) {
  switch (option.anchor.type()) {
    case Anchor::Type::calendar:
      return calendarChapters(option.anchor, option, now, zone);
    case Anchor::Type::manual:
      // A manual option has no items to divide, so its one chapter is fixed with a target of 1.
      return {{{QStringLiteral("0"), Loc::text("Étape 1"), option.anchor, 1, true}}, 0};
    default:
      return packetChapters(option.anchor, option.openItemIDs.size());
  }
}

}  // namespace KingdomCampaignCreation

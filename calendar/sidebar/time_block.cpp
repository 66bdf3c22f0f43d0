/*
 * Turns a task into the notes and fields of a new calendar event. Each notes function gathers a
 * list of blocks, the metadata block first, and joins them with blank lines; an optional part with
 * nothing to show is kept off the list, since an empty entry would leave a double gap. The event
 * functions pass the quest name, start, notes and link to blockEvent, which sets the fields common
 * to the three kinds of task.
 */
#include "calendar/sidebar/time_block.h"

#include <QStringList>

#include "calendar/screen/week_calendar_state.h"
#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/core/capitalized_words.h"
#include "rules/core/text.h"
#include "rules/quest/quest_display_title.h"

namespace TimeBlock {
namespace {

const QString kBlankLine = QStringLiteral("\n\n");

// The lines shared by both kinds of task, each when its field is there (an
// empty text counts as there).
QStringList detailLines(const std::optional<QString>& project, const std::optional<QString>& section,
                        const std::optional<QString>& assignee, qint64 priority,
                        const std::optional<qint64>& duration) {
  QStringList lines;
  if (project) lines << QStringLiteral("Projet: ") + *project;
  if (section) lines << QStringLiteral("Section: ") + *section;
  if (assignee) lines << QStringLiteral("Assigne: ") + *assignee;
  // Priority 1 and below give no line; 2 gives "Priorite: P2".
  if (priority >= 2) lines << QStringLiteral("Priorite: P") + QString::number(priority);
  if (duration) lines << QStringLiteral("Duree: ") + QString::number(*duration) + QStringLiteral(" min");
  return lines;
}

void appendDetails(QStringList& blocks, const QStringList& lines) {
  // An empty list would join to an empty string, which as a block would put two separators in a
  // row.
  if (!lines.isEmpty()) blocks << lines.join(QLatin1Char('\n'));
}

void appendTrimmed(QStringList& blocks, const std::optional<QString>& text) {
  // A missing text and one made only of spaces or newlines both come out empty here and add no
  // block.
  const QString trimmed = Text::trimWhitespaceAndNewlines(text.value_or(QString()));
  if (!trimmed.isEmpty()) blocks << trimmed;
}

ParsedEvent blockEvent(QString title, QDateTime start, qint64 durationMin, QString notes,
                       std::optional<QString> link) {
  // Fields not set below, such as the calendar hint and the location, keep ParsedEvent's defaults.
  ParsedEvent event;
  event.title = std::move(title);
  event.start = std::move(start);
  event.durationMin = durationMin;
  event.notes = std::move(notes);
  event.isAllDay = false;
  event.meetingURL = std::move(link);
  event.reminderMinutes = 10;
  return event;
}

}  // namespace

// QUuid writes its hex digits in lower case and in braces by default, hence both the format and
// toUpper().
QString blockID(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

// The metadata block, the "Lien: " line and the event's meetingURL all take their link from here,
// so they agree.
QString todoistLink(const TodoistTask& task) {
  return (task.url ? *task.url : TodoistTask::webURL(task.id)).toString();
}

QString todoistNotes(const TodoistTask& task, const QString& blockID) {
  const QString link = todoistLink(task);
  QStringList blocks = {KelvaraEventMetadata::todoistTimeBlock(blockID, task.id, task.title, link, true),
                        QStringLiteral("Todoist: ") + task.title, QStringLiteral("Lien: ") + link};
  appendDetails(blocks, detailLines(task.projectName, task.sectionName, task.assigneeName, task.priority,
                                    task.duration));
  appendTrimmed(blocks, task.description);
  return blocks.join(kBlankLine);
}

QString integrationNotes(const IntegrationPipelineItem& item) {
  QStringList blocks = {
      KelvaraEventMetadata::externalTimeBlock(item.provider, item.providerItemId, item.title, item.url, true),
      Text::capitalizedWords(item.provider) + QStringLiteral(": ") + item.title};
  if (item.url) blocks << QStringLiteral("Lien: ") + *item.url;
  QStringList details =
      detailLines(item.projectName, item.sectionName, item.assigneeName, item.priority, item.durationMin);
  // Added before appendDetails() runs, so labels and source share one block with the project,
  // priority and duration lines above them.
  if (!item.labels.isEmpty()) details << QStringLiteral("Labels: ") + item.labels.join(QStringLiteral(", "));
  if (!item.sourceLabel.isEmpty()) details << QStringLiteral("Source: ") + item.sourceLabel;
  appendDetails(blocks, details);
  appendTrimmed(blocks, item.notes);
  return blocks.join(kBlankLine);
}

QString linearNotes(const LinearIssue& issue, const QString& blockID) {
  // Stays an empty optional without a URL, so that the metadata block is told there is none and no
  // "Lien: " line appears.
  const std::optional<QString> link =
      issue.url ? std::optional<QString>(issue.url->toString()) : std::nullopt;
  QStringList blocks = {
      KelvaraEventMetadata::linearTimeBlock(blockID, issue.id, issue.identifier, link,
                                            issue.identifier + QLatin1Char(' ') + issue.title, true),
      QStringLiteral("Linear: ") + issue.identifier, QStringLiteral("Titre source: ") + issue.title};
  if (link) blocks << QStringLiteral("Lien: ") + *link;
  QStringList details;
  if (issue.teamName) details << QStringLiteral("Equipe: ") + *issue.teamName;
  if (issue.stateName) details << QStringLiteral("Statut: ") + *issue.stateName;
  if (issue.assigneeName) details << QStringLiteral("Assigne: ") + *issue.assigneeName;
  if (issue.projectName) details << QStringLiteral("Projet: ") + *issue.projectName;
  if (issue.priority >= 1) details << QStringLiteral("Priorite: P") + QString::number(issue.priority);
  appendDetails(blocks, details);
  appendTrimmed(blocks, issue.description);
  if (!issue.comments.isEmpty()) {
    QStringList comments;
    // first() must not be asked for more than the list holds, hence the min: five comments give
    // three, two give two. They are taken in list order, and one without an author is signed
    // "Linear".
    for (const LinearIssueComment& comment :
         issue.comments.first(std::min<qsizetype>(3, issue.comments.size())))
      comments << comment.authorName.value_or(QStringLiteral("Linear")) + QStringLiteral(": ") + comment.body;
    blocks << QStringLiteral("Commentaires recents:\n") + comments.join(kBlankLine);
  }
  if (const QList<QUrl> images = issue.imageURLs(); !images.isEmpty()) {
    QStringList lines;
    for (const QUrl& url : images) lines << url.toString();
    blocks << QStringLiteral("Screenshots:\n") + lines.join(QLatin1Char('\n'));
  }
  return blocks.join(kBlankLine);
}

ParsedEvent todoist(const TodoistTask& task, qint64 durationMin, const QDateTime& now, const QTimeZone& zone,
                    RPGMode mode, const QString& blockID) {
  const QDateTime start = QuestEditView::defaultStart(now, zone);
  const QuestDisplayTitle title =
      QuestDisplayTitles::make(QStringLiteral("todoist:") + task.id, task.title, Instant::fromDateTime(start),
                               durationMin, std::nullopt, mode, zone);
  // The event is titled with the quest name only; the task's own title lives on in the notes.
  return blockEvent(title.questName, start, durationMin, todoistNotes(task, blockID), todoistLink(task));
}

ParsedEvent integration(const IntegrationPipelineItem& item, qint64 durationMin, const QDateTime& now,
                        const QTimeZone& zone, RPGMode mode) {
  const QDateTime start = QuestEditView::defaultStart(now, zone);
  const QuestDisplayTitle title = item.questDisplayTitle(start, durationMin, mode, now, zone);
  return blockEvent(title.questName, start, durationMin, integrationNotes(item), item.url);
}

ParsedEvent linear(const LinearIssue& issue, const QDateTime& start, qint64 durationMin,
                   const QTimeZone& zone, RPGMode mode, const QString& blockID) {
  // The start is used as given, without defaultStart(). The title text, such as "ABC-12 Réparer la
  // synchro", is the same one linearNotes() puts in the metadata block, so change both together.
  const QuestDisplayTitle title = QuestDisplayTitles::make(
      QStringLiteral("linear:") + issue.id, issue.identifier + QLatin1Char(' ') + issue.title,
      Instant::fromDateTime(start), durationMin, std::nullopt, mode, zone);
  return blockEvent(title.questName, start, durationMin, linearNotes(issue, blockID),
                    issue.url ? std::optional<QString>(issue.url->toString()) : std::nullopt);
}

}  // namespace TimeBlock

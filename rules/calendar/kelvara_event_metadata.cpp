/*
 * Writes and reads the metadata block in an event's notes. The writers join escaped "key=value"
 * lines between two markers; the readers all go through metadataFields, which finds the first
 * block and turns it into a table, and then pick the keys they need. The "kind" line ties a writer
 * to its reader, while displayTitle ignores it. removingMetadataBlocks gives the notes with the
 * blocks taken out.
 */
#include "rules/calendar/kelvara_event_metadata.h"

#include <QRegularExpression>
#include <QStringList>

#include "rules/core/text.h"

namespace KelvaraEventMetadata {
namespace {

const QLatin1Char kLineFeed('\n');
const QLatin1Char kBackslash('\\');

// Backslashes first, so that an escaped line feed cannot be mistaken for a
// backslash the caller wrote before an "n".
QString escape(const QString& value) {
  // A raw line feed would end the field early, since the reader splits the block at line feeds. A
  // line feed becomes a backslash and "n"; in the other order that new backslash would be doubled,
  // and reading back would give a backslash and "n" instead of the line feed.
  QString out = value;
  out.replace(kBackslash, QStringLiteral("\\\\"));
  out.replace(kLineFeed, QStringLiteral("\\n"));
  return out;
}

// Walks characters (grapheme clusters), so a backslash that carries a
// combining mark is text, not an escape.
QString unescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  bool escaping = false;
  for (const QString& character : Text::graphemes(value)) {
    if (!escaping) {
      if (character == kBackslash) {
        escaping = true;
      } else {
        out += character;
      }
    } else {
      // After a backslash only "n" is special; any other character stands for itself, so a doubled
      // backslash gives one and a backslash before "q" gives just "q".
      out += character == QLatin1String("n") ? QString(kLineFeed) : character;
      escaping = false;
    }
  }
  // A backslash at the very end has nothing to escape and is kept as text.
  if (escaping) out += kBackslash;
  return out;
}

bool isPresent(const std::optional<QString>& value) { return value && !value->isEmpty(); }

// Only the value is escaped, so the key must hold neither "=" nor a line feed.
QString field(const char* key, const QString& value) {
  return QString::fromLatin1(key) + QLatin1Char('=') + escape(value);
}

// A complete line; its key and value must stay in step with the texts that displayTitle looks for.
const QString kQuestNameRole = QStringLiteral("event_title_role=quest_name");

std::optional<QHash<QString, QString>> metadataFields(const std::optional<QString>& notes) {
  if (!notes) return std::nullopt;
  const qsizetype begin = notes->indexOf(beginMarker());
  if (begin < 0) return std::nullopt;
  // Searching from the begin marker skips an end marker that stands earlier in the notes.
  const qsizetype end = notes->indexOf(endMarker(), begin);
  if (end < 0) return std::nullopt;
  // For "<!-- KELVARA-METADATA-END -->" the end marker is found 5 characters after the begin
  // marker's start, but the content would start at 21, so the block has no fields.
  const qsizetype contentStart = begin + beginMarker().size();
  // A begin marker that overlaps its end marker leaves nothing in between.
  const QString content = end > contentStart ? notes->mid(contentStart, end - contentStart) : QString();
  QHash<QString, QString> fields;
  for (const QString& piece : content.split(kLineFeed, Qt::SkipEmptyParts)) {
    const QString line = Text::trimWhitespaceAndNewlines(piece);
    // Only the first "=" separates, so "url=x?a=b" gives the key "url" and the value "x?a=b". A
    // line without one is skipped.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    // Unescaping after the split keeps a restored line feed inside its value. With a repeated key
    // the last line wins, because insert replaces.
    fields.insert(line.left(equals), unescape(line.mid(equals + 1)));
  }
  return fields;
}

}  // namespace

QString beginMarker() { return QStringLiteral("<!-- KELVARA-METADATA"); }

QString endMarker() { return QStringLiteral("KELVARA-METADATA-END -->"); }

QString linearTimeBlock(const QString& blockID, const QString& issueID, const QString& identifier,
                        const std::optional<QString>& url, const std::optional<QString>& title,
                        bool eventTitleIsQuestName) {
  QStringList lines = {beginMarker(), QStringLiteral("kind=linear_time_block"), field("block_id", blockID),
                       field("linear_issue_id", issueID), field("linear_identifier", identifier)};
  // An absent or empty title writes no line, so displayTitle does not stop at an empty
  // "source_title".
  if (isPresent(title)) lines << field("source_title", *title);
  if (eventTitleIsQuestName) lines << kQuestNameRole;
  if (isPresent(url)) lines << field("linear_url", *url);
  lines << endMarker();
  return lines.join(kLineFeed);
}

QString todoistTimeBlock(const QString& blockID, const QString& taskID, const QString& title,
                         const std::optional<QString>& url, bool eventTitleIsQuestName) {
  QStringList lines = {beginMarker(),
                       QStringLiteral("kind=todoist_time_block"),
                       field("block_id", blockID),
                       field("todoist_task_id", taskID),
                       field("todoist_title", title),
                       field("source_title", title)};
  if (eventTitleIsQuestName) lines << kQuestNameRole;
  if (isPresent(url)) lines << field("todoist_url", *url);
  lines << endMarker();
  return lines.join(kLineFeed);
}

QString externalTimeBlock(const QString& provider, const QString& itemID, const QString& title,
                          const std::optional<QString>& url, bool eventTitleIsQuestName) {
  // linkedItem finds nothing in a block of this kind, since neither of its two readers accepts it;
  // displayTitle can still read the title.
  QStringList lines = {beginMarker(), QStringLiteral("kind=external_time_block"), field("provider", provider),
                       field("item_id", itemID), field("source_title", title)};
  if (eventTitleIsQuestName) lines << kQuestNameRole;
  if (isPresent(url)) lines << field("url", *url);
  lines << endMarker();
  return lines.join(kLineFeed);
}

std::optional<LinearTimeBlockMetadata> linearTimeBlock(const std::optional<QString>& notes) {
  const auto fields = metadataFields(notes);
  // value() gives an empty text for a missing key, so a block without "kind" is refused as well.
  if (!fields || fields->value(QStringLiteral("kind")) != QLatin1String("linear_time_block"))
    return std::nullopt;
  const auto blockID = fields->constFind(QStringLiteral("block_id"));
  const auto issueID = fields->constFind(QStringLiteral("linear_issue_id"));
  const auto identifier = fields->constFind(QStringLiteral("linear_identifier"));
  // The three keys must be present, but their values may be empty; only the address is optional.
  // The iterators point into `fields`, which must stay unchanged until the result is built.
  if (blockID == fields->cend() || issueID == fields->cend() || identifier == fields->cend())
    return std::nullopt;
  const auto url = fields->constFind(QStringLiteral("linear_url"));
  return LinearTimeBlockMetadata{*blockID, *issueID, *identifier,
                                 url == fields->cend() ? std::nullopt : std::optional<QString>(*url)};
}

std::optional<TodoistTimeBlockMetadata> todoistTimeBlock(const std::optional<QString>& notes) {
  const auto fields = metadataFields(notes);
  if (!fields || fields->value(QStringLiteral("kind")) != QLatin1String("todoist_time_block"))
    return std::nullopt;
  const auto blockID = fields->constFind(QStringLiteral("block_id"));
  const auto taskID = fields->constFind(QStringLiteral("todoist_task_id"));
  const auto title = fields->constFind(QStringLiteral("todoist_title"));
  if (blockID == fields->cend() || taskID == fields->cend() || title == fields->cend()) return std::nullopt;
  const auto url = fields->constFind(QStringLiteral("todoist_url"));
  return TodoistTimeBlockMetadata{*blockID, *taskID, *title,
                                  url == fields->cend() ? std::nullopt : std::optional<QString>(*url)};
}

std::optional<CalendarDisplayTitleMetadata> displayTitle(const std::optional<QString>& notes) {
  const auto fields = metadataFields(notes);
  if (!fields) return std::nullopt;
  // The first key present decides, even when its value is empty.
  for (const char* key : {"source_title", "todoist_title", "linear_title"}) {
    const auto title = fields->constFind(QString::fromLatin1(key));
    if (title == fields->cend()) continue;
    if (title->isEmpty()) return std::nullopt;
    const auto role = fields->constFind(QStringLiteral("event_title_role"));
    return CalendarDisplayTitleMetadata{*title,
                                        role != fields->cend() && *role == QLatin1String("quest_name")};
  }
  return std::nullopt;
}

std::optional<CalendarLinkedItem> linkedItem(const std::optional<QString>& notes) {
  // Both readers look at the same first block, whose "kind" can match only one of them, so a later
  // block is not tried when the first fits neither.
  if (auto linear = linearTimeBlock(notes)) return CalendarLinkedItem{*linear};
  if (auto todoist = todoistTimeBlock(notes)) return CalendarLinkedItem{*todoist};
  return std::nullopt;
}

QString removingMetadataBlocks(const QString& notes) {
  QString text = notes;
  // Each round removes at least a begin marker, so the loop ends. A begin marker with no end
  // marker after it stops the loop and stays in the text.
  for (;;) {
    const qsizetype begin = text.indexOf(beginMarker());
    if (begin < 0) break;
    const qsizetype end = text.indexOf(endMarker(), begin);
    if (end < 0) break;
    text.remove(begin, end + endMarker().size() - begin);
  }
  // Removing a block joins the line feeds on both sides of it: two before and two after make four,
  // which shrink to two, leaving one blank line.
  static const QRegularExpression blankRuns(QStringLiteral("\n{3,}"));
  text.replace(blankRuns, QStringLiteral("\n\n"));
  return Text::trimWhitespaceAndNewlines(text);
}

}  // namespace KelvaraEventMetadata

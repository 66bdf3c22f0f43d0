/*
 * Turns an event's links and free text into what a card or an edit form shows: pictures, a page to
 * preview, a starting link, stored notes, reminder words. For a preview the notes pass through
 * NotesSanitizer, then notesWithoutImageReferences, then httpURLs, and previewURLOfShownNotes
 * takes the first candidate that its filters let through. Image questions go to ImageReferences
 * and meeting questions to MeetingDetector. The functions keep no state between calls beyond their
 * constant patterns.
 */
#include "rules/calendar/quest_detail_links.h"

#include <QRegularExpression>
#include <QSet>

#include "rules/calendar/image_references.h"
#include "rules/calendar/meeting_detector.h"
#include "rules/calendar/notes_sanitizer.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace QuestDetailLinks {
namespace {

constexpr QRegularExpression::PatternOptions kCaseless =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// The dot is part of the suffix, so "eu.linear.app" matches "linear.app" and "notlinear.app" does
// not. The comparison minds case: pass a lowered host.
bool isHostOrSubdomain(const QString& host, QLatin1StringView of) {
  return host == of || host.endsWith(QLatin1Char('.') + of);
}

QString loweredHost(const QUrl& url) { return Text::lowercased(url.host()); }

bool isNewlineUnit(QChar c) { return Text::isNewline(c.unicode()); }

// Notes split at every line-end character: CR LF gives an empty line between.
QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isNewlineUnit(text.at(i))) continue;
    lines.append(text.mid(start, i - start));
    start = i + 1;
  }
  // The rest after the last line end is a line too, even when empty, so joining the result gives
  // back as many lines as the text had.
  lines.append(text.mid(start));
  return lines;
}

// Takes the whole line as one address; a line that gives no candidate is not an image.
bool isImageCandidate(const QString& text) {
  const std::optional<QUrl> url = normalizedURLCandidate(text);
  return url && isLikelyCalendarImage(*url);
}

bool isHttpScheme(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Characters a link never ends with in running text.
bool isTrailingMark(QChar c) { return QStringLiteral(".,;:!?").contains(c); }

}  // namespace

std::optional<QUrl> normalizedURLCandidate(const QString& text) {
  return ImageReferences::normalizedCandidate(text);
}

bool isLikelyCalendarImage(const QUrl& url) { return ImageReferences::isLikelyImage(url); }

QString notesWithoutImageReferences(const QString& notes) {
  // Anchored at both ends and matched on the trimmed line: an indented picture goes, while a line
  // with words before the picture stays.
  static const QRegularExpression markdownImageLine(QStringLiteral(R"(^!\[[^\]]*\]\(.+\)$)"), kCaseless);
  static const QRegularExpression blankRuns(QStringLiteral("\n{3,}"));
  QStringList kept;
  bool inScreenshots = false;
  for (const QString& line : splitLines(notes)) {
    const QString t = Text::trimWhitespaceAndNewlines(line);
    // The header is looked for before the section state, so a second header inside a section is
    // dropped as well and keeps the section open.
    if (t.compare(QLatin1String("Screenshots:"), Qt::CaseInsensitive) == 0) {
      inScreenshots = true;
      continue;
    }
    if (inScreenshots) {
      // The closing blank line is dropped with the section; otherwise the text before and after
      // would end up separated by an extra empty line.
      if (t.isEmpty()) {
        inScreenshots = false;
        continue;
      }
      if (isImageCandidate(t)) continue;
      // Ordinary text closes the section without being consumed: it falls through to the checks
      // below and is kept if it is no picture.
      inScreenshots = false;
    }
    if (!t.isEmpty() && markdownImageLine.match(t).hasMatch()) continue;
    if (isImageCandidate(t)) continue;
    // The untrimmed line is kept, so indentation inside the notes survives.
    kept.append(line);
  }
  QString joined = kept.join(QLatin1Char('\n'));
  // Removing lines can bring blank ones together: "Un", three empty lines, "Deux" joins with four
  // line ends, which become two.
  joined.replace(blankRuns, QStringLiteral("\n\n"));
  return Text::trimWhitespaceAndNewlines(joined);
}

QList<QUrl> extractImageURLs(const std::optional<QString>& notes) {
  if (!notes) return {};
  QList<QUrl> out;
  // The set answers whether an address was seen; the list keeps the order of first appearance.
  QSet<QUrl> seen;
  for (const QUrl& url : ImageReferences::extract(*notes))
    if (!seen.contains(url)) {
      seen.insert(url);
      out.append(url);
    }
  return out;
}

QList<QUrl> httpURLs(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return {};
  // A "www." host stands on its own: not inside a word, an address or
  // another scheme's link ("ftp://www...", "x@www...").
  static const QRegularExpression links(
      QStringLiteral(R"re(https?://[^\s<>"'“”‘’«»]+|(?<![\w.@/:\-])[wW]{3}\.[^\s<>"'“”‘’«»]+)re"),
      QRegularExpression::UseUnicodePropertiesOption);
  QList<QUrl> out;
  for (auto it = links.globalMatch(*text); it.hasNext();) {
    QString link = it.next().captured(0);
    // Counted once on the whole match. The loop removes only marks and ")", so the count of "("
    // stays right and only the other needs updating.
    qsizetype open = link.count(QLatin1Char('('));
    qsizetype close = link.count(QLatin1Char(')'));
    while (!link.isEmpty()) {
      const QChar last = link.back();
      if (isTrailingMark(last)) {
        link.chop(1);
      } else if (last == QLatin1Char(')') && close > open) {
        link.chop(1);
        --close;
      } else {
        break;
      }
    }
    if (!link.startsWith(QLatin1String("http"))) link.prepend(QStringLiteral("http://"));
    const QUrl url(link, QUrl::StrictMode);
    // Trimming may have left a scheme with nothing behind it, hence the host check.
    if (url.isValid() && isHttpScheme(url) && !url.host().isEmpty()) out.append(url);
  }
  return out;
}

bool isBoilerplateLink(const QUrl& url) {
  const QString host = loweredHost(url);
  return isHostOrSubdomain(host, QLatin1StringView(kGoogleHelpHost)) ||
         host == QLatin1String(kMicrosoftHelpHost) || host == QLatin1String(kMicrosoftShortLinkHost);
}

std::optional<QUrl> previewURL(const std::optional<QUrl>& eventURL, const std::optional<QString>& urlText,
                               const std::optional<QString>& notes) {
  // Cleaning comes first, so that the picture rules see the lines as the card shows them.
  // Screenshots in the notes are gone before any link is looked for.
  return previewURLOfShownNotes(eventURL, urlText,
                                notesWithoutImageReferences(NotesSanitizer::sanitizedForDisplay(notes)));
}

std::optional<QUrl> previewURLOfShownNotes(const std::optional<QUrl>& eventURL,
                                           const std::optional<QString>& urlText, const QString& shownNotes) {
  // The order of appending is the order of preference. Nothing is filtered yet beyond the parse of
  // the URL text: a mailto address may enter here and is passed over in the loop.
  QList<QUrl> candidates;
  if (eventURL) candidates.append(*eventURL);
  if (urlText) {
    // A link field may carry blanks around its address.
    const QUrl parsed(Text::trimWhitespaceAndNewlines(*urlText), QUrl::StrictMode);
    if (parsed.isValid() && !parsed.isEmpty()) candidates.append(parsed);
  }
  candidates.append(httpURLs(shownNotes));
  for (const QUrl& url : candidates) {
    if (!isHttpScheme(url)) continue;
    // A meeting link is skipped rather than ending the search, so a document in the notes can
    // still be previewed behind a meeting URL.
    if (MeetingDetector::detect(QList<std::optional<QString>>{url.toString(QUrl::FullyEncoded)})) continue;
    if (isBoilerplateLink(url)) continue;
    return url;
  }
  return std::nullopt;
}

std::optional<QUrl> linearURL(const std::optional<QUrl>& eventURL) {
  if (!eventURL || !isHostOrSubdomain(loweredHost(*eventURL), QLatin1StringView(kLinearHost)))
    return std::nullopt;
  return eventURL;
}

QString seededContentLink(const std::optional<QString>& link, const std::optional<QString>& meetingURL) {
  // The normalized form serves only as a test; the text itself is returned unchanged.
  if (!link || !normalizedURLCandidate(*link)) return QString();
  if (MeetingDetector::detect(QList<std::optional<QString>>{*link})) return QString();
  // An exact comparison of the texts, which also catches a meeting URL the detector does not
  // recognise.
  if (meetingURL && *meetingURL == *link) return QString();
  return *link;
}

std::optional<QString> notes(const std::optional<QString>& base, const QString& appendingContentLink,
                             bool alsoUsingEventURL) {
  const QString b = Text::trimWhitespaceAndNewlines(base.value_or(QString()));
  if (!alsoUsingEventURL) {
    if (const std::optional<QUrl> url = normalizedURLCandidate(appendingContentLink)) {
      // The normalized, encoded address is both searched for and written, not the text as typed.
      const QString address = url->toString(QUrl::FullyEncoded);
      if (b.contains(address, Qt::CaseInsensitive)) return b;
      const QString line = Format::format(Loc::string("questCard.contentLink", "Lien : %@"), {address});
      return b.isEmpty() ? line : b + QStringLiteral("\n\n") + line;
    }
  }
  if (b.isEmpty()) return std::nullopt;
  return b;
}

// The exact values come first because 10080, 1440 and 0 are also multiples of 60 and would read as
// 168 h, 24 h and 0 h. Other whole days stay in hours: 2880 gives 48 h.
QString reminderText(qint64 minutes) {
  if (minutes == 10080) return Loc::string("questCard.reminder.week", "Rappel 1 semaine avant");
  if (minutes == 1440) return Loc::string("questCard.reminder.day", "Rappel 1 jour avant");
  if (minutes == 0) return Loc::string("questCard.reminder.onTime", "Rappel à l'heure");
  if (minutes % 60 == 0)
    return Format::format(Loc::string("questCard.reminder.hours", "Rappel %d h avant"), {minutes / 60});
  return Format::format(Loc::string("questCard.reminder.minutes", "Rappel %d min avant"), {minutes});
}

}  // namespace QuestDetailLinks

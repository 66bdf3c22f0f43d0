#pragma once
// What the quest card finds in an event's free texts: the web page worth a
// preview, the Linear issue behind the event, the screenshots pasted into the
// notes (and the notes without them), the content link the edit form starts
// with, and the words of a reminder.
//
// Notes are read as plain text. Every address found here leaves the app only
// through the URL opener or the public-web fetcher, which check it again.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace QuestDetailLinks {

// The hosts the rules know; a "subdomain" match takes the host itself and
// anything ending in "." and the host.
inline constexpr char kGoogleHelpHost[] = "support.google.com";        // with subdomains
inline constexpr char kMicrosoftHelpHost[] = "support.microsoft.com";  // exactly
inline constexpr char kMicrosoftShortLinkHost[] = "aka.ms";            // exactly
inline constexpr char kLinearHost[] = "linear.app";                    // with subdomains

// ImageReferences::normalizedCandidate and ImageReferences::isLikelyImage.
std::optional<QUrl> normalizedURLCandidate(const QString& text);
bool isLikelyCalendarImage(const QUrl& url);

// The notes without screenshot sections ("Screenshots:" up to the first blank
// line), markdown image lines and lines that are only an image address; runs
// of blank lines cut to one, the whole trimmed. Every single line-end
// character splits, so a CR LF pair leaves an empty line between its two
// sides.
QString notesWithoutImageReferences(const QString& notes);

// Image addresses of the notes (ImageReferences::extract), each once.
QList<QUrl> extractImageURLs(const std::optional<QString>& notes);

// The http(s) links of a text in text order, repeats kept: absolute http and
// https links, and "www." hosts read as http. A link ends at white space, <, >
// or a quote; a trailing . , ; : ! ? and an unbalanced ")" are not part of it.
QList<QUrl> httpURLs(const std::optional<QString>& text);

// Help pages and short links that events carry as boilerplate.
bool isBoilerplateLink(const QUrl& url);

// The page worth a preview: the first of the event's URL, the URL text, then
// the http(s) links of the displayed notes, that is http(s), no meeting link
// and no boilerplate.
std::optional<QUrl> previewURL(const std::optional<QUrl>& eventURL, const std::optional<QString>& urlText,
                               const std::optional<QString>& notes);
// The same, from the notes as the card shows them (cleaned for display, then
// without their pictures), for a caller that has them already.
std::optional<QUrl> previewURLOfShownNotes(const std::optional<QUrl>& eventURL,
                                           const std::optional<QString>& urlText, const QString& shownNotes);

// The event's URL when it is on the Linear host (or a subdomain).
std::optional<QUrl> linearURL(const std::optional<QUrl>& eventURL);

// The link the edit form's link field starts with: "" for no link, one that
// does not parse, a meeting link, or the meeting link itself; else `link` as
// written.
QString seededContentLink(const std::optional<QString>& link, const std::optional<QString>& meetingURL);

// The notes to store: trimmed, and, unless the link is kept as the event's URL
// instead, followed by "Lien : <address>" when they do not hold the address
// yet (compared without case). Absent when nothing is left.
std::optional<QString> notes(const std::optional<QString>& base, const QString& appendingContentLink,
                             bool alsoUsingEventURL);

// "Rappel à l'heure", "Rappel 1 jour avant", "Rappel 1 semaine avant",
// "Rappel %d h avant" for whole hours, else "Rappel %d min avant".
QString reminderText(qint64 minutes);

}  // namespace QuestDetailLinks

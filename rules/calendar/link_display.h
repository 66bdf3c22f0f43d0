#pragma once
// The texts of a link chip, derived from the link alone (and from the
// linked page's title once it has been read): the host label under the
// title, the badge letter, and the title line.

#include <QString>
#include <QUrl>
#include <optional>

namespace LinkDisplay {

// The URL's host, or the whole URL when it has none ("mailto:…"), with every
// "www." taken out wherever it stands: "docs.www.example.com" ->
// "docs.example.com". An international name reads in its own letters only
// under the top-level domains that guard against look-alike names (QUrl's
// list); elsewhere in its ASCII form.
QString hostLabel(const QUrl& url);

// The host label's first character, upper-cased; "L" when the label is empty.
QString badgeLetter(const QUrl& url);

// A page's title as the chip keeps it: trimmed of white space and line ends;
// absent when nothing is left.
std::optional<QString> pageTitle(const QString& raw);

// The title line, the first that applies: the page's title (when present
// and not empty); "Google Calendar" for a host label holding
// "calendar.google." or equal to "google.com"; the name of the link's last
// path segment without its extension, percent-decoded, hyphens as spaces,
// trimmed ("/" for a root path); the host label.
QString displayTitle(const QUrl& url, const std::optional<QString>& pageTitle);

}  // namespace LinkDisplay

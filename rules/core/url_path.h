#pragma once
// Text put into a URL path as exactly one segment.

#include <QString>

namespace UrlPath {

// Percent-encodes everything but what a path segment may hold literally
// (RFC 3986 pchar: letters, digits, "-._~!$&'()*+,;=:@"), so "/", "?", "#",
// "%", a space and every non-ASCII character (as UTF-8) are escaped.
QString encodedSegment(const QString& text);

}  // namespace UrlPath

#pragma once
// The title of a web page, read from the first part of its HTML without
// rendering it: the "og:title" meta content, else the title element, with
// character references decoded. Nothing of the page is run or loaded; the
// scan is linear in the length of the text, whatever it holds.

#include <QByteArray>
#include <QString>
#include <optional>

namespace PageTitleScan {

// Whether the HTML read so far has reached the end of its head ("</head" or
// "<body", in any case): the title, if any, has come.
bool headEnded(const QByteArray& html);

// The page's title, trimmed of white space and line ends (the title element
// also has its runs of white space made one space, as a browser reads it);
// absent when the page names none or only blanks. `charset` is the answer's
// own ("utf-8", "iso-8859-1"), empty when it named none: the page's meta
// charset then decides, else UTF-8.
std::optional<QString> title(const QByteArray& html, const QByteArray& charset = {});

}  // namespace PageTitleScan

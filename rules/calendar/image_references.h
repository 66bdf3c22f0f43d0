#pragma once
// Pictures referred to in free text (event notes, a Linear issue's
// description and comments): Markdown images, HTML <img> sources and bare web
// addresses that look like pictures.
//
// The scanners read the text once, whatever it holds: hostile notes (long
// runs of "![" or "<img", brackets never closed) cost no more than others.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace ImageReferences {

// The host that serves the files uploaded to Linear.
inline constexpr char kLinearUploadHost[] = "uploads.linear.app";

// "png", "jpg", "jpeg", "gif", "webp", "heic".
const QStringList& imageExtensions();

// "&amp;" as "&", then white space and newlines, then < > " ' . , ; trimmed
// from both ends; the URL of what is left, absent when it is empty or does not
// parse. A relative reference ("shot.png") parses.
std::optional<QUrl> normalizedCandidate(const QString& text);

// A path ending in an image extension (png, jpg, jpeg, gif, webp, heic; any
// case), a "filename=" naming one, an image content type in the query, or the
// Linear upload host (or a subdomain).
bool isLikelyImage(const QUrl& url);

// The addresses of Markdown images, then of HTML <img> sources (both kept
// whatever they point to), then the bare http(s) addresses that look like
// pictures; each in text order, repeats kept. An address is what
// `normalizedCandidate` makes of the text found.
QList<QUrl> extract(const QString& text);

}  // namespace ImageReferences

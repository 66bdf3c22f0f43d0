#pragma once
// How the pictures of a Linear issue are told from its other files and links.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace LinearPictures {

// The host that serves the files uploaded to Linear.
inline constexpr char kUploadHost[] = "uploads.linear.app";

// "png", "jpg", "jpeg", "gif", "webp", "heic".
const QStringList& imageExtensions();

// The host is the upload host (or one of its subdomains), or the address
// shows a picture: a path ending in an image extension, a "filename=" with
// one, or an image content type in the query.
bool isLikelyImageResource(const QUrl& url);

// The addresses of Markdown images, then of HTML <img> sources (both kept
// whatever they point to), then the bare web addresses that look like
// pictures; each in text order, repeats kept. "&amp;" reads "&"; quotes,
// angle brackets and trailing punctuation are not part of an address.
QList<QUrl> extractImageURLs(const QString& text);

}  // namespace LinearPictures

#pragma once
// How the pictures of a Linear issue are told from its other files and links.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "rules/calendar/image_references.h"

namespace LinearPictures {

// The host that serves the files uploaded to Linear.
inline constexpr const char* kUploadHost = ImageReferences::kLinearUploadHost;

// "png", "jpg", "jpeg", "gif", "webp", "heic".
inline const QStringList& imageExtensions() { return ImageReferences::imageExtensions(); }

// ImageReferences::isLikelyImage: the pictures of notes and of issues are
// told apart alike.
inline bool isLikelyImageResource(const QUrl& url) { return ImageReferences::isLikelyImage(url); }

// ImageReferences::extract: repeats kept.
inline QList<QUrl> extractImageURLs(const QString& text) { return ImageReferences::extract(text); }

}  // namespace LinearPictures

#pragma once
// Paths built from outside text (a calendar UID, a name, a server key).

#include <QString>
#include <optional>

namespace PathSafety {

// Turns any text into one file-name segment that cannot escape its folder,
// hide itself or collide with another text's segment: "/", "\", "%", "~",
// control characters and a leading "." are written as %XX (UTF-8 bytes);
// everything else is kept. The empty text gives "%". A result longer than
// 200 UTF-8 bytes is cut and ends with "~" and a hash of the whole text, so
// it stays under the file-system limit and distinct texts stay distinct.
QString segment(const QString& text);

// Whether a name read from outside text can stand as one folder or file name
// as it is: not empty, not "." or "..", and without "/", "\" or NUL.
bool isSingleSegment(const QString& name);

// The absolute path `path` designates once "." and ".." are applied and every
// existing symbolic link on the way is followed, when it is `root` itself or
// lies under it; nullopt otherwise (also when `root` does not exist or a link
// on the way points nowhere). A relative `path` is taken from `root`.
std::optional<QString> resolveUnder(const QString& root, const QString& path);

inline bool staysUnder(const QString& root, const QString& path) {
  return resolveUnder(root, path).has_value();
}

}  // namespace PathSafety

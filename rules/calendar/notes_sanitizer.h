#pragma once
// The raw notes of a calendar event turned into the text shown to the user:
// our own metadata blocks removed, HTML turned into text, the video-call
// invitation block and its boilerplate cut, rosters of dated occurrences
// dropped. The result is plain text and must be shown as plain text.

#include <QString>
#include <optional>

namespace NotesSanitizer {

// Never fails; absent or empty notes give "".
QString sanitizedForDisplay(const std::optional<QString>& notes);

}  // namespace NotesSanitizer

#pragma once
// Completing a vault task in its markdown file, in place: the task's line is
// found again and only that line is rewritten. A one-off task gets its box
// ticked and a ✅ day; a recurring task stays open and its 📅 day moves to the
// next occurrence. Every other line, its line end (LF or CR LF) and the final
// line feed come back byte for byte.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <utility>
#include <variant>

#include "rules/calendar/vault_task.h"

namespace VaultTasksWrite {

struct Change {
  enum class Kind {
    checked,   // a one-off task was ticked; text: the ✅ day (today)
    advanced,  // a recurring task moved; text: its new 📅 day
    // The line repeats in a way these rules cannot compute ("every weekday",
    // "every year", "every other week" ...): it is left unchanged, so that
    // the task is not ended for good; text: the recurrence as written. The
    // caller tells the user.
    unsupportedRecurrence,
  };
  Kind kind = Kind::checked;
  QString text;

  static Change checked(const QString& completedOn) { return {Kind::checked, completedOn}; }
  static Change advanced(const QString& to) { return {Kind::advanced, to}; }
  static Change unsupportedRecurrence(const QString& recurrence) {
    return {Kind::unsupportedRecurrence, recurrence};
  }
  bool operator==(const Change&) const = default;
};

struct Rewrite {
  QString contents;         // the whole new file (unchanged for unsupportedRecurrence)
  qsizetype lineIndex = 0;  // from 0, among the lines split at line feeds, empty ones included
  Change change;
  bool operator==(const Rewrite&) const = default;
};

// Finds the first open task line with a "-" bullet whose title equals the
// wanted task's (canonically, case counts) and whose due day falls on the same
// day (both absent also matches), and completes it. Nothing when no line matches.
std::optional<Rewrite> complete(const QString& contents, const VaultTask& wanted, const QDateTime& today,
                                const QTimeZone& zone);

// The same on the file's bytes, as the vault service reads and writes them.
// Every line but the rewritten one keeps its bytes, a leading byte-order mark
// included. A file that is not UTF-8 text is refused whole: a line in another
// encoding could not be given back as it was, and a ✅ written in UTF-8 among
// Latin-1 lines would be wrong in either reading.
struct FileRewrite {
  QByteArray contents;  // the whole new file (unchanged for unsupportedRecurrence)
  qsizetype lineIndex = 0;
  Change change;
  bool operator==(const FileRewrite&) const = default;
};
struct NoMatchingLine {
  bool operator==(const NoMatchingLine&) const = default;
};
struct NotUtf8 {
  qsizetype lineIndex = 0;   // the line holding the first byte that is not UTF-8, from 0
  qsizetype byteOffset = 0;  // that byte's offset in the file
  bool operator==(const NotUtf8&) const = default;
};
using FileCompletion = std::variant<FileRewrite, NoMatchingLine, NotUtf8>;

FileCompletion completeFile(const QByteArray& bytes, const VaultTask& wanted, const QDateTime& today,
                            const QTimeZone& zone);

// A vault file's text as the reader sees it: UTF-8, without a leading
// byte-order mark (a later U+FEFF is text); NotUtf8 when it is not UTF-8.
std::variant<QString, NotUtf8> fileText(const QByteArray& bytes);

// One line (without its line end), completed; always gives a line.
std::pair<QString, Change> completeLine(const QString& line, const QDateTime& today, const QTimeZone& zone);

// The first due day after `due` by steps of the recurrence ("every 3 days",
// "every 2 weeks", "every month") that is on or after today; a month step
// lands on the month's last day when the day does not exist there, and
// later steps keep the cut day. The due text comes back unchanged when it is
// not a real "yyyy-MM-dd" day, when the recurrence is not one of those forms,
// when the count is 0, or when the day would leave the calendar.
QString nextOccurrence(const QString& due, const QString& recurrence, const QDateTime& today,
                       const QTimeZone& zone);

}  // namespace VaultTasksWrite

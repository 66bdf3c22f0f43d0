#pragma once
// Light Markdown of text written elsewhere (ticket descriptions, comments):
// only what sits inside a line is read: *emphasis*, **strong**, ~~struck~~,
// `code` and [label](target) links. Everything else (headings, list
// markers, quotes, fences, image references, raw markup) stays as the
// characters it is made of, and spaces and line breaks are kept, so that the
// reader sees what the author typed. A backslash before ASCII punctuation
// makes it a plain character. Linear in the length of the text, whatever it
// holds.

#include <QList>
#include <QString>
#include <optional>

namespace InlineMarkdown {

struct Run {
  QString text;
  bool strong = false;
  bool emphasis = false;
  bool strike = false;
  bool code = false;
  // The target exactly as written; whether it may be opened is the opener's
  // business.
  std::optional<QString> link;

  bool operator==(const Run&) const = default;
};

// Adjacent runs never share the same formatting and no run is empty; an
// empty text gives no run.
QList<Run> runs(const QString& text);

}  // namespace InlineMarkdown

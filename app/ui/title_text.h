#pragma once
// Titles as the screens draw them: wrapped at words over a given number of
// lines, the last one ending in "…" when text is left over, and their emoji
// in colour.
//
// Qt's font merging takes a character the text face lacks from the first
// installed face that has it, so an emoji whose base character also exists
// in black and white ("⚔" of "⚔️", the white flag of "🏳️‍🌈") would come
// from a monochrome face and its sequence would fall apart. Here every emoji
// (a grapheme cluster with a pictograph shown as emoji, a variation selector
// 16, a keycap or a flag) is set in the colour emoji face alone.

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextLayout>

class QPainter;

namespace TitleText {

// The colour emoji face at the size of `font`, without merging: the whole
// sequence is shaped in it. Absent when the face is not installed.
std::optional<QFont> emojiFont(const QFont& font);

// Whether `text` is emoji and nothing else.
bool isEmoji(const QString& text);

// The emoji clusters of `text`, as format ranges that set them in emojiFont.
QList<QTextLayout::FormatRange> emojiFormats(const QString& text, const QFont& font);

// `text` with each line end (a line feed, a carriage return, or both in
// that order) as the line separator, where a QTextLayout starts a new line:
// it breaks nowhere else of its own.
QString withLineSeparators(QString text);

// `text` as one line: its line breaks as spaces, trimmed. A title of one
// line is that, elided to its width.
QString oneLine(const QString& text);

// `text` in lines: the first `firstWidth` wide, the others `width`, broken
// between words; a word longer than a line has that line to itself, elided.
// At most `maxLines` lines (no limit at 0), the last elided when text
// remains.
QStringList lines(const QString& text, const QFont& font, double firstWidth, double width, int maxLines);

// One line with its top-left at `topLeft`, in the painter's pen, on the
// text face's baseline whatever the emoji's own metrics.
void drawLine(QPainter& p, const QPointF& topLeft, const QString& line, const QFont& font);

// A line laid out once and drawn as drawLine draws it, as often as wanted:
// shaping costs far more than drawing the glyphs.
class LaidLine {
 public:
  LaidLine(const QString& line, const QFont& font);
  LaidLine(const LaidLine&) = delete;
  LaidLine& operator=(const LaidLine&) = delete;
  void draw(QPainter& p, const QPointF& topLeft) const;
  // Its width without trailing spaces, as lines() measures it to break.
  double naturalWidth() const { return width_; }

 private:
  QTextLayout layout_;
  double lift_ = 0;
  double width_ = 0;
  bool valid_ = false;
};

}  // namespace TitleText

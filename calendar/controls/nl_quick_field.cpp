/*
 * A plain text field that colours the parts of a phrase its parser recognises and hands keys,
 * edits and focus changes to its owner. Every text change, typed or set, passes through
 * contentChanged, which resizes a multiline field and emits textEdited. Colouring runs separately,
 * in a highlighter attached to the document. Keys are claimed first in event, as shortcut
 * overrides, and then acted on in keyPressEvent, so the two must agree on which keys belong to the
 * field.
 */
#include "calendar/controls/nl_quick_field.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <cmath>

#include "app/ui/theme.h"
#include "rules/calendar/quick_parse.h"

namespace {

constexpr int kLineHeight = 16;
constexpr int kMaxHeight = 50;

}  // namespace

// Colours through the layout's extra formats, never the document's own: the
// text and its undo history stay plain, and colouring never counts as an edit.
class SpanHighlighter : public QSyntaxHighlighter {
 public:
  SpanHighlighter(QTextDocument* document, const QWidget* field, NLQuickField::Now now, QTimeZone zone)
      : QSyntaxHighlighter(document), field_(field), now_(std::move(now)), zone_(std::move(zone)) {}

 protected:
  void highlightBlock(const QString& block) override {
    if (block.isEmpty()) return;
    // One parse serves every block of one pass over the text.
    const QString whole = document()->toPlainText();
    // The clock is read only when a parse is made, not for each block. A block with text means the
    // whole is not empty, so a cleared parsedText_ always leads to a new parse.
    if (whole != parsedText_) {
      parsedText_ = whole;
      ranges_ = NLQuickField::colouredRanges(QuickParse::parse(whole, now_(), zone_), whole.size());
    }
    // Ranges count from the start of the text, setFormat from the start of the block. A range at 8
    // of length 6, met by a block covering 10 to 15, is cut to 10 to 14 and formatted as 0, length
    // 4.
    const qsizetype from = currentBlock().position();
    const qsizetype to = from + block.size();
    for (const NLQuickField::ColouredRange& r : ranges_) {
      const qsizetype start = std::max(r.start, from);
      const qsizetype end = std::min(r.start + r.length, to);
      if (end <= start) continue;
      QTextCharFormat format;
      format.setForeground(Theme::color(Theme::spanColor(r.role), field_));
      setFormat(int(start - from), int(end - start), format);
    }
  }

 public:
  void recolour() {
    parsedText_.clear();
    rehighlight();
  }

 private:
  const QWidget* field_;
  NLQuickField::Now now_;
  QTimeZone zone_;
  QString parsedText_;
  QList<NLQuickField::ColouredRange> ranges_;
};

QList<NLQuickField::ColouredRange> NLQuickField::colouredRanges(const std::optional<ParsedEvent>& parsed,
                                                                qsizetype length) {
  QList<ColouredRange> out;
  if (!parsed) return out;
  for (const ParsedSpan& span : parsed->spans) {
    // A span that doesn't fit is dropped whole, not trimmed: in a text of length 10, one at 8 of
    // length 3 is skipped.
    if (span.location < 0 || span.length <= 0 || span.location + span.length > length) continue;
    out.append({span.location, span.length, colorRole(span.kind)});
  }
  return out;
}

NLQuickField::NLQuickField(Now now, QTimeZone zone, bool multiline, QWidget* parent)
    : QPlainTextEdit(parent), multiline_(multiline) {
  setFrameShape(QFrame::NoFrame);
  setBackgroundVisible(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(multiline ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  setFont(Theme::body(12));
  document()->setDocumentMargin(0);
  setViewportMargins(0, 1, 0, 0);
  setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A single line keeps this height for good; a multiline field is resized in contentChanged.
  if (!multiline) setFixedHeight(kLineHeight);
  highlighter_ = new SpanHighlighter(document(), this, std::move(now), std::move(zone));
  connect(this, &QPlainTextEdit::textChanged, this, &NLQuickField::contentChanged);
}

void NLQuickField::contentChanged() {
  const QString now = toPlainText();
  // textChanged also fires for formatting, so the text is compared to let only real changes
  // through. It is stored before the signal goes out, so a slot may call setText and re-enter
  // here.
  if (now == lastText_) return;
  lastText_ = now;
  if (multiline_) {
    updateGeometry();
    setFixedHeight(sizeHint().height());
  }
  emit textEdited(now);
}

void NLQuickField::setText(const QString& text) {
  // Setting the same text again would reset the undo history and the cursor for nothing.
  if (text == toPlainText()) return;
  const QTextCursor before = textCursor();
  const int anchor = before.anchor();
  const int position = before.position();
  setPlainText(text);
  QTextCursor after(document());
  const int end = int(text.size());
  // The anchor goes first and the position follows with KeepAnchor, which rebuilds the selection
  // in its direction. Both are held to the new end: 5 to 9 becomes 5 to 7 in a text of length 7.
  after.setPosition(std::min(anchor, end));
  after.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
  setTextCursor(after);
}

QSize NLQuickField::sizeHint() const {
  if (!multiline_) return {QPlainTextEdit::sizeHint().width(), kLineHeight};
  double height = 0;
  // Adds up block heights in pixels, wrapped lines included, since a plain text document layout
  // gives its own height in lines. A total of 45.6 gives 46, and 60.8 is held at 50.
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) height += blockBoundingRect(b).height();
  const int h = std::clamp(int(std::ceil(height)), kLineHeight, kMaxHeight);
  return {QPlainTextEdit::sizeHint().width(), h};
}

bool NLQuickField::event(QEvent* event) {
  // Return with Ctrl is this field's own while it has the keyboard: the menu
  // item with the same shortcut must not fire as well.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then handles.
        event->accept();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        // Arrows are claimed only while the owner steers something with them; otherwise shortcuts
        // on them still work.
        if (captureArrows_) {
          event->accept();
          return true;
        }
        break;
      default:
        break;
    }
  }
  return QPlainTextEdit::event(event);
}

void NLQuickField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Accepted even with no callback set, so Enter never types a line break, in a multiline
      // field either. With Ctrl and no onCommandSubmit nothing happens: it doesn't fall back to
      // onSubmit.
      event->accept();
      if (event->modifiers() & Qt::ControlModifier) {
        if (onCommandSubmit) onCommandSubmit();
      } else if (onSubmit) {
        onSubmit();
      }
      return;
    case Qt::Key_Escape:
      event->accept();
      // Losing the focus this way also reaches onFocusChange, through focusOutEvent.
      clearFocus();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (captureArrows_) {
        event->accept();
        if (onMove) onMove(event->key() == Qt::Key_Up ? -1 : 1);
        return;
      }
      if (!multiline_) {
        // One line: Up goes to its start, Down to its end.
        event->accept();
        moveCursor(
            event->key() == Qt::Key_Up ? QTextCursor::Start : QTextCursor::End,
            event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        return;
      }
      break;
    default:
      break;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void NLQuickField::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (onFocusChange) onFocusChange(true);
}

void NLQuickField::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (onFocusChange) onFocusChange(false);
}

void NLQuickField::insertFromMimeData(const QMimeData* source) {
  if (multiline_ || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // One line: a pasted line break becomes a space.
  QString text = source->text();
  // The pair goes first, or a Windows line break would turn into two spaces.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  // Inserting through the cursor replaces the selection and can be undone.
  textCursor().insertText(text);
}

void NLQuickField::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  // The colours are stored in the formats already applied, so a new palette shows only once they
  // are built again.
  if (event->type() == QEvent::PaletteChange) highlighter_->recolour();
}

#pragma once
// The field in which a quick-add sentence is typed ("Sport à Lyon le 30 juin
// 15h"): every word the sentence parser recognises is coloured in place as
// the user types. The caller owns what the text means: it draws the
// placeholder and the frame, and decides what Return, Ctrl+Return and the
// arrows do through the callbacks.

#include <QDateTime>
#include <QPlainTextEdit>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "rules/calendar/parsed_event.h"

class NLQuickField : public QPlainTextEdit {
  Q_OBJECT

 public:
  using Now = std::function<QDateTime()>;

  // A coloured stretch of the text, in UTF-16 units of the text as typed.
  struct ColouredRange {
    qsizetype start = 0;
    qsizetype length = 0;
    SpanColorRole role = SpanColorRole::temporal;
    bool operator==(const ColouredRange&) const = default;
  };
  // The parser's spans that fit in a text of `length` units, in their order
  // (a later one paints over an earlier one); none without a parse.
  static QList<ColouredRange> colouredRanges(const std::optional<ParsedEvent>& parsed, qsizetype length);

  // A multiline field grows with its text from 16 to 50 pixels; a single
  // line one stays 16 pixels high and scrolls sideways.
  NLQuickField(Now now, QTimeZone zone, bool multiline, QWidget* parent = nullptr);

  std::function<void()> onSubmit;         // Return or keypad Enter
  std::function<void()> onCommandSubmit;  // the same with Ctrl
  std::function<void(bool)> onFocusChange;
  std::function<void(int)> onMove;  // -1 Up, +1 Down, only while capturing

  void setCaptureArrows(bool capture) { captureArrows_ = capture; }
  bool captureArrows() const { return captureArrows_; }

  QString text() const { return toPlainText(); }
  // Replaces the text when it differs, keeping the caret and the selection
  // where they were (within the new text); the same text changes nothing.
  void setText(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // After every change of the text, by the user or by setText.
  void textEdited(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void changeEvent(QEvent* event) override;

 private:
  void contentChanged();

  bool multiline_;
  bool captureArrows_ = false;
  QString lastText_;
  class SpanHighlighter* highlighter_;
};

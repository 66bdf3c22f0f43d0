#pragma once
// The kingdom's speech bubble: one line of a figure's words in a rounded
// card with a close button, a pointed tail below it aiming at the speaker.
// When asked it closes itself four seconds after it shows; it tells its
// owner once per showing that it closed, also when removed while waiting.

#include <QWidget>
#include <functional>

#include "app/ui/color_pair.h"
#include "platform/clock/scheduler.h"

class KingdomTaskSymbolButton;

class KingdomTaskSpeechBubble : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kAutoCloseDelay{4000};
  static constexpr int kMaxLines = 6;
  static constexpr QSize kTailSize{14, 9};
  // The card's distance from the widget's top and sides: its shadow's room.
  static constexpr int kCardInset = 9;

  KingdomTaskSpeechBubble(QString text, ColorPair tint, bool autoCloses, Scheduler& scheduler,
                          std::function<void()> onClose = {}, QWidget* parent = nullptr);
  // Removed while its close is still pending: that is its close.
  ~KingdomTaskSpeechBubble() override;

  // The text column: the longest piece between line feeds, in characters,
  // bounded to 5..32, times 7.1, bounded to 40..228.
  static double textColumnWidth(const QString& text);

  const QString& text() const { return text_; }
  bool isShown() const { return shown_; }
  bool autoCloses() const { return autoCloses_; }
  // Turning it off while the close waits closes at once; turning it on
  // starts a fresh wait.
  void setAutoCloses(bool autoCloses);
  // Hides the bubble and tells the owner; nothing once closed.
  void close();

  // The lines as drawn, six at most.
  QStringList shownLines() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startWait();
  void cancelWait();
  QRectF cardRect() const;

  QString text_;
  ColorPair tint_;
  bool autoCloses_;
  Scheduler& scheduler_;
  std::function<void()> onClose_;
  bool shown_ = true;
  Scheduler::TaskId wait_ = 0;
  KingdomTaskSymbolButton* closeButton_;
};

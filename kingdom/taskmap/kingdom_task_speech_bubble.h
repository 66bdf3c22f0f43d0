#pragma once
// The kingdom's speech bubble: one line of a figure's words in a rounded
// card with a close button, a pointed tail below it aiming at the speaker.
// When asked it closes itself four seconds after it shows; it tells its
// owner once per showing that it closed, also when removed while waiting.
// Given a tick, it fades out as it shrinks to 0.98 when it closes, and may
// come and go the same way on its owner's spring.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "app/ui/spring_easing.h"
#include "platform/clock/scheduler.h"

class AnimationTick;
class EasedValue;
class KingdomTaskSymbolButton;

class KingdomTaskSpeechBubble : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kAutoCloseDelay{4000};
  static constexpr int kMaxLines = 6;
  static constexpr QSize kTailSize{14, 9};
  // The card's distance from the widget's top and sides: its shadow's room.
  static constexpr int kCardInset = 9;
  static constexpr double kFromScale = 0.98;
  static constexpr Spring kCloseSpring{0.16, 0.85};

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

  // Its motion follows this tick; without one it comes and goes at once.
  void setAnimationTick(AnimationTick* tick);
  // Comes in on `spring`, fading in as it grows from 0.98.
  void appear(const Spring& spring);
  // Closes (its owner is told, as for a removal) and goes out on `spring`
  // the way it came, then deletes itself.
  void leave(const Spring& spring);
  // 0 gone, 1 standing (past 1 while a spring overshoots).
  double presence() const;

  // The lines as drawn, six at most: each line end of the text starts one,
  // and a line longer than the column wraps.
  QStringList shownLines() const;
  // The card within the widget; the rest is room for its shadow and tail.
  QRectF cardRect() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startWait();
  void cancelWait();
  // Heads for `target` on `spring`, from `from` when given.
  void glide(double target, const Spring& spring, std::optional<double> from = std::nullopt);
  void followPresence();

  // The column's width, then the lines: laid out once, the text and its
  // face never change (each size and paint asks for them).
  double column() const;
  QString text_;
  mutable std::optional<double> column_;
  mutable std::optional<QStringList> lines_;
  ColorPair tint_;
  bool autoCloses_;
  Scheduler& scheduler_;
  std::function<void()> onClose_;
  bool shown_ = true;
  Scheduler::TaskId wait_ = 0;
  KingdomTaskSymbolButton* closeButton_;
  QPointer<AnimationTick> tick_;
  EasedValue* presence_ = nullptr;
  Spring presenceSpring_;
  bool leaving_ = false;
};

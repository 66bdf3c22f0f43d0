#pragma once
// Popovers, sheets and covers drawn inside a window, above its content: the
// one way the screens show something over themselves. The host covers its
// window and lets the mouse through while it shows nothing; while it shows
// something, the keyboard stays with the topmost overlay.

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/ui/toast_view.h"

class AnimationTick;

// How a cover comes and goes: its backdrop and content fade in together over
// `durationMs` on `tick`, and out the same way once closed (the content is
// gone at once; a picture of it fades). Without a tick, or when the desktop
// asks for no motion, it comes and goes at once.
struct CoverFade {
  AnimationTick* tick = nullptr;
  int durationMs = 0;
  QEasingCurve curve = QEasingCurve::OutQuad;
};

class OverlayHost : public QWidget {
  Q_OBJECT

 public:
  explicit OverlayHost(QWidget* window);

  // The host a screen shows its popovers in once handed `window` (its
  // window's, above the window's floating controls) in place of `current`:
  // `window`, a `current` over the screen itself closed and deleted; none
  // keeps `current`. What the screen shows in a host not its own it closes
  // itself as it goes (closeLeaving).
  static OverlayHost* handOver(OverlayHost* current, OverlayHost* window, const QWidget* screen);

  // Next to `anchor` (a widget of the same window) on a card; a click outside
  // it or Escape closes it.
  void showPopover(QWidget* content, QWidget* anchor, std::function<void()> onDismiss = {});
  // The same for a popover that edits a field of what lies under it (a
  // form's day, time or choice): a click outside it closes it and still acts
  // on what it lands on (the form's save, another field), so that one click
  // does what it was aimed at; on its anchor, the click only closes it.
  void showFieldPopover(QWidget* content, QWidget* anchor, std::function<void()> onDismiss = {});
  // The same without the card: the content draws its own.
  void showCardlessPopover(QWidget* content, QWidget* anchor, std::function<void()> onDismiss = {});
  // The same beside `anchor`, after its trailing edge (before its leading
  // one when there is no room after it).
  void showPopoverBeside(QWidget* content, QWidget* anchor, std::function<void()> onDismiss = {});
  // Below `anchor` on a card while the pointer rests on it (the caller
  // closes it when the pointer leaves): the mouse and the keyboard stay with
  // the window underneath, and it covers nothing.
  void showHoverPopover(QWidget* content, QWidget* anchor);
  // Centred on a card over the dimmed window; Escape or close() closes it,
  // a click outside does not.
  void showSheet(QWidget* content, std::function<void()> onDismiss = {});
  // A sheet that asks and can be left unanswered: a click outside it closes
  // it as well.
  void showQuestion(QWidget* content, std::function<void()> onDismiss = {});
  // Over a backdrop filling the window, placed by `place` (the host's rect
  // and the content's size hint give the content's frame); a click on the
  // backdrop or Escape closes it. The content draws its own card.
  void showCover(QWidget* content, QColor backdrop, std::function<QRect(const QRect&, const QSize&)> place,
                 std::function<void()> onDismiss = {}, CoverFade fade = {});

  // A popover's anchor built again (its screen rebuilt the row it was in):
  // the new one takes its place, a click on it closing the popover as on
  // the old one. The popover stays where it is.
  void moveAnchor(QWidget* content, QWidget* anchor);
  // Closes the overlay showing `content` (and deletes the content), then runs
  // its dismiss action. Nothing for content that is not shown.
  void close(QWidget* content);
  // The same for a screen that goes, with what it showed here: its dismiss
  // action does not run, and the keyboard goes back to nothing of it.
  void closeLeaving(QWidget* content);
  void closeAll();
  bool isShowing(const QWidget* content) const;
  // The popovers, sheets and covers shown; hover popovers are not counted.
  int overlayCount() const;
  // A popover, sheet or cover is shown (a toast alone covers nothing).
  bool isCovering() const { return covering_; }

  // A capsule at the bottom of the window that the mouse goes through; a new
  // toast replaces the one shown. The caller decides when it goes.
  void showToast(const QString& text, bool isError = false);
  void hideToast();
  ToastView* toast() const { return toast_; }

 signals:
  // The first overlay opened, or the last one closed.
  void coveringChanged(bool covering);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addLayer(QWidget* layer);
  // While an overlay is shown the keyboard stays with it.
  void keepKeyboard(QWidget* old, QWidget* now);
  void syncVisibility();
  // Where the host takes the mouse: everywhere while an overlay keeps the
  // clicks outside it, else only on the field popovers shown (and on what
  // else it paints).
  void syncMask();

  QPointer<ToastView> toast_;
  bool covering_ = false;
};

#pragma once
// Runs the hover card of the time grid: hears which quest block the pointer
// is over, waits for it to rest there, then lays the card over the window
// next to the pointer and keeps it with the pointer while it stays on that
// block. The card shown is also the screen state's `hover`. It goes with
// its block (a page turned, a reload without it) and whenever a sheet, a
// question or the floating card covers the window, and is drawn under them.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "calendar/grid/hover_card_model.h"

class OverlayHost;
class QuestStore;
class QWidget;
class WeekCalendarState;
class WeekCalendarView;

class HoverCardHost : public QObject {
  Q_OBJECT

 public:
  HoverCardHost(WeekCalendarState& state, QuestStore& store, WeekCalendarView* view,
                QObject* parent = nullptr);
  // The card lives in the window, which may outlive the screen.
  ~HoverCardHost() override;

  // The framed card over the window, while one shows.
  QWidget* cardFrame() const { return frame_; }
  // Ends the wait at once, as the timer would (for tests and the demo).
  void finishWait();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void hovered(const std::optional<Quest>& quest, const QPointF& windowPoint);
  void show(const HoverInfo& info);
  void place();
  void hide();

  WeekCalendarState& state_;
  QuestStore& store_;
  QPointer<WeekCalendarView> view_;
  // For telling the view's events apart: the view may be half destroyed
  // when its last events arrive, so it is never looked at through view_.
  const QObject* viewObject_;
  HoverCard::Schedule schedule_;
  QTimer wait_;
  QPointer<QWidget> frame_;
  QPointer<OverlayHost> overlays_;  // heard once found
};

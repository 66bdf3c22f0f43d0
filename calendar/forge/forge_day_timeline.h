#pragma once
// A few hours of the day the forge's sentence names: the hour rows, the
// day's timed events (those the new event overlaps in the alarm colour) and
// the dashed ghost of the event being forged. As the sentence changes the
// ghost slides and resizes to its new place on a spring (0.3 s, 0.9), its
// new title fading in over the old one and the figures of its times
// rolling up, on the shared tick (at once without a tick, or when the
// desktop asks for no motion). It only paints what it is given.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "app/ui/spring_easing.h"
#include "rules/calendar/forge_day_window.h"
#include "rules/quest/day_event.h"

class AnimationTick;
class EasedValue;

class ForgeDayTimeline : public QWidget {
  Q_OBJECT

 public:
  struct Content {
    QList<DayEvent> events;  // the day's timed events
    QDateTime ghostStart;
    qint64 ghostDurationMin = 60;
    QString ghostTitle;
    std::optional<QString> ghostLocation;
    QSet<QString> conflictIDs;
  };

  static constexpr double hourHeight = 42;
  static constexpr int cardWidth = 232;
  static constexpr int padding = 10;
  static constexpr Spring kGhostSpring{0.3, 0.9};

  // What the ghost block holds besides its title.
  enum class GhostLines { title, times, place };

  // Points from the top of the hour area: the clock time for the ghost's
  // day; for an event that began on an earlier day, the time elapsed since
  // that day's start, so that it hangs above the area and is cut off.
  static double y(const QDateTime& at, const QDate& day, int startHour, const QTimeZone& zone);
  // A duration's height, at least 14 points.
  static double blockHeight(double seconds);
  static GhostLines ghostLines(double height, const std::optional<QString>& location);
  // "Lundi 15 décembre": weekday, day and month, the first letter a capital.
  static QString dayTitle(const QDateTime& at, const QTimeZone& zone, const QLocale& locale);
  // "14h30 → 16h00".
  static QString ghostTimes(const QDateTime& start, qint64 durationMin, const QTimeZone& zone);

  explicit ForgeDayTimeline(QTimeZone zone, QWidget* parent = nullptr);

  // The ghost moves on `tick` (none: at once); it must outlive the timeline.
  void setAnimationTick(AnimationTick* tick);
  void setContent(Content content);
  const Content& content() const { return content_; }
  ForgeDayWindow::Hours hours() const { return hours_; }
  const QList<DayEvent>& visibleEvents() const { return visible_; }
  QString dayTitle() const;
  // The ghost as drawn now: its block in the hour area, how far it has come
  // from where it was (1 once there; the spring may pass it), and the title
  // and times it comes from.
  QRectF ghostRect() const;
  qreal ghostProgress() const;
  const QString& previousTitle() const { return previousTitle_; }
  const QString& previousTimes() const { return previousTimes_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double titleHeight() const;
  // The times line, when the ghost is tall enough for it.
  QString shownTimes() const;

  QTimeZone zone_;
  Content content_;
  ForgeDayWindow::Hours hours_;
  QList<DayEvent> visible_;
  // The ghost's top and height, moving from where it was to where it goes.
  EasedValue* ghostMotion_;
  QRectF ghostFrom_;
  QRectF ghostTo_;
  QString ghostKey_;
  QString previousTitle_;
  QString previousTimes_;
};

#pragma once
// One stone of the month table: the day's number and its medal when sealed,
// as many of the scope's quests as the stone's height holds (start, source
// colour, name) with the rest counted, and the day's load bar under them.
// The whole stone is one button; its object name is "month-day-" and the
// day's identifier.

#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "kingdom/week/kingdom_month_calendar_day_cell_model.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_paint.h"

class KingdomMonthCalendarDayCell : public QWidget {
  Q_OBJECT

 public:
  using SourceOf = std::function<std::optional<KingdomWeekCalendarSourceSummary>(const Quest&)>;

  struct Day {
    KingdomWeekCalendarDaySummary summary;
    KingdomWeekCalendarScope scope = KingdomWeekCalendarScope::all;
    bool inMonth = true;
    bool isToday = false;
    bool isSealed = false;
    bool selected = false;
    bool demo = false;  // the quests are the invented demo day
    // The screen's count of the models it was given: a stone of a new model
    // paints again, its sources' colours may have changed.
    quint64 modelRevision = 0;
  };

  explicit KingdomMonthCalendarDayCell(QWidget* parent = nullptr);

  void setDay(Day day, SourceOf sourceForQuest, const QTimeZone& zone, const QString& localeName);

  std::function<void()> onTap;

  const Day& day() const { return day_; }
  bool isHovered() const { return hovered_; }
  // The quest lines the current height holds, and the "+n" of the others.
  qsizetype shownLines() const;
  QString overflowText() const;
  // The overflow, and "démo" on a day of the demo day's quests.
  QString headerNote() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // What the stone draws, worked out when its day is given: its picture is
  // painted again only when this or the hover changes.
  struct Line {
    QString id;
    QString start;
    QString name;
    bool operator==(const Line&) const = default;
  };
  struct Face {
    QString number;
    bool inMonth = true;
    bool isToday = false;
    bool isSealed = false;
    bool selected = false;
    QList<Line> lines;  // every quest of the scope; the height shows the first ones
    qint64 personalMinutes = 0;
    qint64 professionalMinutes = 0;
    bool hasQuests = false;
    bool demo = false;
    quint64 modelRevision = 0;
    bool operator==(const Face&) const = default;
  };
  void paintPicture(QPainter& painter);
  QPixmap stonePicture(const KingdomMonthCalendarDayCellModel::Look& look) const;

  Day day_;
  QList<Quest> quests_;  // the scope's, by start
  SourceOf sourceForQuest_;
  Face face_;
  QTimeZone zone_;
  QString localeName_;
  QString tooltipDate_;
  bool hovered_ = false;
  KingdomWeekPaint::WidgetPicture picture_;
};

#pragma once
// The week calendar's agenda page: the quests of a window of days around the
// anchor, one row each under sticky day headers, in one vertically
// scrolling list that widens its window when the user reaches either end.
// It paints what AgendaListModel computes and tells its owner the day at the
// top of the list and the quest the user clicked.

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <QUrl>
#include <functional>

#include "calendar/agenda/agenda_list_model.h"

class QuestStore;

class AgendaListView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  // Told the day whose header reached the top, once per change of day.
  using FocusDay = std::function<void(const QDate& day)>;
  // Told the quest of the row the user clicked.
  using Pick = std::function<void(const Quest& quest)>;
  using OpenLink = std::function<void(const QUrl& url)>;

  // The list reads its quests from the store and reloads when the store
  // publishes new ones; the pipeline items are shown beside them. The
  // window starts at 45 days on each side of the anchor's day, is loaded when
  // the list first comes on screen, and scrolls to that day then.
  AgendaListView(QuestStore& store, QList<IntegrationPipelineItem> pipelineCalendarItems,
                 const QDateTime& anchor, FocusDay onFocusDay, Pick onPick, QTimeZone zone, Clock now,
                 QWidget* parent = nullptr);

  // The owner's anchor moved: the list re-centres on its day and scrolls
  // there, unless that day is already the one at the top.
  void setAnchor(const QDateTime& anchor);
  // The calendar's title mode: how the rows name their quests.
  void setTitleMode(CalendarTitleMode mode);
  // Meeting rooms and service items open through this; by default the
  // desktop's handler, for http and https links only.
  void setLinkOpener(OpenLink open) { openLink_ = std::move(open); }

  const AgendaListModel& model() const { return model_; }
  const QList<AgendaListModel::DayGroup>& groups() const { return groups_; }
  // The day of the header painted at the top edge, if any.
  std::optional<QDate> topDay() const;
  // A click at a point of the visible list (viewport coordinates).
  void clickAt(const QPointF& point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // What a quest row shows beside the quest: read once per row and load.
  struct RowLook {
    std::optional<QString> colorHex;
    std::optional<QUrl> join;
  };

  void storeChanged();
  void itemsChanged();
  void schedulePosition();
  void relayout();
  void updateScrollRange();
  // After a scroll or a change of the list: reports the top day and lets the
  // sections that came into view grow the window.
  void settle();
  void growOnAppearance();
  void positionAt(const QDateTime& instant);
  void scrollToDay(const QDate& day);
  double scroll() const;
  double viewportHeight() const;
  QRectF rowRect(qsizetype section, qsizetype row) const;
  RowLook lookOf(const AgendaItem& item);
  std::optional<QUrl> pipelineLink(const IntegrationPipelineItem& item) const;

  void paintHeader(QPainter& p, const AgendaListModel::DayGroup& group, const QRectF& rect,
                   const QDate& today);
  void paintQuestRow(QPainter& p, const AgendaItem& item, const QRectF& rect);
  void paintPipelineRow(QPainter& p, const IntegrationPipelineItem& item, const QRectF& rect);
  void paintEmptyState(QPainter& p, double top);

  QuestStore& store_;
  QTimeZone zone_;
  Clock now_;
  FocusDay onFocusDay_;
  Pick onPick_;
  OpenLink openLink_;
  AgendaListModel model_;
  // Derived once per change of the list and shared by painting and clicks.
  QList<AgendaListModel::DayGroup> groups_;
  AgendaListModel::Layout layout_;
  QHash<QString, RowLook> looks_;
  // The days whose sections were in view after the last settle: a section
  // "appears" when its day joins them.
  QSet<QDate> inView_;
  bool settling_ = false;
  // The list waits to be put on the anchor's day (shown, or re-centred).
  bool positionPending_ = false;
  bool settleAgain_ = false;
};

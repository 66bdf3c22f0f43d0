#pragma once
// The five counters of the live map's top row, one pill per source in a
// fixed order: today's events, open tasks, open reminders, assigned tickets
// and the guild. A zero is shown as 0; a long number widens its pill. What
// the calendars could not give (a folder gone or locked, files left out) is
// said before the pills, where a day's events falling to 0 is looked at.

#include <QList>
#include <QString>
#include <QWidget>

#include "app/ui/color_pair.h"
#include "kingdom/live/kingdom_live_map_summary.h"

struct KingdomLiveSummaryPillModel {
  QString icon;
  qint64 value = 0;
  ColorPair tint;
  QString help;  // the counter's name
  QString note;  // said after the value ("démo"), when not empty
  QString detail;  // a line of its own under the tooltip, when not empty

  QString valueText() const;  // "value", or "value note"
  QString toolTip() const;    // "name: value", or "name: value note", then the detail

  bool operator==(const KingdomLiveSummaryPillModel&) const = default;
};

class ThemedText;

class KingdomLiveSummaryPill : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomLiveSummaryPill(KingdomLiveSummaryPillModel model, QWidget* parent = nullptr);

  void setModel(KingdomLiveSummaryPillModel model);
  const KingdomLiveSummaryPillModel& model() const { return model_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomLiveSummaryPillModel model_;
};

class KingdomLiveSummaryDock : public QWidget {
  Q_OBJECT

 public:
  // The violet of the reminders pill.
  static constexpr ColorPair kReminderTint{0x8A58B6, 0xC69DFF};

  explicit KingdomLiveSummaryDock(const KingdomLiveMapSummary& summary, QWidget* parent = nullptr);

  static QList<KingdomLiveSummaryPillModel> pills(const KingdomLiveMapSummary& summary);

  void setSummary(const KingdomLiveMapSummary& summary);
  const QList<KingdomLiveSummaryPill*>& pillViews() const { return pills_; }
  // The calendars' notice before the pills; hidden while all was read.
  ThemedText* calendarNotice() const { return noticeText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showNotice(const QString& notice);

  QList<KingdomLiveSummaryPill*> pills_;
  QWidget* notice_;
  ThemedText* noticeText_;
};

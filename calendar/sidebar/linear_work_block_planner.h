#pragma once
// "Passage en combat": the sheet that proposes a block of work on a Linear
// ticket, with its day, start and length prefilled from the draft. Confirming
// hands the chosen start and length on; it writes nothing itself.

#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "calendar/sidebar/linear_drafts.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTimeEdit;

class LinearWorkBlockPlanner : public QWidget {
  Q_OBJECT

 public:
  using OnCreate = std::function<void(const QDateTime& start, qint64 durationMin)>;

  LinearWorkBlockPlanner(const LinearWorkBlockDraft& draft, QTimeZone zone, std::function<void()> onCancel,
                         OnCreate onCreate, QWidget* parent = nullptr);

  // The day of `day` at the clock time of `time` in the zone, seconds 0.
  static QDateTime combine(const QDateTime& day, const QDateTime& time, const QTimeZone& zone);

  // The pickers and the buttons, for tests.
  QDateEdit* dayField() const { return day_; }
  QTimeEdit* timeField() const { return time_; }
  QComboBox* durationMenu() const { return duration_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* confirmButton() const { return confirm_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void confirm();

  QTimeZone zone_;
  OnCreate onCreate_;
  QDateEdit* day_ = nullptr;
  QTimeEdit* time_ = nullptr;
  QComboBox* duration_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

#pragma once
// One booking of the requests section: the status symbol, the guest's name
// and the status badge, the detail line, the e-mail and the note when there
// are, and for a pending booking the accept and decline buttons, disabled
// with a spinner while its answer runs.

#include <QWidget>
#include <functional>

#include "calendar/openings/openings_sheet_model.h"

class AnimationTick;
class QAbstractButton;

class OpeningsBookingRowView : public QWidget {
  Q_OBJECT

 public:
  OpeningsBookingRowView(OpeningsBookingRow row, std::function<void()> onApprove,
                         std::function<void()> onDecline, AnimationTick* tick, QWidget* parent = nullptr);

  const OpeningsBookingRow& row() const { return row_; }
  // Absent unless the booking is pending.
  QAbstractButton* approveButton() const { return approve_; }
  QAbstractButton* declineButton() const { return decline_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OpeningsBookingRow row_;
  QAbstractButton* approve_ = nullptr;
  QAbstractButton* decline_ = nullptr;
};

#pragma once
// "DEMANDES REÇUES": the bookings of every published link, with the refresh
// button, and under it the error of the last refresh, the empty text, or one
// row per booking, whichever applies.

#include <QList>
#include <QWidget>

#include "calendar/openings/openings_sheet_model.h"
#include "calendar/openings/openings_sheet_parts.h"

class AnimationTick;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class OpeningsBookingRowView;

class OpeningsRequestsSection : public QWidget {
  Q_OBJECT

 public:
  // The spinners turn on `tick` (none: they stand still); it must outlive
  // the section.
  OpeningsRequestsSection(OpeningsSheetModel& model, AnimationTick* tick, QWidget* parent = nullptr);

  QAbstractButton* refreshButton() const { return refresh_; }
  bool spinnerShown() const;
  // The header spinner's turn, in degrees.
  qreal spinnerDegrees() const;
  QLabel* errorText() const { return error_; }
  bool emptyShown() const;
  QList<OpeningsBookingRowView*> rowViews() const { return rowViews_; }

 private:
  void sync();

  OpeningsSheetModel& model_;
  AnimationTick* tick_;
  OpeningsSheetParts::Spinner* spinner_;
  QAbstractButton* refresh_;
  QLabel* error_;
  QWidget* empty_;
  QVBoxLayout* rowsLayout_;
  QList<OpeningsBookingRow> shownRows_;
  QList<OpeningsBookingRowView*> rowViews_;
};

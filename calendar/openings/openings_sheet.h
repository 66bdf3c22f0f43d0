#pragma once
// The sheet "PARTAGER MES DISPOS", 520 by 680, in the light colours whatever
// the window's appearance: the header, the scrolling column (the publish
// form, the link block once a link is published, the error and confirmation
// lines, the requests section) and the footer with "FERMER". It paints what
// its model holds and hands every press to it; it never closes itself.

#include <QWidget>

#include "calendar/openings/openings_sheet_model.h"
#include "calendar/openings/openings_sheet_parts.h"

class AnimationTick;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class OpeningsRequestsSection;

class OpeningsSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 520;
  static constexpr int kHeight = 680;

  // Takes the model as its child.
  // The spinners turn on `tick` (none: they stand still).
  explicit OpeningsSheet(OpeningsSheetModel* model, AnimationTick* tick = nullptr, QWidget* parent = nullptr);

  OpeningsSheetModel& model() const { return *model_; }
  QLineEdit* titleField() const { return title_; }
  QComboBox* durationPicker() const { return duration_; }
  QComboBox* horizonPicker() const { return horizon_; }
  QComboBox* startPicker() const { return start_; }
  QComboBox* endPicker() const { return end_; }
  QAbstractButton* approvalToggle() const { return approval_; }
  QAbstractButton* publishButton() const { return publish_; }
  QWidget* linkBlock() const { return linkBlock_; }
  QString linkText() const;
  QAbstractButton* copyButton() const { return copy_; }
  QAbstractButton* openButton() const { return open_; }
  QLabel* errorLine() const { return error_; }
  QLabel* feedbackLine() const { return feedback_; }
  OpeningsRequestsSection* requests() const { return requests_; }
  QAbstractButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QComboBox* picker(const QList<int>& choices, OpeningsSheetModel::Suffix suffix, int value,
                    void (OpeningsSheetModel::*set)(int));
  void sync();

  OpeningsSheetModel* model_;
  QWidget* header_;
  QWidget* footer_;
  QLineEdit* title_;
  QComboBox* duration_;
  QComboBox* horizon_;
  QComboBox* start_;
  QComboBox* end_;
  QAbstractButton* approval_;
  OpeningsSheetParts::SheetButton* publish_;
  QWidget* linkBlock_;
  OpeningsSheetParts::ElidedText* link_;
  QAbstractButton* copy_;
  QAbstractButton* open_;
  QLabel* error_;
  QLabel* feedback_;
  OpeningsRequestsSection* requests_;
  QAbstractButton* close_;
  bool appeared_ = false;
};

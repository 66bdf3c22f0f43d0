#pragma once
// The sheet of the expedition picker (560 × 560): title, the candidates (or
// an empty state), the duration, the focus switch and its note, and
// "Annuler" / "Partir". It closes by asking its host (`closeRequested`),
// after "Partir" has handed the choice over, or on "Annuler".

#include <QWidget>

#include "social/expeditions/expedition_picker_model.h"

class QAbstractButton;
class SegmentedChoice;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class PanelButton;
class ExpeditionCandidateRow;
namespace SettingsForm {
class Switch;
}

class ExpeditionPickerView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSide = 560;

  // Takes the model (made its child).
  explicit ExpeditionPickerView(ExpeditionPickerModel* model, QWidget* parent = nullptr);

  ExpeditionPickerModel& model() const { return *model_; }

 signals:
  void closeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildRows();
  void refresh();

  ExpeditionPickerModel* model_;
  QWidget* empty_;
  QWidget* scroll_;
  QVBoxLayout* rows_;
  QList<ExpeditionCandidateRow*> rowWidgets_;
  QList<ExpeditionCandidate> shownCandidates_;
  SegmentedChoice* durations_;
  QWidget* customRow_;
  QLineEdit* customField_;
  QLabel* hint_;
  SettingsForm::Switch* focus_;
  PanelButton* start_;
};

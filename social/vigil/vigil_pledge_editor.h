#pragma once
// "Mes engagements": one field per pledge line of the vigil service, each
// with a menu of today's tasks when there are some, and "Garder pour la
// prochaine veillée". Typing changes the service's lines in memory only;
// picking a task or pressing the button stores them for the pledge slot.
// Labels and titles show as they are. 340 × 300 inside a 12-point margin.

#include <QList>
#include <QWidget>

class ChoiceList;
class PanelButton;
class QLineEdit;
class QToolButton;
class VigilMapLobbyPanelModel;

class VigilPledgeEditor : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 340;
  static constexpr int kHeight = 300;
  static constexpr int kPadding = 12;

  // The model outlives the editor.
  explicit VigilPledgeEditor(VigilMapLobbyPanelModel& model, QWidget* parent = nullptr);

  QLineEdit* field(qsizetype line) const { return fields_.value(line); }
  QToolButton* menuButton(qsizetype line) const { return menus_.value(line); }
  PanelButton* saveButton() const { return save_; }
  // Opens the suggestions of a line over the editor, as its button does
  // (none without groups); a pick writes the line.
  ChoiceList* openSuggestions(qsizetype line);

 private:
  void refresh();

  VigilMapLobbyPanelModel& model_;
  QList<QLineEdit*> fields_;
  QList<QToolButton*> menus_;
  PanelButton* save_;
};

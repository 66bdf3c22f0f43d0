#pragma once
// The "Général" tab: the general settings model as a grouped form. Every
// control hands the user's change to the model and shows what the model
// says after it; the rows that only make sense while a switch is on hide
// with it.

#include <QWidget>

#include "app/settings/general_settings_model.h"
#include "app/settings/settings_form.h"

class QComboBox;
class QPushButton;
class QTimeEdit;

class GeneralSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  // `chooseFolder` asks the user for a folder, starting at the one given;
  // empty when cancelled. None: a folder dialog.
  using FolderChooser = std::function<QString(QWidget* parent, const QString& current)>;
  // `chooseProgram` asks for an executable file, starting at the one given;
  // empty when cancelled. None: a file dialog that lists executables only.
  using ProgramChooser = std::function<QString(QWidget* parent, const QString& current)>;

  // Takes the model (made its child).
  explicit GeneralSettingsTab(GeneralSettingsModel* model, FolderChooser chooseFolder = {},
                              QWidget* parent = nullptr, ProgramChooser chooseProgram = {});

  GeneralSettingsModel& model() const { return *model_; }

 private:
  void refresh();
  void refreshDefaultCalendar();
  void addFocusProgramRow(SettingsForm::Section* section, GeneralSettingsModel::FocusHook hook,
                          const QString& title, const char* name);
  SettingsForm::Switch* addSwitch(SettingsForm::Section* section, const QString& symbol, const QString& title,
                                  void (GeneralSettingsModel::*set)(bool), const char* name);

  GeneralSettingsModel* model_;
  FolderChooser chooseFolder_;
  ProgramChooser chooseProgram_;
  struct FocusProgramRow {
    GeneralSettingsModel::FocusHook hook;
    QWidget* row;
    QPushButton* clear;
  };
  QList<FocusProgramRow> focusPrograms_;
  SettingsForm::Switch* launchAtLogin_;
  SettingsForm::ChoiceList* appearance_;
  SettingsForm::ChoiceList* titleMode_;
  SettingsForm::ChoiceList* language_;
  QWidget* folderRow_;
  QComboBox* defaultCalendar_;
  QWidget* defaultCalendarRow_;
  SettingsForm::Switch* forge_;
  QWidget* forgeRow_;
  SettingsForm::KeyField* hotKey_;
  SettingsForm::Section* forgeSection_;
  SettingsForm::Switch* menagerie_;
  SettingsForm::Switch* peonScene_;
  SettingsForm::Switch* peonVoice_;
  QWidget* peonSceneRow_;
  QWidget* peonVoiceRow_;
  QWidget* testsRow_;
  QPushButton* testPeon_;
  QPushButton* testVoice_;
  SettingsForm::Switch* herald_;
  QWidget* heraldTimeRow_;
  QTimeEdit* heraldTime_;
  QComboBox* mode_;
  SettingsForm::Stepper* actors_;
  SettingsForm::Switch* ambient_;
};

#pragma once
// The "Intégrations" tab: paints the nine sections of its model and
// forwards clicks. Showing the tab runs the model's appearance work; a
// button starts its task and returns at once (the task holds the stores,
// never this widget).

#include <QList>
#include <QWidget>

#include "app/settings/integrations_settings_model.h"
#include "app/settings/settings_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

class IntegrationsSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  // Takes the model as its child.
  explicit IntegrationsSettingsTab(IntegrationsSettingsModel* model, QWidget* parent = nullptr);

  // The vault's folder chooser: directories only, with its prompt and message.
  static IntegrationsSettingsModel::FolderDialog folderDialog(QWidget* parent);

  IntegrationsSettingsModel* model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  using Service = IntegrationsSettingsModel::Service;
  using Row = IntegrationsSettingsModel::Row;

  class StatusValue;
  // Labelled rows kept in step with the model's rows of the same place.
  struct Rows {
    QList<QWidget*> rows;
    QList<SettingsForm::ThemedLabel*> values;
  };
  struct ServiceWidgets {
    StatusValue* status = nullptr;
    Rows details;
    QPushButton* connect = nullptr;
    QPushButton* refresh = nullptr;
    QPushButton* disconnect = nullptr;
    Rows counters;
  };
  struct SourceRow {
    QWidget* row = nullptr;
    SettingsForm::ThemedLabel* title = nullptr;
    SettingsForm::ThemedLabel* caption = nullptr;
    SettingsForm::Symbol* warning = nullptr;
  };

  Rows addRows(SettingsForm::Section* section, const QList<Row>& rows);
  static void show(const Rows& widgets, const QList<Row>& rows);
  QWidget* addButtons(SettingsForm::Section* section, const QList<QPushButton*>& buttons);
  QPushButton* newButton(const QString& name);
  void buildService(SettingsForm::Section* section, Service service, const char* name);
  void buildLinear(SettingsForm::Section* section, SettingsForm::Section* workspaces);
  void buildNotionDiagnostics(SettingsForm::Section* section);
  void buildIdentity(SettingsForm::Section* section);
  void buildQueue(SettingsForm::Section* section);
  void update();
  void updateLinear();
  void updateWorkspaces();
  void updateNotionDiagnostics();
  void updateIdentity();

  IntegrationsSettingsModel* model_;
  QList<std::pair<Service, ServiceWidgets>> services_;

  StatusValue* linearStatus_ = nullptr;
  Rows linearAccount_;
  QPushButton* linearConnect_ = nullptr;
  QPushButton* linearRefresh_ = nullptr;
  QToolButton* devToggle_ = nullptr;
  QWidget* devOptions_ = nullptr;
  QLineEdit* clientID_ = nullptr;
  QLineEdit* apiKey_ = nullptr;
  QPushButton* localOAuth_ = nullptr;
  QPushButton* personalKey_ = nullptr;
  QPushButton* linearDisconnect_ = nullptr;
  QWidget* workspaceList_ = nullptr;
  QVBoxLayout* workspaceLayout_ = nullptr;
  SettingsForm::ThemedLabel* noWorkspace_ = nullptr;
  QList<IntegrationsSettingsModel::WorkspaceRow> shownWorkspaces_;

  Rows diagnostics_;
  QWidget* noBaseRow_ = nullptr;
  SettingsForm::ThemedLabel* noBase_ = nullptr;
  QList<SourceRow> sources_;

  QWidget* profileRow_ = nullptr;
  QComboBox* profile_ = nullptr;
  QWidget* refreshVaultRow_ = nullptr;
  QWidget* connectVaultRow_ = nullptr;

  Rows queue_;
  QPushButton* queueRefresh_ = nullptr;
};

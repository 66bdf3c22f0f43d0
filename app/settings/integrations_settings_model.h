#pragma once
// What the "Intégrations" tab shows and does: nine sections in a fixed order
// (Linear, its workspaces, Todoist, Notion, Google Calendar, Microsoft,
// Asana, the household profile credited for completions, the queue of
// external quests), each computed here from the stores the tab reads.
//
// Every button starts a store operation and returns at once; its task
// holds only the long-lived stores (the vault store by a shared handle),
// never the model or the widget, so it runs to its end when the tab or the
// window closes. The operations never throw: each store tells
// the outcome in its status line, which the sections show as plain text.
//
// The personal Linear key is held only while typed: it goes to the Linear
// store's key connection and nowhere else (never saved, logged or shown).

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "services/connections/asana_store.h"
#include "services/connections/google_calendar_store.h"
#include "services/connections/microsoft_store.h"
#include "services/connections/notion_store.h"
#include "services/connections/todoist_store.h"
#include "services/linear/linear_auth_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/vault/vault_store.h"

class IntegrationsSettingsModel : public QObject {
  Q_OBJECT

 public:
  // The app's stores; all must outlive every task a button starts.
  struct Stores {
    LinearAuthStore& linear;
    TodoistStore& todoist;
    NotionStore& notion;
    GoogleCalendarStore& googleCalendar;
    MicrosoftStore& microsoft;
    AsanaStore& asana;
    IntegrationPipelineStore& pipeline;
    // Where the local Linear client identifier is saved.
    Preferences& preferences;
    // The zone the last sync times are written in.
    const Clock& clock;
    // Whether the build or the preferences name a usable Kelvara server.
    // Without one, every button that needs it is off and its section says
    // why in one line.
    bool backendConfigured = true;
  };
  // Shows the folder chooser (directories only); the folder chosen, or
  // empty when the user cancelled.
  using FolderDialog = std::function<QString()>;

  // The services that share the connect, refresh and disconnect row.
  enum class Service { todoist, notion, googleCalendar, microsoft, asana };

  struct Row {
    QString label;
    QString value;
    bool visible = true;
    bool operator==(const Row&) const = default;
  };
  // A "Statut" row: the store's line, "checkmark.circle.fill" in green
  // when connected, else "circle" in the secondary colour.
  struct Status {
    QString text;
    bool connected = false;
    QString symbol() const;
  };
  struct Button {
    QString title;
    bool enabled = true;
    bool operator==(const Button&) const = default;
  };
  // A section's frame: the header, its symbol (none for a plain header) and
  // the note under it (none for the workspaces).
  struct Frame {
    QString header;
    QString symbol;
    QString footer;
  };

  struct ServiceState {
    Status status;
    QList<Row> details;  // above the buttons
    Button connect;
    Button refresh;
    Button disconnect;
    QList<Row> counters;  // under the buttons
  };
  struct DataSourceRow {
    QString id;
    QString title;
    QString caption;  // "5 lignes, 0 quêtes détectées"
    bool warning = false;
  };
  struct NotionDiagnosticsState {
    bool visible = false;
    Row visibleBases;
    Row rowsRead;
    QString noBaseText;  // empty while some base is visible
    QList<DataSourceRow> sources;
  };
  struct WorkspaceRow {
    QString id;
    QString label;
    std::optional<QString> viewerName;
    bool active = false;
    bool operator==(const WorkspaceRow&) const = default;
  };

  static constexpr qsizetype kDataSourceRows = 8;

  // `vault` is the app's one vault store, which the side-quest lists read
  // too; the model's tasks hold it as well.
  IntegrationsSettingsModel(Stores stores, std::shared_ptr<VaultStore> vault, FolderDialog chooseFolder,
                            QLocale locale = QLocale(), QObject* parent = nullptr);

  // The nine sections, in their order.
  static QList<Frame> frames();

  // --- Linear ---
  Status linearStatus() const;
  Row linearAccount() const;
  Button linearConnect() const;
  Button linearRefresh() const;
  Button localOAuth() const;
  Button personalKeyConnect() const;
  Button linearDisconnect() const;
  QString clientID() const;
  // Every keystroke: the store's identifier changes, nothing is saved.
  void editClientID(const QString& text);
  // Return: saves the field trimmed, or forgets it when blank.
  void submitClientID();
  const QString& apiKey() const { return apiKey_; }
  void editApiKey(const QString& text);
  // The workspaces in the store's order; none: noWorkspaceText().
  QList<WorkspaceRow> workspaceRows() const;
  QString noWorkspaceText() const;

  // --- Todoist, Notion, Google Calendar, Microsoft, Asana ---
  ServiceState service(Service service) const;
  NotionDiagnosticsState notionDiagnostics() const;

  // --- Household profile ---
  bool hasVaultFolder() const;
  // "Non défini", then each profile's name in the vault's order.
  QStringList profileChoices() const;
  // The choice shown as chosen; -1 when the stored profile is not listed.
  int profileChoice() const;
  void chooseProfile(int index);

  // --- Queue of external quests ---
  // "Statut", then the five counts (shown once the pipeline answered).
  QList<Row> queueRows() const;
  Button queueRefresh() const;

  // --- What the tab and the buttons start (each returns at once) ---
  // The work done each time the tab is shown.
  QCoro::Task<> refreshInitialState();
  QCoro::Task<> connectLinear();
  QCoro::Task<> refreshLinear();
  QCoro::Task<> startLocalOAuth();
  QCoro::Task<> connectWithPersonalKey();
  // At once, without a task; the key field empties.
  void disconnectLinear();
  QCoro::Task<> selectWorkspace(const QString& id);
  QCoro::Task<> connectService(Service service);
  QCoro::Task<> refreshService(Service service);
  QCoro::Task<> disconnectService(Service service);
  // Asks for the folder; a chosen one is kept and the vault read.
  QCoro::Task<> connectVault();
  QCoro::Task<> refreshVault();
  QCoro::Task<> refreshQueue();

 signals:
  // Something any section shows moved.
  void changed();

 private:
  void watch(QObject* store);
  ProviderConnectionStore& provider(Service service) const;
  ServiceState withoutBackend(ServiceState state) const;
  QString lastSync(const std::optional<QDateTime>& at) const;
  qsizetype pipelineCount(const QString& provider) const;

  Stores stores_;
  std::shared_ptr<VaultStore> vault_;
  FolderDialog chooseFolder_;
  QLocale locale_;
  QString apiKey_;
};

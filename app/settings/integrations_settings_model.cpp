/*
 * Translates the state of the integration stores into rows, buttons and texts for the settings
 * tab, and its clicks into store operations. The stores own the state, while the model itself
 * keeps little more than the personal key being typed. Notify signals of the stores are forwarded
 * as `changed()`, after which the tab can read everything again. Actions are coroutines, and most
 * of those altering a linked service end with a forced pipeline refresh, so that the queue
 * follows. Without a configured server, linking and refreshing the backend services are switched
 * off, whereas the vault and a Linear link by personal key go on working.
 */
#include "app/settings/integrations_settings_model.h"

#include <QMetaProperty>

#include "app/ui/localized.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"
#include "services/backend/backend_settings.h"
#include "services/linear/linear_oauth_config.h"

using Model = IntegrationsSettingsModel;

namespace {

QString number(qint64 count) { return QString::number(count); }

Model::Row row(const char* label, const QString& value, bool visible = true) {
  return {localized(label), value, visible};
}

Model::Button button(const char* title, bool enabled = true) { return {localized(title), enabled}; }

// "Compte" (or "Espace de travail") shown while the store holds an account.
template <class Connection>
Model::Row account(const char* label, const std::optional<Connection>& connection, const QString& name) {
  // A hidden row gets an empty value, so no old account name lingers in it.
  return row(label, connection ? name : QString(), connection.has_value());
}

// "Config manquante": shown once the backend said it lacks the service.
template <class Config>
Model::Row missingConfig(const std::optional<Config>& config) {
  // No configuration received yet is not the same as a missing one: the row stays hidden until the
  // backend has answered.
  const bool unconfigured = config && !config->configured;
  return row("Config manquante", unconfigured ? config->missing.join(QStringLiteral(", ")) : QString(),
             unconfigured);
}

template <class Config>
bool connectAllowed(const std::optional<Config>& config) {
  // Allowed while the answer is still unknown; only an explicit "not configured" disables the
  // button.
  return !config || config->configured;
}

Model::Status statusOf(const BackendConnectionStore& store) {
  return {store.statusLine(), store.isConnected()};
}

// The pipeline refreshed (forced) after a store operation.
QCoro::Task<> thenPipeline(QCoro::Task<> operation, IntegrationPipelineStore& pipeline) {
  // A QCoro task starts when it is created, so the operation is already under way here. It is
  // awaited first so that the pipeline is asked after the service has changed; if it throws, the
  // refresh below does not run.
  co_await std::move(operation);
  co_await pipeline.refresh(true);
}

// A free function taking its arguments by value: the coroutine keeps its own copy of the store
// references and a share of the vault, and does not touch the model after a suspension. The stores
// referred to must still outlive it.
QCoro::Task<> appear(Model::Stores stores, std::shared_ptr<VaultStore> vault) {
  // Comes before the server check because a personal key links Linear without a server.
  if (stores.linear.isConnected()) {
    co_await stores.linear.refreshWorkspaces(false);
    co_await stores.linear.refresh(false);
  }
  // Without a server the linked services have nothing to tell.
  if (!stores.backendConfigured) {
    // The vault needs a folder, not the server, so it is refreshed on this path too.
    if (vault->hasFolder()) co_await vault->refresh();
    co_return;
  }
  if (stores.todoist.isConnected()) co_await stores.todoist.refresh(false);
  co_await stores.notion.refresh();
  co_await stores.googleCalendar.refresh();
  co_await stores.microsoft.refresh();
  co_await stores.asana.refresh();
  co_await stores.pipeline.refresh(false);
  if (vault->hasFolder()) co_await vault->refresh();
}

QCoro::Task<> refreshLinearThenPipeline(Model::Stores stores) {
  // Workspaces first, then the tickets, then the queue built on them; all three are forced because
  // the user asked.
  co_await stores.linear.refreshWorkspaces(true);
  co_await stores.linear.refresh(true);
  co_await stores.pipeline.refresh(true);
}

QCoro::Task<> keepVaultFolder(std::shared_ptr<VaultStore> vault, QString folder) {
  // An empty folder means the choice was cancelled. In that case, or when the service rejects the
  // folder, the earlier state stays untouched.
  if (folder.isEmpty() || !vault->service().setFolder(folder)) co_return;
  // Set once the service has accepted the folder, and before the refresh, so the tab can show the
  // folder while its content loads.
  vault->setHasFolder(true);
  co_await vault->refresh();
}

// The `shared_ptr` parameter lives in the coroutine's frame and keeps the vault alive until the
// refresh ends, even if the model goes first.
QCoro::Task<> refreshVaultStore(std::shared_ptr<VaultStore> vault) { co_await vault->refresh(); }

// The key is taken by value, so editing or clearing the field while the connection is in progress
// does not alter the key in use.
QCoro::Task<> personalKey(LinearAuthStore& linear, QString key) {
  co_await linear.connectWithPersonalAPIKey(std::move(key));
}

}  // namespace

QString Model::Status::symbol() const {
  return connected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

Model::IntegrationsSettingsModel(Stores stores, std::shared_ptr<VaultStore> vault, FolderDialog chooseFolder,
                                 QLocale locale, QObject* parent)
    : QObject(parent),
      stores_(stores),
      vault_(std::move(vault)),
      chooseFolder_(std::move(chooseFolder)),
      locale_(std::move(locale)) {
  // Uses the members, not the parameters: `vault` has already been moved from by the time the body
  // runs.
  for (QObject* store : std::initializer_list<QObject*>{&stores_.linear, &stores_.todoist, &stores_.notion,
                                                        &stores_.googleCalendar, &stores_.microsoft,
                                                        &stores_.asana, &stores_.pipeline, vault_.get()})
    watch(store);
}

// Every published property of the store redraws the tab.
void Model::watch(QObject* store) {
  // Signals are connected to a signal through their meta-methods, because the notify signals are
  // discovered at run time and have no common type.
  const QMetaMethod redraw = metaObject()->method(metaObject()->indexOfSignal("changed()"));
  const QMetaObject* meta = store->metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    // Properties without a notify signal are skipped. Several properties may share one; the unique
    // connection then makes the repeats fail, so one emission gives one `changed()` instead of
    // several.
    if (property.hasNotifySignal())
      connect(store, property.notifySignal(), this, redraw, Qt::UniqueConnection);
  }
}

QList<Model::Frame> Model::frames() {
  // Takes the untranslated literals and translates them at each call, so a later call follows a
  // change of language. A null footer gives an empty text.
  const auto frame = [](const char* header, const char* symbol, const char* footer) {
    return Frame{localized(header), QString::fromLatin1(symbol), footer ? localized(footer) : QString()};
  };
  return {
      frame("Linear", "ticket",
            "Les tickets Linear deviennent des quêtes de royaume. Chaque espace de travail doit être autorisé une "
            "fois via OAuth."),
      frame("Espaces de travail Linear", "", nullptr),
      frame("Todoist", "checklist",
            "Les tâches Todoist deviennent des quêtes annexes. Les points ne sont crédités que pour les "
            "tâches cochées depuis Kelvara."),
      frame("Notion", "doc.richtext",
            "Notion partage seulement les pages et bases sélectionnées pendant l'OAuth. Une ligne devient "
            "une quête si elle contient au moins un signal de tâche : statut, checkbox, date, responsable "
            "ou label."),
      frame("Google Calendar", "calendar",
            "Google Calendar ajoute tes agendas Google par le serveur Kelvara. Le dossier des calendriers "
            "reste ta source principale : un agenda déjà synchronisé dans ce dossier n'a pas besoin d'être "
            "connecté ici aussi."),
      frame("Microsoft (To Do + Outlook)", "checkmark.square",
            "Un seul compte Microsoft connecte à la fois Microsoft To Do (tâches cochables en quêtes "
            "annexes) et Outlook Calendar (événements dans la grille). Les scopes demandés : tâches en "
            "lecture/écriture, calendrier en lecture."),
      frame("Asana", "circle.hexagongrid",
            "Asana partage les tâches qui te sont assignées dans tes espaces de travail. Les cocher ici les "
            "termine aussi dans Asana."),
      frame("Identité des tâches", "",
            "Kelvara utilise ce profil pour créditer Nestrova quand une tâche externe est cochée."),
      frame("File RPG automatisée", "",
            "Cette file est générée automatiquement à partir des intégrations connectées. Ce n'est pas une "
            "intégration séparée."),
  };
}

// --- Linear ---

Model::Status Model::linearStatus() const {
  // A personal key links Linear without a server; the backend's way needs one.
  if (!stores_.backendConfigured && !stores_.linear.isConnected())
    return {BackendSettings::requiredLine(), false};
  // Also reached without a server when a personal key has linked Linear, so the real status is
  // shown then.
  return {stores_.linear.statusLine(), stores_.linear.isConnected()};
}

Model::Row Model::linearAccount() const {
  const std::optional<QString>& name = stores_.linear.viewerName();
  return row("Compte", name.value_or(QString()), name.has_value());
}

Model::Button Model::linearConnect() const {
  // With backend OAuth in use, connecting again adds a workspace, hence the other title. Both
  // forms go through the server and are disabled without it.
  return stores_.linear.hasBackendOAuth() ? button("Ajouter un espace de travail", stores_.backendConfigured)
                                          : button("Connecter Linear", stores_.backendConfigured);
}

Model::Button Model::linearRefresh() const {
  // Off while a load is running, so a second click cannot start another refresh on top of it.
  return button("Rafraîchir", stores_.linear.isConnected() && !stores_.linear.isLoading());
}

Model::Button Model::localOAuth() const {
  // Depends on a client ID that is more than spaces, not on the server.
  return button("OAuth local dev", !stores_.linear.clientID().trimmed().isEmpty());
}

Model::Button Model::personalKeyConnect() const {
  // Trimming serves this test alone; the key is passed on as it was typed.
  return button("Connecter avec clé perso", !apiKey_.trimmed().isEmpty());
}

Model::Button Model::linearDisconnect() const { return button("Déconnecter", stores_.linear.isConnected()); }

QString Model::clientID() const { return stores_.linear.clientID(); }

// Updates the store while the user types, without writing to the preferences; `submitClientID`
// does that.
void Model::editClientID(const QString& text) { stores_.linear.setClientID(text); }

void Model::submitClientID() {
  LinearOAuthConfig::setClientID(stores_.preferences, stores_.linear.clientID());
}

void Model::editApiKey(const QString& text) {
  // Without this check, a view that writes the text back whenever `changed()` arrives could set
  // off the signal again and again.
  if (text == apiKey_) return;
  apiKey_ = text;
  emit changed();
}

QList<Model::WorkspaceRow> Model::workspaceRows() const {
  QList<WorkspaceRow> rows;
  const std::optional<QString>& selected = stores_.linear.selectedWorkspaceID();
  for (const LinearWorkspace& workspace : stores_.linear.workspaces())
    rows.append({workspace.id, workspace.label(), workspace.viewerName, selected == workspace.id});
  // With no workspace selected the optional is empty and equals no identifier, so none of the rows
  // is marked.
  return rows;
}

QString Model::noWorkspaceText() const {
  // An empty text means there is nothing to explain, since the list has rows to show.
  if (!stores_.linear.workspaces().isEmpty()) return {};
  return stores_.linear.hasBackendOAuth()
             ? localized("Aucun espace de travail chargé. Rafraîchis ou reconnecte Linear.")
             : localized("Aucun espace de travail Linear connecté.");
}

// --- The services linked through the backend ---

ProviderConnectionStore& Model::provider(Service service) const {
  switch (service) {
    case Service::notion:
      return stores_.notion;
    case Service::microsoft:
      return stores_.microsoft;
    case Service::asana:
    default:
      return stores_.asana;
  }
}

QString Model::lastSync(const std::optional<QDateTime>& at) const {
  // Shown in the time zone of the injected clock, not that of the system; without a date the text
  // is empty.
  return at ? DateSkeleton::mediumDateShortTime(*at, stores_.clock.timeZone(), locale_.name()) : QString();
}

qsizetype Model::pipelineCount(const QString& provider) const {
  qsizetype count = 0;
  for (const IntegrationPipelineItem& item : stores_.pipeline.items())
    count += item.provider == provider ? 1 : 0;
  return count;
}

Model::ServiceState Model::service(Service service) const {
  ServiceState state;
  switch (service) {
    case Service::todoist: {
      const TodoistStore& todoist = stores_.todoist;
      const std::optional<TodoistConnection>& connection = todoist.connection();
      QString name;
      if (connection)
        name = connection->userName.value_or(connection->userEmail.value_or(QStringLiteral("Todoist")));
      state.status = statusOf(todoist);
      state.details = {
          account("Compte", connection, name),
          row("Dernière sync", lastSync(todoist.lastSyncAt()), todoist.lastSyncAt().has_value())};
      state.connect = button(todoist.isConnected() ? "Reconnecter Todoist" : "Connecter Todoist");
      state.refresh = button("Rafraîchir", todoist.isConnected() && !todoist.isLoading());
      state.disconnect = button("Déconnecter", todoist.isConnected());
      state.counters = {row("Tâches ouvertes", number(todoist.tasks().size())),
                        row("Projets", number(todoist.projects().size())),
                        row("Labels", number(todoist.labels().size()))};
      return withoutBackend(state);
    }
    case Service::googleCalendar: {
      const GoogleCalendarStore& google = stores_.googleCalendar;
      const auto& config = google.config();
      const QString name = google.connection()
                               ? google.connection()->accountLabel.value_or(QStringLiteral("Google Calendar"))
                               : QString();
      // Needs a received configuration that says so, and no link: once the account is connected
      // the row disappears, whatever the configuration says.
      const bool awaitsValidation = config && config->publicEnabled == false && !google.isConnected();
      state.status = statusOf(google);
      state.details = {
          account("Compte", google.connection(), name), missingConfig(config),
          row("Accès public", awaitsValidation ? localized("En attente de validation Google") : QString(),
              awaitsValidation),
          row("Dernière sync", lastSync(google.lastSyncAt()), google.lastSyncAt().has_value())};
      state.connect =
          button(google.isConnected() ? "Reconnecter Google Calendar" : "Connecter Google Calendar",
                 google.canStartOAuth());
      state.refresh = button("Rafraîchir", google.isConnected() && !google.isLoading());
      state.disconnect = button("Déconnecter", google.isConnected());
      state.counters = {row("Calendriers cloud", number(google.calendars().size())),
                        row("Événements Google", number(google.eventCount()))};
      return withoutBackend(state);
    }
    case Service::notion: {
      const NotionStore& notion = stores_.notion;
      const auto& connection = notion.connection();
      const QString name =
          connection ? providerAccountLabel(*connection, QStringLiteral("Notion")) : QString();
      state.status = statusOf(notion);
      state.details = {account("Espace de travail", connection, name), missingConfig(notion.config())};
      state.connect = button(notion.isConnected() ? "Reconnecter Notion" : "Connecter Notion",
                             connectAllowed(notion.config()));
      // The count comes from the pipeline's items, not from Notion's store, so it moves when the
      // pipeline is refreshed.
      state.counters = {row("Pages en file RPG", number(pipelineCount(QStringLiteral("notion"))))};
      break;
    }
    case Service::microsoft: {
      const MicrosoftStore& microsoft = stores_.microsoft;
      const auto& connection = microsoft.connection();
      const QString name =
          connection ? connection->accountLabel.value_or(QStringLiteral("Microsoft")) : QString();
      state.status = statusOf(microsoft);
      state.details = {account("Compte", connection, name), missingConfig(microsoft.config())};
      state.connect = button(microsoft.isConnected() ? "Reconnecter Microsoft" : "Connecter Microsoft",
                             connectAllowed(microsoft.config()));
      state.counters = {
          row("Tâches To Do en file RPG", number(pipelineCount(QStringLiteral("microsoft-todo")))),
          row("Événements Outlook", number(pipelineCount(QStringLiteral("microsoft-calendar"))))};
      break;
    }
    case Service::asana: {
      const AsanaStore& asana = stores_.asana;
      const auto& connection = asana.connection();
      const QString name =
          connection ? connection->accountLabel.value_or(QStringLiteral("Asana")) : QString();
      state.status = statusOf(asana);
      state.details = {account("Compte", connection, name), missingConfig(asana.config())};
      state.connect = button(asana.isConnected() ? "Reconnecter Asana" : "Connecter Asana",
                             connectAllowed(asana.config()));
      state.counters = {row("Tâches Asana en file RPG", number(pipelineCount(QStringLiteral("asana"))))};
      break;
    }
  }
  // Notion, Microsoft and Asana refresh whether linked or not: that is how
  // they learn the link.
  const ProviderConnectionStore& store = provider(service);
  state.refresh = button("Rafraîchir", !store.isLoading());
  state.disconnect = button("Déconnecter", store.isConnected());
  return withoutBackend(state);
}

// Without a server, linking and refreshing could only fail: both are off and
// the status says why. Disconnecting stays, to forget a link made before.
Model::ServiceState Model::withoutBackend(ServiceState state) const {
  if (stores_.backendConfigured) return state;
  state.status = {BackendSettings::requiredLine(), false};
  state.connect.enabled = false;
  state.refresh.enabled = false;
  return state;
}

Model::NotionDiagnosticsState Model::notionDiagnostics() const {
  const std::optional<NotionDiagnostics>& diagnostics = stores_.notion.diagnostics();
  NotionDiagnosticsState state;
  state.visible = diagnostics.has_value();
  // Before any diagnostics the count is 0 and the row hidden, so that 0 is not shown as a result.
  state.visibleBases =
      row("Bases visibles", number(diagnostics ? diagnostics->dataSources.size() : 0), state.visible);
  state.rowsRead = row("Lignes lues", number(diagnostics ? diagnostics->dataSourcePageCount.value_or(0) : 0),
                       state.visible);
  // Three outcomes from here: no diagnostics, diagnostics without a base (a text tells how to
  // select one), or a list of bases.
  if (!diagnostics) return state;
  if (diagnostics->dataSources.isEmpty()) {
    state.noBaseText = localized(
        "Aucune base Notion n'est visible. Relance Reconnecter Notion et sélectionne explicitement ta table "
        "ou sa page parente.");
    return state;
  }
  for (const NotionDiagnosticDataSource& source :
       diagnostics->dataSources.first(std::min(kDataSourceRows, diagnostics->dataSources.size()))) {
    // An unknown count is written as 0 in the caption; the flag below tells the two apart.
    const qint64 pages = source.pageCount.value_or(0);
    const qint64 tasks = source.taskCount.value_or(0);
    // Each count agrees with its own noun: "1 ligne, 2 quêtes détectées".
    const QString caption =
        Format::format(Loc::plural("notion.source.rows", pages, "%lld ligne", "%lld lignes"), {pages}) +
        QStringLiteral(", ") +
        Format::format(Loc::plural("notion.source.quests", tasks, "%lld quête détectée", "%lld quêtes détectées"),
                       {tasks});
    state.sources.append({source.id, source.title, caption,
                          source.pageCount && pages >= 1 && tasks == 0});
  }
  return state;
}

// --- Household profile ---

bool Model::hasVaultFolder() const { return vault_->hasFolder(); }

QStringList Model::profileChoices() const {
  // The entry for "no profile" takes index 0, which shifts the profile at position i to index i +
  // 1. `profileChoice` and `chooseProfile` rely on the same shift.
  QStringList choices{localized("Non défini")};
  for (const VaultProfile& profile : vault_->profiles()) choices.append(profile.name);
  return choices;
}

int Model::profileChoice() const {
  const std::optional<QString>& id = vault_->creditProfileId();
  if (!id) return 0;
  const QList<VaultProfile>& profiles = vault_->profiles();
  for (qsizetype i = 0; i < profiles.size(); ++i) {
    if (profiles[i].id == *id) return int(i) + 1;
  }
  // A profile is stored but is not in the current list. This differs from 0, which would claim
  // that none had been chosen.
  return -1;
}

void Model::chooseProfile(int index) {
  const QList<VaultProfile>& profiles = vault_->profiles();
  if (index == 0) {
    // Clears the stored profile rather than storing an empty identifier.
    vault_->setCreditProfileId(std::nullopt);
  } else if (index > 0 && index <= profiles.size()) {
    // Undoes the shift: with three profiles, index 3 picks position 2. Indexes outside 0 to 3,
    // such as -1, fall through and change nothing.
    vault_->setCreditProfileId(profiles[index - 1].id);
  }
}

// --- Queue ---

QList<Model::Row> Model::queueRows() const {
  const std::optional<IntegrationPipelineSummary> summary = stores_.pipeline.summary();
  // Stands in while no summary has arrived, so the rows can be built without a check for each
  // count; `shown` hides them meanwhile. The status row stays visible in both cases.
  const IntegrationPipelineSummary counts = summary.value_or(IntegrationPipelineSummary());
  const bool shown = summary.has_value();
  return {row("Statut",
              stores_.backendConfigured ? stores_.pipeline.statusLine() : BackendSettings::requiredLine()),
          row("Total", number(counts.total), shown),
          row("À traiter", number(counts.open), shown),
          row("Proches", number(counts.dueSoon), shown),
          row("En retard", number(counts.overdue), shown),
          row("Menaces fortes", number(counts.highThreat), shown)};
}

Model::Button Model::queueRefresh() const {
  return button("Rafraîchir la file RPG", stores_.backendConfigured && !stores_.pipeline.isLoading());
}

// --- Actions ---

QCoro::Task<> Model::refreshInitialState() { return appear(stores_, vault_); }

QCoro::Task<> Model::connectLinear() { return stores_.linear.beginBackendOAuth(); }

QCoro::Task<> Model::refreshLinear() { return refreshLinearThenPipeline(stores_); }

QCoro::Task<> Model::startLocalOAuth() {
  // The client ID is written to the preferences before the flow starts, so it is kept even if the
  // user did not submit the field.
  submitClientID();
  return stores_.linear.beginLocalOAuthForDevelopment();
}

QCoro::Task<> Model::connectWithPersonalKey() { return personalKey(stores_.linear, apiKey_); }

void Model::disconnectLinear() {
  stores_.linear.disconnect();
  // Drops the typed key too, so it cannot be used to link again by a stray click. `changed()` is
  // emitted here only if there was a key to clear.
  editApiKey(QString());
}

QCoro::Task<> Model::selectWorkspace(const QString& id) { return stores_.linear.selectWorkspace(id); }

QCoro::Task<> Model::connectService(Service service) {
  switch (service) {
    case Service::todoist:
      return stores_.todoist.beginOAuth();
    case Service::googleCalendar:
      return stores_.googleCalendar.beginOAuth();
    default:
      // Notion, Microsoft and Asana share one interface, so they need no case of their own; the
      // two named above have stores outside it.
      return provider(service).beginOAuth();
  }
}

QCoro::Task<> Model::refreshService(Service service) {
  switch (service) {
    case Service::todoist:
      // Uses `syncNow`, not the `refresh(false)` made when the tab appears, since this one is the
      // user's own request.
      return thenPipeline(stores_.todoist.syncNow(), stores_.pipeline);
    case Service::googleCalendar:
      return thenPipeline(stores_.googleCalendar.syncNow(), stores_.pipeline);
    default:
      return thenPipeline(provider(service).refresh(), stores_.pipeline);
  }
}

QCoro::Task<> Model::disconnectService(Service service) {
  switch (service) {
    case Service::todoist:
      return thenPipeline(stores_.todoist.disconnect(), stores_.pipeline);
    case Service::googleCalendar:
      // The store's unlinking already refreshes the pipeline; the section
      // asks once more, as the other sections' refreshes do.
      return thenPipeline(stores_.googleCalendar.disconnect(), stores_.pipeline);
    default:
      // The store's unlinking ends with the pipeline's refresh.
      return provider(service).disconnect();
  }
}

QCoro::Task<> Model::connectVault() {
  // Without a chooser the folder is empty, which `keepVaultFolder` treats like a cancelled dialog.
  // The choice is made before the coroutine starts.
  const QString folder = chooseFolder_ ? chooseFolder_() : QString();
  return keepVaultFolder(vault_, folder);
}

QCoro::Task<> Model::refreshVault() { return refreshVaultStore(vault_); }

// Forced, like the pipeline refreshes that follow the service operations.
QCoro::Task<> Model::refreshQueue() { return stores_.pipeline.refresh(true); }

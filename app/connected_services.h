#pragma once
// The services the user links through the maker's backend, as the shell
// holds them: the Todoist, Notion, Google Calendar, Microsoft and Asana
// stores over their backend clients, the loop that keeps Google Calendar,
// the pipeline and the quest window fresh, and how the application delegate
// reaches them (the callback handlers and the launch hooks). The Google
// Calendar store is handed to the pipeline, which answers the rest of the
// app's Google questions through it.

#include <QList>
#include <memory>

#include "app/app_delegate.h"
#include "data/quest_store.h"
#include "services/connections/asana_store.h"
#include "services/connections/google_calendar_background_sync.h"
#include "services/connections/google_calendar_store.h"
#include "services/connections/microsoft_store.h"
#include "services/connections/notion_store.h"
#include "services/connections/todoist_store.h"
#include "services/pipeline/integration_pipeline_store.h"

class ConnectedServices {
 public:
  struct Clients {
    const KelvaraTodoistBackendClient& todoist;
    const KelvaraNotionBackendClient& notion;
    const KelvaraGoogleCalendarBackendClient& googleCalendar;
    const KelvaraMicrosoftBackendClient& microsoft;
    const KelvaraAsanaBackendClient& asana;
  };

  // Everything given must outlive this object.
  ConnectedServices(Clients clients, BackendConnectionStore::Services services,
                    IntegrationPipelineStore& pipeline, QuestStore& quests, Scheduler& scheduler);
  ~ConnectedServices();

  TodoistStore& todoist() { return *todoist_; }
  NotionStore& notion() { return *notion_; }
  GoogleCalendarStore& googleCalendar() { return *googleCalendar_; }
  MicrosoftStore& microsoft() { return *microsoft_; }
  AsanaStore& asana() { return *asana_; }
  GoogleCalendarBackgroundSync& backgroundSync() { return *backgroundSync_; }

  // The stores in the order the delegate offers them a URL: Todoist, Notion,
  // Google Calendar, Microsoft, Asana.
  QList<UrlCallbackHandler*> callbackHandlers() const;
  // The loop and the Google Calendar store behind the delegate's hooks.
  void hookInto(LaunchHooks& hooks);

  // A store as the delegate sees it.
  using CallbackHandler = StoreCallbackHandler<BackendConnectionStore>;

 private:
  TodoistClientBackend todoistBackend_;
  NotionStore::ClientBackend notionBackend_;
  GoogleCalendarClientBackend googleCalendarBackend_;
  MicrosoftStore::ClientBackend microsoftBackend_;
  AsanaStore::ClientBackend asanaBackend_;
  std::unique_ptr<TodoistStore> todoist_;
  std::unique_ptr<NotionStore> notion_;
  std::unique_ptr<GoogleCalendarStore> googleCalendar_;
  std::unique_ptr<MicrosoftStore> microsoft_;
  std::unique_ptr<AsanaStore> asana_;
  std::unique_ptr<GoogleCalendarBackgroundSync> backgroundSync_;
  std::vector<std::unique_ptr<CallbackHandler>> handlers_;
  IntegrationPipelineStore& pipeline_;
};

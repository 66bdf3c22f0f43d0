/*
 * Builds the five linked-service stores over their backends, ties the Google Calendar one to the
 * pipeline and the background loop, and exposes them to the delegate as URL handlers and launch
 * hooks. Construction goes from backends to stores to the loop and handlers, and the members are
 * destroyed in the reverse order.
 */
#include "app/connected_services.h"

ConnectedServices::ConnectedServices(Clients clients, BackendConnectionStore::Services services,
                                     IntegrationPipelineStore& pipeline, QuestStore& quests,
                                     Scheduler& scheduler)
    : todoistBackend_(clients.todoist),
      notionBackend_(clients.notion),
      googleCalendarBackend_(clients.googleCalendar),
      microsoftBackend_(clients.microsoft),
      asanaBackend_(clients.asana),
      pipeline_(pipeline) {
  todoist_ = std::make_unique<TodoistStore>(todoistBackend_, services);
  notion_ = std::make_unique<NotionStore>(notionBackend_, services, pipeline);
  googleCalendar_ = std::make_unique<GoogleCalendarStore>(googleCalendarBackend_, services, pipeline);
  microsoft_ = std::make_unique<MicrosoftStore>(microsoftBackend_, services, pipeline);
  asana_ = std::make_unique<AsanaStore>(asanaBackend_, services, pipeline);
  // Needs the store created above, and the destructor undoes it before that store is destroyed.
  pipeline.useGoogleCalendar(*googleCalendar_);
  backgroundSync_ = std::make_unique<GoogleCalendarBackgroundSync>(*googleCalendar_, pipeline, quests,
                                                                   services.clock, scheduler);
  // The element type is spelled out because the five pointers have different types. The order here
  // is the order in which callbackHandlers() lists them.
  for (BackendConnectionStore* store : std::initializer_list<BackendConnectionStore*>{
           todoist_.get(), notion_.get(), googleCalendar_.get(), microsoft_.get(), asana_.get()}) {
    handlers_.push_back(std::make_unique<CallbackHandler>(*store));
  }
}

ConnectedServices::~ConnectedServices() {
  // The pipeline outlives the Google Calendar store: from now on it answers
  // as without one (that link holds no state, so one serves every instance).
  static NoGoogleCalendarLink noGoogle;
  pipeline_.useGoogleCalendar(noGoogle);
}

// The pointers stay owned by this object, so whoever takes the list must be gone before it.
QList<UrlCallbackHandler*> ConnectedServices::callbackHandlers() const {
  QList<UrlCallbackHandler*> handlers;
  for (const auto& handler : handlers_) handlers.append(handler.get());
  return handlers;
}

// The hooks capture this and must not be called once this object is destroyed. Each looks up its
// answer when called, so a later connection shows without hooking in again.
void ConnectedServices::hookInto(LaunchHooks& hooks) {
  hooks.startBackgroundSync = [this] { backgroundSync_->start(); };
  hooks.refreshBackgroundSyncNow = [this] { return backgroundSync_->refreshNow(); };
  hooks.googleCalendarConnected = [this] { return googleCalendar_->isConnected(); };
}

/*
 * Holds the last pipeline answer and serves it as items, calendar entries and status to the quest
 * and calendar code. Fetches go through refresh(), which lets one run at a time, and each good
 * answer ends in publish(). Completing or deleting an item sends its action through the client,
 * hides the item by its id and forces a refresh, so it stays out of sight until the backend stops
 * returning it. The coroutines hold a QPointer to the store and test it after a wait, because the
 * store may be destroyed meanwhile.
 */
#include "services/pipeline/integration_pipeline_store.h"

#include <QLocale>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "services/backend/backend_http_error.h"

namespace {

QString describe(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString pipelineFailure(const QString& description) {
  return Format::format(Loc::text("Pipeline : %@"), {description});
}

}  // namespace

IntegrationPipelineStore::IntegrationPipelineStore(IntegrationPipelineClient& client, const Clock& clock,
                                                   const Preferences& preferences,
                                                   WorkspaceSelection selectedWorkspaceID, QObject* parent)
    : IntegrationSources(parent),
      client_(client),
      clock_(clock),
      preferences_(preferences),
      selectedWorkspaceID_(std::move(selectedWorkspaceID)),
      statusLine_(Loc::text("Pipeline non chargé")) {}

QList<IntegrationPipelineItem> IntegrationPipelineStore::items() const {
  if (!response_) return {};
  // With nothing hidden the list is returned as it is; QList shares its data, so this copies no
  // items.
  if (suppressedItemIDs_.isEmpty()) return response_->items;
  QList<IntegrationPipelineItem> kept;
  for (const IntegrationPipelineItem& item : response_->items) {
    if (!suppressedItemIDs_.contains(item.id)) kept.append(item);
  }
  return kept;
}

QList<IntegrationProviderStatus> IntegrationPipelineStore::providers() const {
  return response_ ? response_->providers : QList<IntegrationProviderStatus>();
}

std::optional<IntegrationPipelineSummary> IntegrationPipelineStore::summary() const {
  if (!response_) return std::nullopt;
  return response_->summary;
}

QList<IntegrationCalendarSource> IntegrationPipelineStore::calendarSources() const {
  return IntegrationCalendarSource::of(items(), QLocale());
}

QList<IntegrationPipelineItem> IntegrationPipelineStore::calendarItems(
    const DateInterval& interval, const QSet<QString>& hiddenCalendarIDs) const {
  QList<IntegrationPipelineItem> inside;
  for (const CalendarEntry& entry : calendarIndex()) {
    if (!entry.span.overlaps(interval) || hiddenCalendarIDs.contains(entry.calendarID)) continue;
    // Entries exist only for the current response_, so it is set and the position is in range
    // here. Hidden items are tested now rather than in the index, so hiding one needs no rebuild.
    const IntegrationPipelineItem& item = response_->items.at(entry.index);
    if (!suppressedItemIDs_.contains(item.id)) inside.append(item);
  }
  return inside;
}

const QList<IntegrationPipelineStore::CalendarEntry>& IntegrationPipelineStore::calendarIndex() const {
  const QTimeZone zone = clock_.timeZone();
  // Spans depend on the time zone, so the index is rebuilt when the clock's zone changes, or after
  // publish() has cleared indexedZone_.
  if (indexedZone_ && *indexedZone_ == zone) return calendarIndex_;
  calendarIndex_.clear();
  indexedZone_ = zone;
  if (!response_) return calendarIndex_;
  for (qsizetype i = 0; i < response_->items.size(); ++i) {
    const IntegrationPipelineItem& item = response_->items.at(i);
    // Items that give no span get no entry, so calendarItems() never returns them.
    if (const auto span = item.dayEventSpan(zone))
      calendarIndex_.append({i, item.integrationCalendarID(), *span});
  }
  return calendarIndex_;
}

std::optional<IntegrationPipelineItem> IntegrationPipelineStore::item(const QString& calendarQuestID) const {
  const QString quest = QStringLiteral("quest_");
  const QString integration = QStringLiteral("integration:");
  // The quest store asks for every quest, the user's own included.
  if (!calendarQuestID.contains(integration)) return std::nullopt;
  for (const IntegrationPipelineItem& candidate : items()) {
    if (!candidate.isGridCalendarItem()) continue;
    // For id "g1", provider "google-calendar" and providerItemId "ev-g1", the accepted forms are
    // "integration:g1" and "integration:google-calendar:ev-g1", each with or without "quest_" in
    // front.
    const QString byID = integration + candidate.id;
    const QString byProvider = integration + candidate.provider + u':' + candidate.providerItemId;
    if (calendarQuestID == quest + byID || calendarQuestID == quest + byProvider || calendarQuestID == byID ||
        calendarQuestID == byProvider) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::optional<IntegrationPipelineItem> IntegrationPipelineStore::googleCalendarItem(
    const Quest& quest) const {
  for (const IntegrationPipelineItem& candidate : items()) {
    // Compares content instead of IDs; with several matches, the first in the answer's order wins.
    if (candidate.matchesCalendarQuestContent(quest)) return candidate;
  }
  return std::nullopt;
}

SourceReadState IntegrationPipelineStore::readState() const {
  // An answer outranks a later failure: once one has arrived, a failed refresh still leaves the
  // state at read.
  if (response_) return SourceReadState::read;
  // No backend: the user set no pipeline up, and there is nothing in it.
  if (!client_.isConfigured()) return SourceReadState::read;
  return fetchFailed_ ? SourceReadState::unreadable : SourceReadState::loading;
}

QCoro::Task<> IntegrationPipelineStore::refresh(bool force) {
  if (isLoading_) {
    // The caller does not wait for the running fetch. A forced call is remembered and an unforced
    // one dropped, so two forced calls and a plain one during a fetch add one forced round.
    pendingRefreshForce_ = pendingRefreshForce_ || force;
    co_return;
  }
  QPointer<IntegrationPipelineStore> self(this);
  setLoading(true);
  pendingRefreshForce_ = false;
  co_await performRefresh(force);
  // self is tested first, since the flag belongs to a store that may be gone. A forced call during
  // the extra round brings another, and isLoading_ stays true throughout.
  while (self && pendingRefreshForce_) {
    pendingRefreshForce_ = false;
    co_await performRefresh(true);
  }
  if (self) setLoading(false);
}

QCoro::Task<> IntegrationPipelineStore::performRefresh(bool force) {
  QPointer<IntegrationPipelineStore> self(this);
  const std::optional<QString> workspaceID = selectedWorkspaceID_ ? selectedWorkspaceID_() : std::nullopt;
  // The store always asks for every linked provider.
  const QStringList providers;
  std::optional<IntegrationPipelineResponse> answer;
  QString failure;
  // A fetch with no backend to ask fails as not configured: that says
  // nothing against a backend configured later.
  const bool configured = client_.isConfigured();
  try {
    answer = co_await client_.pipeline(force, providers, workspaceID);
  } catch (const std::exception& e) {
    failure = describe(e);
  }
  if (!self) co_return;
  if (!answer) {
    if (configured) fetchFailed_ = true;
    // The previous answer is kept on failure, so the lists go on showing the last good data.
    setStatusLine(pipelineFailure(failure));
    co_return;
  }
  publish(std::move(*answer));
}

void IntegrationPipelineStore::publish(IntegrationPipelineResponse answer) {
  response_ = std::move(answer);
  // Must come before the signals: a slot that calls calendarItems() would otherwise use old
  // positions against the new list.
  indexedZone_.reset();
  if (!suppressedItemIDs_.isEmpty()) {
    QSet<QString> answered;
    for (const IntegrationPipelineItem& item : response_->items) answered.insert(item.id);
    // Keeps hiding the ids that are still returned and forgets the rest: with a and b hidden and
    // an answer of b and c, only b stays hidden.
    suppressedItemIDs_.intersect(answered);
  }
  emit responseChanged();
  emit itemsChanged();
  const qint64 total = response_->summary.total;
  setStatusLine(
      total == 0 ? Loc::text("Aucune quête externe active.")
                 : Format::format(Loc::plural("pipeline.normalised", total, "%lld quête externe normalisée.",
                                              "%lld quêtes externes normalisées."),
                                  {total}));
  emit didRefresh();
}

// The item is taken by value because refresh() replaces the list it may have come from.
QCoro::Task<bool> IntegrationPipelineStore::complete(IntegrationPipelineItem item) {
  // Its caller pays on true: a second press while the first runs, or on an
  // item already done or deleted here, is refused, whatever the backend
  // would answer to closing it again.
  if (completing_.contains(item.id) || suppressedItemIDs_.contains(item.id)) co_return false;
  const std::optional<IntegrationPipelineAction> action = item.completeAction();
  if (!action) {
    setStatusLine(Format::format(Loc::text("Aucune action de complétion pour %@."), {item.title}));
    co_return false;
  }
  QPointer<IntegrationPipelineStore> self(this);
  completing_.insert(item.id);
  std::optional<QString> failure;
  try {
    co_await client_.perform(*action);
  } catch (const BackendHttpError& e) {
    failure = completionErrorMessage(item, e.status(), e.message());
  } catch (const std::exception& e) {
    failure = pipelineFailure(describe(e));
  }
  if (!self) co_return false;
  // No wait lies between this and suppress(), so a second press cannot slip in between the two
  // guards.
  completing_.remove(item.id);
  if (failure) {
    setStatusLine(*failure);
    co_return false;
  }
  // Done here: hidden until the backend stops returning it, like a deletion.
  suppress(item.id, true);
  // Returns at once if a fetch is already running; the item stays hidden in the meantime.
  co_await refresh(true);
  // The action has gone through by now, so the answer is true even if the store is gone.
  if (!self) co_return true;
  // Set after the refresh, which writes its own status line.
  setStatusLine(Format::format(Loc::text("%@ terminé."), {item.title}));
  co_return true;
}

QCoro::Task<bool> IntegrationPipelineStore::deleteItem(IntegrationPipelineItem item) {
  const std::optional<IntegrationPipelineAction> action = item.deletionAction();
  if (!action) {
    setStatusLine(Format::format(Loc::text("Aucune action de suppression pour %@."), {item.title}));
    co_return false;
  }
  QPointer<IntegrationPipelineStore> self(this);
  // Gone from every list at once, before the backend answers.
  suppress(item.id, true);
  std::optional<QString> failure;
  try {
    co_await client_.perform(*action);
  } catch (const std::exception& e) {
    failure = pipelineFailure(describe(e));
  }
  if (!self) co_return false;
  if (failure) {
    // Undoes the hiding above, which came before the outcome was known.
    suppress(item.id, false);
    setStatusLine(*failure);
    co_return false;
  }
  co_await refresh(true);
  if (!self) co_return true;
  setStatusLine(Format::format(Loc::text("%@ supprimé."), {item.title}));
  co_return true;
}

// Read at each call, so a changed preference shows in the next title.
RPGMode IntegrationPipelineStore::currentRPGMode() const {
  return IntegrationPipelineItem::currentRPGMode(preferences_.stringValue(QStringLiteral("rpg_mode")));
}

QuestDisplayTitle IntegrationPipelineStore::questDisplayTitle(const IntegrationPipelineItem& item,
                                                              const std::optional<QDateTime>& start,
                                                              const std::optional<qint64>& durationMin,
                                                              const std::optional<RPGMode>& mode) const {
  return item.questDisplayTitle(start, durationMin, mode ? *mode : currentRPGMode(), clock_.now(),
                                clock_.timeZone());
}

void IntegrationPipelineStore::setStatusLine(const QString& line) {
  if (line == statusLine_) return;
  statusLine_ = line;
  emit statusLineChanged();
}

void IntegrationPipelineStore::setLoading(bool loading) {
  if (loading == isLoading_) return;
  isLoading_ = loading;
  emit isLoadingChanged();
}

void IntegrationPipelineStore::suppress(const QString& itemID, bool hidden) {
  // Worked out before the insert below, or a newly hidden item would look already hidden. For
  // showing, remove() does the work and tells whether the id was there.
  const bool changed = hidden ? !suppressedItemIDs_.contains(itemID) : suppressedItemIDs_.remove(itemID);
  if (hidden) suppressedItemIDs_.insert(itemID);
  if (changed) emit itemsChanged();
}

QString IntegrationPipelineStore::completionErrorMessage(const IntegrationPipelineItem& item, int status,
                                                         const QString& backendMessage) {
  // Only Notion's 400 and 422 get the advice; any other failure shows the backend's message and
  // status, such as "Pipeline : Not found (404)".
  if (item.provider == QLatin1String("notion") && (status == 422 || status == 400)) {
    return Loc::text(
        "Notion ne peut pas cocher cette quête. Ajoute une checkbox Done/Fait ou un statut final "
        "Done/Fait/Terminé dans la base, puis rafraîchis.");
  }
  return Format::format(Loc::text("Pipeline : %@ (%lld)"), {backendMessage, qint64(status)});
}

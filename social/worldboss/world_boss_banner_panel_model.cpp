/*
 * Keeps the state of the enlisting form and runs the attempt as a coroutine. Whether sending is
 * possible is computed at each call from the text, the running flag and the service, so changed()
 * is emitted for the service's changes as well as for the model's own.
 */
#include "social/worldboss/world_boss_banner_panel_model.h"

#include <QPointer>
#include <exception>

#include "rules/core/text.h"
#include "services/backend/backend_settings.h"
#include "services/worldboss/world_boss_service.h"
#include "social/worldboss/world_boss_sheet_model.h"

WorldBossBannerPanelModel::WorldBossBannerPanelModel(WorldBossService& service, std::function<void()> onClose,
                                                     QObject* parent)
    : QObject(parent), service_(service), onClose_(std::move(onClose)) {
  connect(&service_, &WorldBossService::changed, this, &WorldBossBannerPanelModel::changed);
}

void WorldBossBannerPanelModel::setPseudo(const QString& pseudo) {
  if (pseudo == pseudo_) return;
  pseudo_ = pseudo;
  emit changed();
}

bool WorldBossBannerPanelModel::isPseudoAcceptable() const {
  // Counts what a reader sees as characters: "e" with a combining accent followed by "x" is three
  // code points but two graphemes, and passes.
  return Text::graphemeCount(Text::trimWhitespaceAndNewlines(pseudo_)) >= 2;
}

bool WorldBossBannerPanelModel::canEnlist() const {
  return isPseudoAcceptable() && !isEnlisting_ && service_.hasBackend();
}

std::optional<QString> WorldBossBannerPanelModel::noBackendLine() const {
  if (service_.hasBackend()) return std::nullopt;
  return BackendSettings::requiredLine();
}

void WorldBossBannerPanelModel::appear() {
  const std::optional<TovikSyncPayload> payload = service_.currentPayload();
  setPseudo(payload ? payload->name : QString());
}

QCoro::Task<> WorldBossBannerPanelModel::enlist() {
  if (!canEnlist()) co_return;
  // Set before the first wait, so a second click during the attempt is turned away by canEnlist().
  isEnlisting_ = true;
  errorMessage_.reset();
  emit changed();
  QPointer<WorldBossBannerPanelModel> self(this);
  std::optional<QString> failure;
  try {
    QCoro::Task<> enlisting = service_.enlist(pseudo_);
    co_await enlisting;
  } catch (const std::exception& e) {
    failure = WorldBossSheetModel::enlistFailure(e);
  }
  // Closed while enlisting: the service finished the attempt, nothing shows it.
  if (!self) co_return;
  if (!failure && onClose_) {
    onClose_();
    // The host's callback may destroy the panel and this model with it, so the members below are
    // touched only after another look.
    if (!self) co_return;
  }
  errorMessage_ = failure;
  isEnlisting_ = false;
  emit changed();
}

#include "services/guild/guild_service.h"

#include <QPointer>

GuildService::GuildService(Keychain& keychain, SecretCalls::Run run, QObject* parent)
    : QObject(parent), secrets_(keychain, run) {
  refreshMembership();
}

QCoro::Task<> GuildService::refreshMembership() {
  QPointer<GuildService> self(this);
  QCoro::Task<std::optional<QString>> reading = secrets_.string(QString::fromLatin1(kApiKeyAccount));
  const std::optional<QString> key = co_await reading;
  if (!self) co_return;
  const bool member = key && !key->isEmpty();
  if (member == isMember_) co_return;
  isMember_ = member;
  emit changed();
}

QCoro::Task<> GuildService::refreshSeasonIfStale() { co_return; }

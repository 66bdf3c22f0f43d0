#include "kingdom/stores/kingdom_giver_alias_store.h"

#include <QVariantMap>

#include "rules/kingdom/quest_offer_givers.h"

namespace {

QString key() { return QString::fromLatin1(KingdomGiverAliasStore::kKey); }

QHash<QString, QString> readAliases(const Preferences& preferences) {
  const std::optional<QVariantMap> stored = preferences.mapValue(key());
  if (!stored) return {};
  QHash<QString, QString> aliases;
  for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
    if (it.value().typeId() != QMetaType::QString) return {};
    aliases.insert(it.key(), it.value().toString());
  }
  return aliases;
}

}  // namespace

KingdomGiverAliasStore::KingdomGiverAliasStore(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences), aliases_(readAliases(preferences)) {}

void KingdomGiverAliasStore::link(const QuestOffers::Offer& offer, const QString& actorID) {
  const QStringList keys = QuestOfferGivers::aliasKeys(offer);
  if (keys.isEmpty()) return;
  for (const QString& aliasKey : keys) aliases_.insert(aliasKey, actorID);
  emit aliasesChanged();
  store();
}

void KingdomGiverAliasStore::unlink(const QuestOffers::Offer& offer) {
  if (!hasAlias(offer)) return;
  for (const QString& aliasKey : QuestOfferGivers::aliasKeys(offer)) aliases_.remove(aliasKey);
  emit aliasesChanged();
  store();
}

bool KingdomGiverAliasStore::hasAlias(const QuestOffers::Offer& offer) const {
  const QStringList keys = QuestOfferGivers::aliasKeys(offer);
  return std::any_of(keys.cbegin(), keys.cend(), [this](const QString& k) { return aliases_.contains(k); });
}

void KingdomGiverAliasStore::store() {
  QVariantMap map;
  for (auto it = aliases_.cbegin(); it != aliases_.cend(); ++it) map.insert(it.key(), it.value());
  preferences_.set(key(), map);
}

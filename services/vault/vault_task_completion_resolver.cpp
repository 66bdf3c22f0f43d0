/*
 * Scans the store's profiles in order for the credited id and returns the match as a copy, so the
 * caller owns it.
 */
#include "services/vault/vault_task_completion_resolver.h"

namespace VaultTaskCompletionResolver {

std::optional<VaultProfile> activeProfile(const VaultStore& store) {
  const std::optional<QString>& id = store.creditProfileId();
  if (!id) return std::nullopt;
  for (const VaultProfile& profile : store.profiles()) {
    if (profile.id == *id) return profile;
  }
  return std::nullopt;
}

}  // namespace VaultTaskCompletionResolver

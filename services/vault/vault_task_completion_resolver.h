#pragma once
// Which family member a vault completion was credited to, for the feeds that
// attribute it.

#include <optional>

#include "services/vault/vault_store.h"

namespace VaultTaskCompletionResolver {

// The first profile whose id is the store's credited profile; none when no
// profile is credited or it is not among the profiles.
std::optional<VaultProfile> activeProfile(const VaultStore& store);

}  // namespace VaultTaskCompletionResolver

#pragma once
// The realms as the kingdom's screens name them: the rules' own enumeration,
// so a realm passes between the rules and the screens unchanged. Its
// identifier is its raw value (toString); fromString takes exactly the six
// lower-case names, with no trimming and no case folding.

#include "rules/kingdom/kingdom_realm.h"

using KingdomRealmID = KingdomRealm;

// Precompiled after rules.h into the targets that link Qt Widgets (the app,
// the screens and their tests): the stores' headers that most of them
// include. Not in the other kinds: the rules share theirs, and must not see
// the stores.
#pragma once

#include "data/character_source.h"
#include "data/edited_event.h"
#include "data/integration_sources.h"
#include "data/kept_window.h"
#include "data/load_chain.h"
#include "data/quest_store.h"
#include "data/store_file.h"
#include "platform/event_store/event_listing.h"
#include "platform/event_store/event_store.h"
#include "platform/event_store/store_event.h"
#include "platform/notifications/notification_center.h"

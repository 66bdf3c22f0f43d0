#pragma once
// Which of the user's sources are connected, as the kingdom's zones read
// them: one flag per source, built afresh each time the shell asks and never
// stored. A zone is fed when any of its own sources is connected.

#include <QList>
#include <QString>
#include <QStringList>

#include "kingdom/core/kingdom_realm_id.h"
#include "rules/calendar/integration_provider_status.h"

struct KingdomZoneConnections {
  bool calendarAuthorized = false;
  bool googleCalendarConnected = false;
  bool nestrovaConnected = false;
  bool todoistConnected = false;
  bool notionConnected = false;
  bool linearConnected = false;
  bool remindersAuthorized = false;
  bool guildJoined = false;
  bool asanaConnected = false;
  bool microsoftConnected = false;

  // What the stores publish; the pipeline's flags come from its providers.
  struct Sources {
    bool calendarGranted = false;
    // The calendar folder (which holds the to-dos too) is set up but cannot
    // be read now (gone, locked).
    bool calendarFolderUnreadable = false;
    bool googleCalendarConnected = false;
    bool vaultHasFolder = false;
    bool todoistConnected = false;
    bool linearConnected = false;
    bool remindersAuthorized = false;
    bool guildMember = false;
    QList<IntegrationProviderStatus> providers;
  };
  static KingdomZoneConnections read(const Sources& sources);
  // True when a provider whose id is one of `ids` is connected; a provider
  // listed but not connected counts for nothing.
  static bool providerConnected(const QList<IntegrationProviderStatus>& providers, const QStringList& ids);

  bool hasAnySource(KingdomRealmID realm) const;
  bool hasAnySourceAtAll() const;

  bool operator==(const KingdomZoneConnections&) const = default;
};

#pragma once
// The texts and actions of one household task as a row: its quest name and
// own title, its date and reward, how it is ticked off and where its page is.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "kingdom/core/kingdom_productive_item.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/quest/rpg_mode.h"

// What names and dates a row: the narrative mode, now, the user's zone and
// the app language's locale name.
struct KingdomTaskRowContext {
  RPGMode mode = RPGMode::heroicPapa;
  QDateTime now;
  QTimeZone zone;
  QString localeName = QStringLiteral("fr");
};

namespace KingdomTaskRows {

// A line of one of the vault's lists ("02 - Maison/Listes", any case or
// accents): it shows its own title only.
bool isListTask(const QString& sourceRel);

// The Todoist task page of a "todoist:" id; nothing for any other.
std::optional<QUrl> todoistPage(const QString& taskID);

// The due day in the locale's medium style ("17 déc. 2026").
QString dueText(const QDateTime& due, const KingdomTaskRowContext& context);

}  // namespace KingdomTaskRows

struct KingdomTaskPanelRowModel {
  QString sourceName;   // the provider's name, "Todoist" or "Nestrova"
  bool canComplete = true;  // false: a dashed circle, no button
  QString completeHelp;     // the button's, or the dashed circle's, help
  std::optional<QUrl> openURL;
  QString openHelp;
  QString title;
  std::optional<QString> subtitle;  // the own title under the quest name
  QStringList details;              // the date when dated, "+n XP", "+n or"

  static KingdomTaskPanelRowModel make(const VaultSideQuest& task,
                                       const std::optional<KingdomProductiveItem>& productive,
                                       const KingdomTaskRowContext& context);
};

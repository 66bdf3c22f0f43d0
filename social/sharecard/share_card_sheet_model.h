#pragma once
// The share sheet's choices: the exploits offered (the day's quests, else the
// character's feat), which one is chosen, the picker's texts and sizes. The
// chosen index is always read within the list, so a stale index can never
// point past it.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/quest.h"
#include "social/sharecard/share_exploit.h"

class ShareCardSheetModel {
 public:
  // `now` picks the quest nearest the present when none is named.
  ShareCardSheetModel(const TovikSyncPayload& payload, const QList<Quest>& quests,
                      const std::optional<QString>& initialQuestID, const QDateTime& now,
                      const QTimeZone& zone, const QLocale& locale);

  const QList<ShareExploit>& options() const { return options_; }
  // min(selected, count − 1).
  int chosenIndex() const;
  const ShareExploit& chosen() const { return options_.at(chosenIndex()); }
  // False when the index was already the chosen one.
  bool select(int index);

  // The picker shows only with two exploits or more.
  bool showsPicker() const { return options_.size() >= 2; }
  // "09:30 · Réunion", or the label alone without a time.
  QString pickerLine() const;
  QString countText() const;
  // The list popover: 38 points per exploit and 12 more, at most 280.
  static int listHeight(int count);

  // Among the quests in option order: the first whose id is `initialQuestID`;
  // else, with two quests or more, the one nearest `now` (0 while it runs,
  // both ends included; a quest lasts at least one minute; the earlier wins
  // a tie); else 0.
  static int initialSelection(const QList<Quest>& ordered, const std::optional<QString>& initialQuestID,
                              const QDateTime& now);

  // The footer's label: the share button once an image is ready, else the
  // waiting label.
  static QString footerTitle(bool imageReady);

 private:
  QList<ShareExploit> options_;
  int selected_ = 0;
};

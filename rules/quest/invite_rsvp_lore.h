#pragma once
// The texts around an invitation the user received: the notice asking for an
// answer and the line once accepted (in the voice of the narrative mode), the
// labels of the answer actions and the confirmations after an answer.

#include <QString>

#include "rules/quest/rpg_mode.h"

namespace InviteRSVPLore {

struct Strings {
  QString noticeTitle;
  QString noticeBody;
  QString accepted;

  bool operator==(const Strings&) const = default;
};

// Each field in the current language on its own ("invitersvp.<mode>.title",
// ".body", ".accepted").
Strings strings(RPGMode mode);

QString acceptAction();
QString tentativeAction();
QString declineAction();
QString tentativeConfirmed();
QString declinedConfirmed();
QString failed();

}  // namespace InviteRSVPLore

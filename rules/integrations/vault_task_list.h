#pragma once
// A household list of the vault (a file of "02 - Maison/Listes") and one of
// its open lines.

#include <QString>

struct VaultTaskList {
  QString sourceRel;  // the file, relative to the vault
  QString title;
  bool operator==(const VaultTaskList&) const = default;
};

struct VaultTaskListItem {
  QString id;  // the line's reward key
  QString title;
  QString listTitle;
  QString sourceRel;
  bool operator==(const VaultTaskListItem&) const = default;
};

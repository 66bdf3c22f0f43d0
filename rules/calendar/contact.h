#pragma once
// One person of the user's address book, with only what invitee suggestions
// read: the given and family names and the e-mail addresses, in the card's
// order and as stored (neither trimmed nor lower-cased).

#include <QString>
#include <QStringList>

struct Contact {
  QString givenName;
  QString familyName;
  QStringList emailAddresses;

  bool operator==(const Contact&) const = default;
};

#pragma once
// One proposed invitee: a person's name and one of their addresses.

#include <QString>

struct ContactSuggestion {
  // Given and family names joined by one blank, an empty part left out;
  // empty when the person has neither.
  QString name;
  // Trimmed of blanks and line breaks; letter case as stored.
  QString email;

  // What lists identify a suggestion by: the name, "|", the address.
  QString id() const { return name + QLatin1Char('|') + email; }

  bool operator==(const ContactSuggestion&) const = default;
};

size_t qHash(const ContactSuggestion& suggestion, size_t seed = 0);

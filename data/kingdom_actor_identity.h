#pragma once
// Who the user is among the people of the sources, as they declared it in the
// identity settings: a snapshot handed to the rules that place the user on the
// kingdom map. The identity store offers the same matching on its live values.
//
// Texts are compared normalised: trimmed of white space and line breaks,
// then folded (case and diacritics).

#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <optional>

#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_context.h"

struct KingdomActorIdentity {
  QString displayName;
  QSet<QString> emailAliases;  // normalised
  std::optional<QString> familyProfileID;
  std::optional<QString> linearMemberID;

  bool operator==(const KingdomActorIdentity&) const = default;

  // The pieces of the alias text between ",", ";", spaces and line breaks,
  // normalised, that contain "@".
  static QSet<QString> parseEmailAliases(const QString& text);
  // The same aliases in the order they were written, each once.
  static QStringList emailAliasList(const QString& text);
  static QString normalized(const QString& text);
  // On normalised names: equal, or first words of at least 3 characters of
  // which one starts with the other. An empty name matches nothing.
  static bool namesMatch(const QString& a, const QString& b);

  // The smallest alias in string order.
  std::optional<QString> primaryEmail() const;
  // The declared profile decides; without one (or an empty one), the fallback.
  bool isCurrentFamilyProfile(const QString& id, const std::optional<QString>& fallbackCreditProfileID) const;
  // The declared member id, then the e-mail among the aliases, then the name
  // against the display name, the selected member label and the fallback
  // viewer name. A different declared id does not stop the later tests.
  bool isCurrentLinearMember(const QString& id, const QString& name, const std::optional<QString>& email,
                             const std::optional<QString>& fallbackViewerName,
                             const std::optional<QString>& selectedMemberLabel) const;
  // The label of the declared Linear member: looked up on the given issue,
  // then among the teams' members, then on each issue, in order; its display
  // name, else name, else e-mail, else "Membre". Absent without a declared
  // member or when no member has its id.
  std::optional<QString> selectedMemberLabel(const std::optional<LinearIssue>& including,
                                             const QList<LinearTeamContext>& teams,
                                             const QList<LinearIssue>& issues) const;
};

#pragma once
// What the user declared about themself in the identity settings, kept in the
// preferences: the name and e-mail addresses to recognise them by in
// attendee lists, the household profile and the Linear member that are them,
// and whether calendar meetings without them animate the kingdom.
//
// The preferences are read once, at creation, which writes nothing; each
// change of a field writes its preference. One instance per process.

#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "platform/preferences/preferences.h"

class KingdomActorIdentityStore : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY changed)
  Q_PROPERTY(QString emailAliasesText READ emailAliasesText WRITE setEmailAliasesText NOTIFY changed)
  Q_PROPERTY(bool animateCalendarMeetingsWithoutCurrentUser READ animateCalendarMeetingsWithoutCurrentUser
                 WRITE setAnimateCalendarMeetingsWithoutCurrentUser NOTIFY changed)

 public:
  static constexpr const char* kDisplayNameKey = "kingdom.identity.displayName";
  static constexpr const char* kEmailAliasesKey = "kingdom.identity.emailAliases";
  static constexpr const char* kFamilyProfileKey = "kingdom.identity.familyProfileID";
  static constexpr const char* kLinearMemberKey = "kingdom.identity.linearMemberID";
  static constexpr const char* kAnimateMeetingsKey =
      "kingdom.identity.animateCalendarMeetingsWithoutCurrentUser";

  explicit KingdomActorIdentityStore(Preferences& preferences, QObject* parent = nullptr);

  // As typed; the preference holds it trimmed.
  const QString& displayName() const { return displayName_; }
  const QString& emailAliasesText() const { return emailAliasesText_; }
  const std::optional<QString>& familyProfileID() const { return familyProfileID_; }
  const std::optional<QString>& linearMemberID() const { return linearMemberID_; }
  // True unless the preference holds false.
  bool animateCalendarMeetingsWithoutCurrentUser() const { return animateMeetings_; }

  void setDisplayName(const QString& name);
  void setEmailAliasesText(const QString& text);
  void setFamilyProfileID(const std::optional<QString>& id);  // absent removes the preference
  void setLinearMemberID(const std::optional<QString>& id);   // absent removes the preference
  void setAnimateCalendarMeetingsWithoutCurrentUser(bool animate);

  // The live values as a snapshot for the rules.
  KingdomActorIdentity identity() const;
  QSet<QString> emailAliases() const { return KingdomActorIdentity::parseEmailAliases(emailAliasesText_); }
  // In the order the user wrote them.
  QStringList emailAliasList() const { return KingdomActorIdentity::emailAliasList(emailAliasesText_); }
  std::optional<QString> primaryEmail() const { return identity().primaryEmail(); }
  bool isCurrentFamilyProfile(const QString& id,
                              const std::optional<QString>& fallbackCreditProfileID) const {
    return identity().isCurrentFamilyProfile(id, fallbackCreditProfileID);
  }
  bool isCurrentLinearMember(const QString& id, const QString& name, const std::optional<QString>& email,
                             const std::optional<QString>& fallbackViewerName,
                             const std::optional<QString>& selectedMemberLabel) const {
    return identity().isCurrentLinearMember(id, name, email, fallbackViewerName, selectedMemberLabel);
  }

 signals:
  void changed();

 private:
  void setOptional(std::optional<QString>& field, const std::optional<QString>& value, const char* key);

  Preferences& preferences_;
  QString displayName_;
  QString emailAliasesText_;
  std::optional<QString> familyProfileID_;
  std::optional<QString> linearMemberID_;
  bool animateMeetings_ = true;
};

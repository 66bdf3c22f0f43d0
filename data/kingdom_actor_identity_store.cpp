/*
 * Holds the user's declared identity in memory and writes its changes to the preferences. Reads
 * are answered from memory; a setter updates its field, then the preference, and emits changed()
 * last, so that a listener finds the new value in place. Matching goes through identity(), which
 * builds a fresh snapshot on each call.
 */
#include "data/kingdom_actor_identity_store.h"

#include "rules/core/text.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

KingdomActorIdentityStore::KingdomActorIdentityStore(Preferences& preferences, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      displayName_(preferences.stringValue(key(kDisplayNameKey)).value_or(QString())),
      emailAliasesText_(preferences.stringValue(key(kEmailAliasesKey)).value_or(QString())),
      familyProfileID_(preferences.stringValue(key(kFamilyProfileKey))),
      linearMemberID_(preferences.stringValue(key(kLinearMemberKey))),
      animateMeetings_(preferences.boolValue(key(kAnimateMeetingsKey)).value_or(true)) {}

// The text is compared as typed: going from "Ana" to "Ana " is a change and is signalled, though
// the preference is given "Ana" both times.
void KingdomActorIdentityStore::setDisplayName(const QString& name) {
  if (name == displayName_) return;
  displayName_ = name;
  preferences_.set(key(kDisplayNameKey), Text::trimWhitespaceAndNewlines(name));
  emit changed();
}

void KingdomActorIdentityStore::setEmailAliasesText(const QString& text) {
  if (text == emailAliasesText_) return;
  emailAliasesText_ = text;
  preferences_.set(key(kEmailAliasesKey), text);
  emit changed();
}

void KingdomActorIdentityStore::setFamilyProfileID(const std::optional<QString>& id) {
  setOptional(familyProfileID_, id, kFamilyProfileKey);
}

void KingdomActorIdentityStore::setLinearMemberID(const std::optional<QString>& id) {
  setOptional(linearMemberID_, id, kLinearMemberKey);
}

void KingdomActorIdentityStore::setAnimateCalendarMeetingsWithoutCurrentUser(bool animate) {
  if (animate == animateMeetings_) return;
  animateMeetings_ = animate;
  preferences_.set(key(kAnimateMeetingsKey), animate);
  emit changed();
}

// The alias text is parsed anew on each call, so keep one snapshot when many members are to be
// tested.
KingdomActorIdentity KingdomActorIdentityStore::identity() const {
  return {displayName_, emailAliases(), familyProfileID_, linearMemberID_};
}

// An absent value and a present but empty one differ here: the first removes the preference, the
// second writes an empty text.
void KingdomActorIdentityStore::setOptional(std::optional<QString>& field,
                                            const std::optional<QString>& value, const char* name) {
  if (value == field) return;
  field = value;
  if (value) {
    preferences_.set(key(name), *value);
  } else {
    preferences_.remove(key(name));
  }
  emit changed();
}

#pragma once
// The organiser identity of outgoing invitations, without widget code: the
// address and name as typed (the preferences "invite.organizerEmail" and
// "invite.organizerName"), whether the address is usable, and which of the
// two faces the section shows. A usable address folds into a one-line
// summary; a missing or unusable one keeps the editor open with its hint.
//
// The address is judged exactly as typed, blanks included: the sender trims
// it later, but a trailing blank here still reads as a mistake to mend.

#include <QString>
#include <optional>

class InviteIdentityModel {
 public:
  static constexpr const char* kEmailKey = "invite.organizerEmail";
  static constexpr const char* kNameKey = "invite.organizerName";

  enum class Face { summary, editor };
  enum class Field { name, email };
  enum class Hint { none, missing, invalid };

  static bool isValid(const QString& email);
  // "Renseigne ton e-mail…" for an empty address, "E-mail invalide…" for a
  // rejected one (blanks only included), nothing for a usable one.
  static Hint hint(const QString& email);
  static QString hintText(Hint hint);

  // The section comes on screen: the editor unless the address is usable.
  void appear(const QString& email) { expanded_ = !isValid(email); }
  Face face(const QString& email) const {
    return isValid(email) && !expanded_ ? Face::summary : Face::editor;
  }
  // "Terminé" is offered while the address is usable.
  static bool offersDone(const QString& email) { return isValid(email); }
  // A click on the summary opens the editor (the address then takes the keys).
  void openEditor() { expanded_ = true; }
  // The keyboard moved: into a field or out of both. Answers whether a field
  // has it now; leaving both with a usable address folds the editor.
  bool focusMoved(std::optional<Field> field, const QString& email);
  bool expanded() const { return expanded_; }

 private:
  bool expanded_ = false;
};

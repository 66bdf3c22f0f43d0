#pragma once
// What the "Héros" tab shows and edits: the character's header (sprite,
// name, vocation line) and the three parts of its identity edited here, the
// name, the pronoun and the vocation.
//
// Each edit goes through the character store's identity operations, which
// adopt the shared copy first, write the file and share the record. An edit
// hands back the other identity fields as the record holds them, so the
// pronoun keeps the vocation and the vocation keeps the pronoun. Without a
// record nothing can be edited.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "data/character_source.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/vocation_role.h"

class TovikSettingsModel : public QObject {
  Q_OBJECT

 public:
  // The character store's identity operations.
  struct Editor {
    std::function<void(const QString& name)> setName;
    std::function<void(const QString& name, const std::optional<QString>& pronoun, VocationRole role,
                       RPGMode mode)>
        setIdentity;
  };

  struct Pronoun {
    QString value;  // stored
    QString label;  // shown
  };

  // `mode`: the narrative mode of the moment, for the vocation names.
  TovikSettingsModel(CharacterSource& character, Editor editor, std::function<RPGMode()> mode,
                     QObject* parent = nullptr);

  // "héros" (Le brave du quotidien) and "héroïne" (La vaillante du foyer),
  // labelled in the language of their first use.
  static const QList<Pronoun>& pronouns();

  bool hasRecord() const { return character_.payload().has_value(); }

  // Header.
  std::optional<QString> spriteAssetName() const;
  QString avatar() const;
  QString name() const;
  // The vocation's emoji, a space and its name, when the record names one.
  std::optional<QString> vocationLine() const;

  // What the name field starts with: the record's name, empty without one.
  QString nameFieldText() const;
  // Return in the name field: the store keeps the name trimmed and ignores a
  // blank one.
  void commitName(const QString& text);

  // The stored pronoun, "héros" when there is none.
  QString pronoun() const;
  // Its place in pronouns(); -1 for a pronoun that is neither.
  int pronounIndex() const;
  void setPronoun(const QString& value);

  // Every vocation, named in the current mode.
  static QList<VocationRole> vocations();
  QString vocationName(VocationRole role) const;
  // The stored vocation when it is a role's identifier, else the first role.
  VocationRole vocation() const;
  void setVocation(VocationRole role);

 signals:
  void changed();

 private:
  CharacterSource& character_;
  Editor editor_;
  std::function<RPGMode()> mode_;
};

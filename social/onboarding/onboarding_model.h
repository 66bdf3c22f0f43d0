#pragma once
// What the first-run flow holds while the user walks through it: the step,
// the narrative mode (written to the synced preference as soon as it is
// picked) and the hero's name, pronoun and vocation (written into the
// character record when the persona step is left forward). Nothing is kept
// across launches but what was written: a relaunch starts at the welcome.

#include <QObject>
#include <QString>
#include <optional>

#include "rules/quest/rpg_mode.h"
#include "rules/quest/vocation_role.h"
#include "social/onboarding/onboard_step.h"

class CloudKeyValueStore;
class Preferences;
class TovikStore;

class OnboardingModel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultPronoun = "héros";

  OnboardingModel(Preferences& preferences, CloudKeyValueStore& cloud, TovikStore& character,
                  QObject* parent = nullptr);

  OnboardStep step() const { return step_; }
  // Forward and back; nothing happens past either end. Leaving the persona
  // step forward is refused until the persona is complete, and stores it.
  bool advance();
  bool retreat();

  RPGMode rpgMode() const { return rpgMode_; }
  void setRpgMode(RPGMode mode);

  const QString& tovikName() const { return tovikName_; }
  void setTovikName(const QString& name);
  const QString& pronoun() const { return pronoun_; }
  void setPronoun(const QString& pronoun);
  std::optional<VocationRole> vocationRole() const { return vocationRole_; }
  void setVocationRole(VocationRole role);
  // A name with more than white space and a chosen vocation.
  bool personaComplete() const;

 signals:
  void changed();

 private:
  Preferences& preferences_;
  CloudKeyValueStore& cloud_;
  TovikStore& character_;
  OnboardStep step_ = OnboardStep::welcome;
  RPGMode rpgMode_;
  QString tovikName_;
  QString pronoun_ = QString::fromUtf8(kDefaultPronoun);
  std::optional<VocationRole> vocationRole_;
};

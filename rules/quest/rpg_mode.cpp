/*
 * Gives the display texts of the RPG modes. A mode selects a record of French literals, and the
 * public functions pass one of its fields to the localization lookup, together with a key built
 * from the mode and the field. The emoji skips that lookup and is the same in any language.
 */
#include "rules/quest/rpg_mode.h"

#include "rules/core/loc.h"

namespace {

// The literals are UTF-8 with accents and emoji, so they have to be converted with fromUtf8;
// reading them as Latin-1 would garble them.
struct ModeTexts {
  const char* emoji;
  const char* name;
  const char* cardSubtitle;
  const char* tagline;
  const char* forged;
};

const ModeTexts& textsOf(RPGMode mode) {
  static const ModeTexts heroicPapa{"⚔️", "Héroïque", "BRUMEVALE · PAPA & MAMAN",
                                    "L'épopée héroïque et tendre d'un papa ou d'une maman.",
                                    "⚔️ Quête forgée"};
  static const ModeTexts darkEpic{"💀", "Épique sombre", "LÉGENDE DES TÉNÈBRES",
                                  "Une légende grave, sombre et fatiguée.", "💀 Un pacte est scellé"};
  static const ModeTexts comic{"🤪", "Comique", "SAGA DU QUOTIDIEN",
                               "Le quotidien parental poussé à l'absurde.",
                               "🤪 Encore un truc à faire…"};
  static const ModeTexts mythological{"🏛️", "Mythologique", "ÉPOPÉE OLYMPIENNE",
                                      "Tu es un demi-dieu ; le quotidien, ton Olympe.",
                                      "🏛️ Le destin s'écrit"};
  static const ModeTexts fairyTale{"🧚", "Conte de fées", "CONTE DU QUOTIDIEN",
                                   "Un conte du soir, doux et merveilleux.", "🧚 Un nouveau vœu"};
  // The dungeon banner opens with a pick, not with the mode's die.
  static const ModeTexts donjon{"🎲", "Donjon", "CAMPAGNE DU QUOTIDIEN",
                                "Parodie JDR : une fine équipe d'aventuriers bras cassés.",
                                "⛏️ Encore du travail !"};
  // There is no default label, so compilers that check enum switches can point out a mode added
  // without texts. Donjon leaves through the break, which gives the function a return on every
  // path.
  switch (mode) {
    case RPGMode::heroicPapa:
      return heroicPapa;
    case RPGMode::darkEpic:
      return darkEpic;
    case RPGMode::comic:
      return comic;
    case RPGMode::mythological:
      return mythological;
    case RPGMode::fairyTale:
      return fairyTale;
    case RPGMode::donjon:
      break;
  }
  return donjon;
}

// The key has the form rpgmode.<mode>.<suffix>, with the mode as toString spells it. Changing that
// spelling or a suffix changes the key under which translations are looked up. The French text
// goes along as the second argument.
QString lookup(RPGMode mode, const char* suffix, const char* french) {
  return Loc::string(QStringLiteral("rpgmode.%1.%2").arg(toString(mode), QLatin1String(suffix)),
                     QString::fromUtf8(french));
}

}  // namespace

QString displayName(RPGMode mode) { return lookup(mode, "name", textsOf(mode).name); }

QString emoji(RPGMode mode) { return QString::fromUtf8(textsOf(mode).emoji); }

QString cardSubtitle(RPGMode mode) { return lookup(mode, "cardSubtitle", textsOf(mode).cardSubtitle); }

QString tagline(RPGMode mode) { return lookup(mode, "tagline", textsOf(mode).tagline); }

// The banner text brings its own emoji, which for donjon differs from emoji(mode), so callers
// shouldn't put the mode's emoji in front.
QString questForgedLabel(RPGMode mode) { return lookup(mode, "forged", textsOf(mode).forged); }

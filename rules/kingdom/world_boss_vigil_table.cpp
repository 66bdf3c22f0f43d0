/*
 * Lists the battle cries that cry() searches by key and localizedMessage() turns into text.
 */
#include "rules/kingdom/world_boss_vigil.h"

namespace WorldBossVigil {

// Players exchange the key, not the text, so renaming one makes cry() return nothing for whoever
// still receives the old key.
const QList<Cry>& cries() {
  // The French texts keep an ordinary space before "!".
  static const QList<Cry> table{
      {"tenez-bon", QStringLiteral("\U0001F525"), "Tenez bon !", "Hold fast!"},
      {"pour-le-royaume", QStringLiteral("\u2694\uFE0F"), "Pour le Royaume !", "For the Realm!"},
      {"belle-flamme", QStringLiteral("\U0001F56F\uFE0F"), "Belle flamme !", "What a flame!"},
      {"courage", QStringLiteral("\U0001F6E1\uFE0F"), "Courage !", "Courage!"},
      {"on-lache-rien", QStringLiteral("\U0001F4AA"), QString::fromUtf8("On ne lâche rien !"),
       "We never yield!"},
      {"presque", QStringLiteral("\u23F3"), "On y est presque !", "Almost there!"},
  };
  return table;
}

}  // namespace WorldBossVigil

#pragma once
// The raw content of loot: the French texts and emojis of the item and set
// skins. Lookups and localisation live in loot_skins.cpp.

#include "rules/quest/rpg_mode.h"

namespace LootTables {

struct SkinText {
  const char* name;
  const char* emoji;
  const char* effect;
};

struct ItemSkinRow {
  const char* templateId;
  SkinText modes[6];  // in RPGMode order
};

struct SetSkinRow {
  RPGMode mode;
  const char* setId;
  const char* name;
  const char* blurb;
};

struct SetPieces {
  const char* setId;
  const char* pieces[3];
};

extern const ItemSkinRow kItemSkins[29];
extern const SetSkinRow kSetSkins[18];
extern const SetPieces kSetPieces[3];

}  // namespace LootTables

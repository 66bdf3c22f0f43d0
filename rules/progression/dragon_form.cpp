/*
 * Builds the displayed texts of a dragon form and converts the form to and from JSON. The stored
 * strings are French, and the localized methods pair them with keys made from index. Both name()
 * overloads and the trophy text build on those lookups, with the plain name() as the fallback of
 * the one that takes a mode.
 */
#include "rules/progression/dragon_form.h"

#include "rules/core/format.h"
#include "rules/core/french_text.h"
#include "rules/core/json_counter.h"
#include "rules/core/loc.h"
#include "rules/quest/lore.h"

namespace {

// The noun of a nemesis phrase: the text before its relative clause.
QString nemesisNoun(const QString& phrase) {
  // Separators are tried in this order, not by position in the phrase. "Le Dragon qui ne Dort Pas"
  // gives "Le Dragon". The surrounding spaces keep letters inside a word from matching; " qu'" has
  // no trailing space because the next word follows the apostrophe directly.
  for (const QLatin1String separator :
       {QLatin1String(" qui "), QLatin1String(" que "), QLatin1String(" qu'")}) {
    const qsizetype at = phrase.indexOf(separator);
    if (at >= 0) return phrase.left(at);
  }
  return phrase;
}

}  // namespace

QString DragonForm::localizedElement() const {
  // The key comes from index, for example combat.element.3 for index 3, so renumbering a form
  // would pair it with another form's texts.
  return Loc::string(QStringLiteral("combat.element.") + QString::number(index), element);
}

QString DragonForm::localizedLootName() const {
  return Loc::string(QStringLiteral("combat.loot.") + QString::number(index), lootName);
}

QString DragonForm::localizedTrophyEffect() const {
  const QString element = localizedElement();
  // elided() works on the template while it still contains %@, so it has to run before format()
  // puts the element in.
  return Format::format(
      FrenchText::elided(Loc::string("combat.dragon.trophyEffect", "Trophée du Dragon de %@."), u"%@", element),
      {element});
}

QString DragonForm::name() const {
  const QString element = localizedElement();
  return Format::format(FrenchText::elided(Loc::string("combat.dragon.nameFormat", "Le Dragon de %@"), u"%@", element),
                        {element});
}

QString DragonForm::name(RPGMode mode) const {
  const auto& packs = Lore::packs();
  const auto pack = packs.constFind(mode);
  if (pack == packs.constEnd()) return name();
  // The noun cut from the pack's French phrase accompanies the key as the text to use for it.
  const QString noun = Loc::string(QStringLiteral("lore.") + toString(mode) + QStringLiteral(".nemesisNoun"),
                                   nemesisNoun(pack->nemesisName));
  const std::optional<QString> formName = Lore::form(mode, index);
  // Without a form name the whole result falls back to name(), so a bare noun is never returned.
  if (!formName) return name();
  return noun + QLatin1Char(' ') + *formName;
}

// Writes the French source texts, not the localized ones, so saved data does not depend on the
// language in use.
QJsonValue toJson(const DragonForm& form) {
  Json::Writer w;
  w.set("index", form.index);
  w.set("element", form.element);
  w.set("emoji", form.emoji);
  w.setEnum("weakTo", form.weakTo);
  w.setEnum("resists", form.resists);
  w.set("lootName", form.lootName);
  w.set("lootEmoji", form.lootEmoji);
  w.setEnum("lootSlot", form.lootSlot);
  w.set("lootMods", toJson(form.lootMods));
  return w.object();
}

template <>
DragonForm fromJson<DragonForm>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  DragonForm form;
  form.index = Json::counter(r, "index");
  form.element = r.string("element");
  form.emoji = r.string("emoji");
  form.weakTo = r.enumValue<CombatType>("weakTo");
  form.resists = r.enumValue<CombatType>("resists");
  form.lootName = r.string("lootName");
  form.lootEmoji = r.string("lootEmoji");
  form.lootSlot = r.enumValue<Slot>("lootSlot");
  form.lootMods = r.get<ItemMods>("lootMods");
  return form;
}

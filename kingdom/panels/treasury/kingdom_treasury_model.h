#pragma once
// "Trésors du Royaume": the gold, the loot worn by slot with its sets, the
// titles the character may bear and the kingdom's cosmetics to ride, adopt
// or place. It reads the character through its source and the cosmetics
// store; its only writes are equipping a title and using a cosmetic.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "data/character_source.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/stats.h"

class KingdomTreasuryModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 460;
  static constexpr int kIdealWidth = 520;
  static constexpr int kMinimumHeight = 480;
  static constexpr int kIdealHeight = 620;

  enum class Tab { loot, titles, collection };
  static const QList<Tab>& tabs();
  static QString tabID(Tab tab);
  static std::optional<Tab> tabFromID(const QString& id);
  static QString tabLabel(Tab tab);
  static QString tabSymbol(Tab tab);

  struct LootSlot {
    Slot slot = Slot::tete;
    bool empty = true;
    QString emoji;  // "—" when empty
    QString label;  // the slot's label, upper-cased
    QString name;   // "—" when empty
    ColorPair tint;
    QString accessibleName;
    bool operator==(const LootSlot&) const = default;
  };

  struct TitleRow {
    QString label;
    std::optional<QString> deedID;  // none: the level's title
    bool equipped = false;
    QString hint;  // "Titre équipé" / "Équiper ce titre"
    bool operator==(const TitleRow&) const = default;
  };

  struct CosmeticCard {
    KingdomCosmetics::Item item;
    bool unlocked = false;
    bool active = false;
    QString actionLabel;    // when unlocked
    double fraction = 0;    // when locked
    QString conditionText;  // when locked
    QString accessibleLabel;
    bool operator==(const CosmeticCard&) const = default;
  };

  struct CosmeticSection {
    KingdomCosmetics::Kind kind = KingdomCosmetics::Kind::mount;
    QString title;
    QString hint;
    QList<CosmeticCard> cards;
  };

  // Both are watched, not owned; `mode` gives the narrative mode of the labels.
  KingdomTreasuryModel(CharacterSource* character, KingdomCosmeticsStore* cosmetics, std::function<RPGMode()> mode,
                       QObject* parent = nullptr);

  Tab tab() const { return tab_; }
  void setTab(Tab tab);

  qint64 gold() const;  // 0 without a record
  QString goldText() const;
  QString goldAccessibleName() const;

  // The loot tab.
  QList<LootSlot> lootSlots() const;
  QStringList sets() const;  // distinct, ascending
  bool showsLootEmptyNote() const;
  static LootSlot lootSlot(Slot slot, const std::optional<LootItem>& item);

  // The titles tab: the level's title, then each unlocked deed, in order.
  QList<TitleRow> titleRows() const;
  bool showsTitlesEmptyNote() const;
  // Always handed to the character, also for the equipped title.
  void equip(const TitleRow& row);

  // The collection tab.
  QList<CosmeticSection> collection() const;
  void use(const KingdomCosmetics::Item& item);
  bool isActive(const KingdomCosmetics::Item& item) const;
  static QString actionLabel(KingdomCosmetics::Kind kind, bool active);
  // The count is lowered to the goal first.
  static QString conditionText(const KingdomCosmetics::Item& item, qint64 current, qint64 goal);
  static QString accessibilityLabel(const KingdomCosmetics::Item& item, bool unlocked, bool active, qint64 current);

  static QString title();
  static QString subtitle();
  static QString closeLabel();
  static QString lootTitle();
  static QString lootHint();
  static QString setsTitle();
  static QString setsHint();
  static QString lootEmptyNote();
  static QString titlesTitle();
  static QString titlesHint();
  static QString titlesEmptyNote();
  static QString equippedBadge();

 signals:
  void changed();

 private:
  QPointer<CharacterSource> character_;
  QPointer<KingdomCosmeticsStore> cosmetics_;
  std::function<RPGMode()> mode_;
  Tab tab_ = Tab::loot;
};

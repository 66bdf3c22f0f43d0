#pragma once
// What the sheet "Boss de la semaine" shows of the weekly boss store: the
// current boss (state badge, source line, hit points, reward, objectives) or
// the calm week, then the past weeks. It only reads the store; its actions
// are closing the sheet and marking a past week seen. Every fixed text is
// looked up in the current language; titles are shown as written.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"

class KingdomWeeklyBossViewModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 600;

  struct Badge {
    QString text;
    ColorPair tint;
    bool operator==(const Badge&) const = default;
  };
  struct HitPoints {
    QString label;    // "Points de vie" / "Boss vaincu"
    QString figures;  // left over the whole, or the whole twice once defeated
    double fraction = 0;  // the damage dealt over the whole, 0 without hit points
    ColorPair fill;
    bool operator==(const HitPoints&) const = default;
  };
  struct Reward {
    QString symbol;
    QString heading;
    QString line;
    bool operator==(const Reward&) const = default;
  };
  struct ObjectiveRow {
    QString id;
    QString title;
    bool completed = false;
    QString symbol;
    ColorPair symbolTint;
    bool bold = true;
    ColorPair titleColor;
    bool struck = false;  // in the faint text colour
    QString accessibleName;
    bool operator==(const ObjectiveRow&) const = default;
  };
  struct BossBlock {
    QString title;
    Badge badge;
    QString source;
    HitPoints hitPoints;
    Reward reward;
    QList<ObjectiveRow> objectives;
    // Each banner is one element to assistive tools, its texts read in turn.
    QString hitPointsName;
    QString rewardName;
  };
  struct ChronicleRow {
    QString id;
    QString title;
    QString bilan;
    bool defeated = false;
    QString symbol;
    ColorPair symbolTint;
    bool isNew = false;  // the "Nouveau" badge
    QString accessibleName;
    bool operator==(const ChronicleRow&) const = default;
  };

  // The store is watched, not owned; `onClose` runs at each close.
  KingdomWeeklyBossViewModel(KingdomWeeklyBossStore* store, std::function<void()> onClose,
                             QObject* parent = nullptr);

  static QString title();
  static QString subtitle();
  static QString closeLabel();
  static QString objectivesHeader();
  static QString footnote();
  static QString calmTitle();
  static QString calmText();
  static QString chronicleHeader();
  static QString newBadge();

  static QString sourceLabel(const WeeklyBoss::Boss& boss);
  static QString bilanLabel(const WeeklyBoss::Summary& summary);
  static Badge stateBadge(const WeeklyBoss::Boss& boss);
  static HitPoints hitPoints(const WeeklyBoss::Boss& boss);
  static Reward reward(const WeeklyBoss::Boss& boss);
  static ObjectiveRow objectiveRow(const WeeklyBoss::Objective& objective);
  static BossBlock bossBlock(const WeeklyBoss::Boss& boss);
  static ChronicleRow chronicleRow(const WeeklyBossChronicleEntry& entry);

  // Absent while the week has no boss: the calm week is shown instead.
  std::optional<BossBlock> currentBoss() const;
  QList<ChronicleRow> chronicle() const;  // newest first, as the store keeps them

  void markSeen(const QString& id);
  void close();

 signals:
  void changed();

 private:
  QPointer<KingdomWeeklyBossStore> store_;
  std::function<void()> onClose_;
};

#pragma once
// What the "Campagnes" sheet shows and does: the campaigns by status, each
// card with its chapters, its state texts and its actions, the chronicle of
// ended campaigns, the close confirmation and the end report it opens. It
// keeps nothing but which campaign awaits closing and which report is open;
// everything else is read from the stores at each call, and every change
// goes through them.

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "rules/kingdom/campaign.h"

class Clock;
class KingdomCampaignStore;

class KingdomCampaignSheetModel {
 public:
  using AnchorAvailable = std::function<bool(const Campaigns::Anchor&)>;

  struct Badge {
    QString label;
    ColorPair color;
    bool operator==(const Badge&) const = default;
  };
  struct ChapterRow {
    QString id;
    QString symbol;
    ColorPair symbolColor;
    QString title;
    bool bold = true;  // not yet completed
    ColorPair titleColor;
    bool struck = false;
    QString state;
    bool declared = false;      // a manual chapter's badge
    bool showsDeclare = false;  // "Chapitre accompli"
    QString accessibilityLabel;
    QString declareAccessibilityLabel;
    bool operator==(const ChapterRow&) const = default;
  };
  enum class ActionKind { sleep, wake, close };
  struct Action {
    ActionKind kind = ActionKind::close;
    QString title;
    QString icon;
    bool disabled = false;
    bool operator==(const Action&) const = default;
  };
  struct Card {
    QString id;
    QString title;
    QString intent;  // empty: no line
    QString realmLabel;
    QString chapterLine;  // "chapitre 2/4"
    Badge badge;
    qreal opacity = 1.0;
    QString accessibilityLabel;
    QList<ChapterRow> chapters;
    std::optional<Action> statusAction;  // "Endormir" or "Réveiller"
    std::optional<QString> wakeHint;
    Action close;
  };
  struct Section {
    QString title;
    QList<Card> cards;
  };
  struct ChronicleRow {
    QString id;
    QString title;
    QString sealSymbol;
    ColorPair sealColor;
    QString summary;  // "accomplie · 2/3 chapitres"
    QString date;
    bool isNew = false;
    QString accessibilityLabel;
    bool operator==(const ChronicleRow&) const = default;
  };

  // `autoOpenBilanOutcome`, "completed" or "closed", names the report that
  // opens as the sheet comes on screen.
  KingdomCampaignSheetModel(KingdomCampaignStore& store, const Clock& clock, QSet<QString> completedIDs,
                            AnchorAvailable anchorAvailable,
                            std::optional<QString> autoOpenBilanOutcome = std::nullopt);

  QString activeCountLabel() const;
  // Neither a campaign nor an ended one.
  bool showsEmptyState() const;
  // "En cours", "Endormies", "Terminées", each only when it holds a campaign.
  QList<Section> sections() const;
  QList<ChronicleRow> chronicleRows() const;

  static Badge statusBadge(Campaigns::Campaign::Status status);
  static QString chapterStateLabel(const Campaigns::Campaign& campaign, qsizetype index,
                                   const Campaigns::Chapter& chapter, bool isActive, bool stalled,
                                   const QSet<QString>& completedIDs);

  void declareChapter(const QString& campaignID, const QString& chapterID);
  void makeDormant(const QString& campaignID);
  void wake(const QString& campaignID);

  // The close asks first; the message follows the campaign as it stood.
  void askClose(const QString& campaignID);
  const std::optional<Campaigns::Campaign>& pendingClose() const { return pendingClose_; }
  QString closeMessage() const;
  void confirmClose();
  void keep() { pendingClose_.reset(); }

  // A chronicle row: marks the entry seen, then opens its report.
  void openChronicle(const QString& campaignID);
  // The sheet comes on screen.
  void appear();
  const std::optional<KingdomCampaignChronicle::Entry>& bilanEntry() const { return bilanEntry_; }
  void closeBilan() { bilanEntry_.reset(); }

 private:
  Card card(const Campaigns::Campaign& campaign) const;
  ChapterRow chapterRow(const Campaigns::Campaign& campaign, qsizetype index) const;
  const Campaigns::Campaign* find(const QString& id) const;

  KingdomCampaignStore& store_;
  const Clock& clock_;
  QSet<QString> completedIDs_;
  AnchorAvailable anchorAvailable_;
  std::optional<QString> autoOpenBilanOutcome_;
  std::optional<Campaigns::Campaign> pendingClose_;
  std::optional<KingdomCampaignChronicle::Entry> bilanEntry_;
};

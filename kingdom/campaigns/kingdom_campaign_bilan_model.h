#pragma once
// What the "Bilan de campagne" report shows of one ended campaign: how it
// ended and when, its memory title when it was accomplished, its figures,
// its chapters with their dates, and what became of the rewards. Dates are
// the medium date of the app's language, on the user's wall clock.

#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"

struct KingdomCampaignBilanModel {
  struct Fact {
    QString value;
    QString label;
    bool operator==(const Fact&) const = default;
  };
  struct ChapterRow {
    QString id;
    QString symbol;
    ColorPair symbolColor;
    QString title;
    bool bold = false;  // still open
    ColorPair titleColor;
    QString dateLabel;
    bool declared = false;
    QString accessibilityLabel;
    bool operator==(const ChapterRow&) const = default;
  };
  enum class Footer { finalReward, keptRewards };

  QString headerSymbol;
  ColorPair headerColor;
  QString datesLabel;
  QString title;
  QString badge;
  ColorPair badgeColor;
  std::optional<QString> intentLine;  // between guillemets, as typed
  QString realmLabel;
  std::optional<QString> memoryTitle;
  QList<Fact> facts;
  QList<ChapterRow> chapters;
  Footer footer = Footer::keptRewards;
  QString footerText;

  static KingdomCampaignBilanModel make(const KingdomCampaignChronicle::Entry& entry, const QTimeZone& zone,
                                        const QString& localeName);

  // Whole days from the start to the end on the wall clock, at least 1;
  // none without a start.
  static std::optional<qint64> durationDays(const KingdomCampaignChronicle::Entry& entry, const QTimeZone& zone);
  static QString chapterDateLabel(const Campaigns::Chapter& chapter, const QTimeZone& zone,
                                  const QString& localeName);
};

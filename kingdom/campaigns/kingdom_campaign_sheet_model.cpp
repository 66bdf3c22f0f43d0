/*
 * Turns the campaigns and the ended entries held by the two stores into values ready to draw, with
 * texts, symbols and colours already chosen. Sections build cards and cards build chapter rows, as
 * snapshots: after a change the caller has to ask again to see it. Closing takes two steps,
 * askClose and then confirmClose or keep, with a copy of the campaign held in between. The report
 * on show is a copy of a chronicle entry too, set by openChronicle or appear and dropped by
 * closeBilan.
 */
#include "kingdom/campaigns/kingdom_campaign_sheet_model.h"

#include <algorithm>
#include <utility>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "platform/clock/clock.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/kingdom/campaigns.h"
#include "rules/kingdom/world_quests_labels.h"

using Campaigns::Campaign;
using Campaigns::Chapter;
using KingdomCampaignChronicle::Entry;
using KingdomCampaignChronicle::Outcome;
using Status = Campaign::Status;

namespace {

// The French text is looked up first and filled in afterwards, so the lookup key keeps its
// placeholders: "%lld actives sur 3" is the key, not "2 actives sur 3".
QString formatted(const char* french, const QList<Format::Arg>& args) {
  return Format::format(localized(french), args);
}

// These words are compared with autoOpenBilanOutcome_ in appear(), so they have to stay equal to
// what the sheet's caller passes, letter case included.
QString outcomeRawValue(Outcome outcome) {
  return outcome == Outcome::completed ? QStringLiteral("completed") : QStringLiteral("closed");
}

// Lower case because the word stands in the middle of the card's accessibility sentence;
// statusBadge holds the capitalised forms.
QString statusWord(Status status) {
  switch (status) {
    case Status::active:
      return localized("en cours");
    case Status::dormant:
      return localized("endormie");
    case Status::completed:
      return localized("terminée");
  }
  return {};
}

}  // namespace

KingdomCampaignSheetModel::KingdomCampaignSheetModel(KingdomCampaignStore& store, const Clock& clock,
                                                     QSet<QString> completedIDs, AnchorAvailable anchorAvailable,
                                                     std::optional<QString> autoOpenBilanOutcome)
    : store_(store),
      clock_(clock),
      completedIDs_(std::move(completedIDs)),
      anchorAvailable_(std::move(anchorAvailable)),
      autoOpenBilanOutcome_(std::move(autoOpenBilanOutcome)) {}

// Only exactly one active campaign takes the singular, so none reads "0 actives sur 3". The 3 is
// part of the texts and is not read from the store.
QString KingdomCampaignSheetModel::activeCountLabel() const {
  const qint64 active = std::count_if(store_.campaigns().cbegin(), store_.campaigns().cend(),
                                      [](const Campaign& c) { return c.status == Status::active; });
  return active == 1 ? localized("1 active sur 3") : formatted("%lld actives sur 3", {active});
}

bool KingdomCampaignSheetModel::showsEmptyState() const {
  return store_.campaigns().isEmpty() && store_.chronicle().entries().isEmpty();
}

// The outer loop runs over the statuses and the inner one over the store, so cards keep the
// store's order within their section: d1 (dormant), a1 (active), d2 (dormant) gives "En cours"
// with a1, then "Endormies" with d1 and d2.
QList<KingdomCampaignSheetModel::Section> KingdomCampaignSheetModel::sections() const {
  const std::pair<Status, QString> order[] = {{Status::active, localized("En cours")},
                                              {Status::dormant, localized("Endormies")},
                                              {Status::completed, localized("Terminées")}};
  QList<Section> out;
  for (const auto& [status, title] : order) {
    Section section{title, {}};
    for (const Campaign& campaign : store_.campaigns())
      if (campaign.status == status) section.cards << card(campaign);
    if (!section.cards.isEmpty()) out << section;
  }
  return out;
}

KingdomCampaignSheetModel::Badge KingdomCampaignSheetModel::statusBadge(Status status) {
  switch (status) {
    case Status::active:
      return {localized("En cours"), WorldQuestsPalette::cyan};
    case Status::dormant:
      return {localized("Endormie"), Theme::textDim};
    case Status::completed:
      return {localized("Terminée"), Theme::amber};
  }
  return {};
}

// Builds the whole card from one campaign. The store's other campaigns matter only to whether a
// dormant one may wake.
KingdomCampaignSheetModel::Card KingdomCampaignSheetModel::card(const Campaign& campaign) const {
  Card c;
  c.id = campaign.id;
  c.title = campaign.title;
  c.intent = campaign.intent;
  c.realmLabel = WorldQuestsLabels::realmName(campaign.realm);
  const qint64 total = campaign.chapters.size();
  const auto active = campaign.activeChapterIndex();
  // The index counts from 0 and the label from 1: with the first of four chapters done the index
  // is 1 and the line reads "chapitre 2/4". Without a current chapter the total is used, which
  // gives 2/2 when both are done and 0/0 for a campaign with no chapters.
  const qint64 current = active ? *active + 1 : total;
  c.chapterLine = formatted("chapitre %lld/%lld", {current, total});
  c.badge = statusBadge(campaign.status);
  c.opacity = campaign.status == Status::dormant ? 0.72 : 1.0;
  c.accessibilityLabel = formatted("Campagne %@, %@, territoire %@, chapitre %lld sur %lld",
                                   {campaign.title, statusWord(campaign.status), c.realmLabel, current, total});
  for (qsizetype i = 0; i < campaign.chapters.size(); ++i) c.chapters << chapterRow(campaign, i);

  // A completed campaign matches neither branch, so statusAction stays empty and closing is its
  // only action.
  if (campaign.status == Status::active) {
    c.statusAction = Action{ActionKind::sleep, localized("Endormir"), QStringLiteral("moon.zzz.fill"), false};
  } else if (campaign.status == Status::dormant) {
    // Waking depends on the other campaigns in the store, so this can change without the campaign
    // itself changing. The disabled button and the hint come from the same answer and appear
    // together.
    const bool canWake = Campaigns::canActivate(campaign, store_.campaigns());
    c.statusAction = Action{ActionKind::wake, localized("Réveiller"), QStringLiteral("sun.max.fill"), !canWake};
    if (!canWake) c.wakeHint = localized("Libère un territoire pour la réveiller.");
  }
  c.close = Action{ActionKind::close, localized("Clore"), QStringLiteral("xmark"), false};
  return c;
}

KingdomCampaignSheetModel::ChapterRow KingdomCampaignSheetModel::chapterRow(const Campaign& campaign,
                                                                            qsizetype index) const {
  const Chapter& chapter = campaign.chapters.at(index);
  // A dormant campaign still has an active chapter index, as its "2/4" line needs one, hence the
  // separate status test. An empty index equals no number, so then no row is the active one.
  const bool isActive = campaign.status == Status::active && campaign.activeChapterIndex() == qint64(index);
  // Only the current chapter of an active campaign asks after its anchor.
  const bool stalled = isActive && anchorAvailable_ && Campaigns::stalled(campaign, anchorAvailable_(chapter.anchor));

  ChapterRow row;
  row.id = chapter.id;
  // The order matters: a completed chapter keeps its check mark whatever else holds, and stalled
  // is tested before isActive because a stalled chapter is also the active one and would otherwise
  // show the arrow.
  if (chapter.completed) {
    row.symbol = QStringLiteral("checkmark.circle.fill");
    row.symbolColor = WorldQuestsPalette::cyan;
  } else if (stalled) {
    row.symbol = QStringLiteral("pause.circle");
    row.symbolColor = Theme::textDim;
  } else if (isActive) {
    row.symbol = QStringLiteral("arrow.right.circle.fill");
    row.symbolColor = Theme::amber;
  } else {
    row.symbol = QStringLiteral("circle");
    row.symbolColor = Theme::textFaint;
  }
  row.title = chapter.title;
  row.bold = !chapter.completed;
  row.titleColor = chapter.completed ? Theme::textFaint : Theme::text;
  row.struck = chapter.completed;
  row.state = chapterStateLabel(campaign, index, chapter, isActive, stalled, completedIDs_);
  row.declared = chapter.isManual;
  // Later manual chapters carry the badge but not the button, so chapters are declared one at a
  // time, in order.
  row.showsDeclare = chapter.isManual && isActive;
  row.accessibilityLabel = formatted("Chapitre %@ : %@", {chapter.title, row.state});
  row.declareAccessibilityLabel = formatted("Déclarer le chapitre %@ accompli", {chapter.title});
  return row;
}

// The first test that holds gives the text, in the same order as the symbols in chapterRow. The
// campaign and the index play no part in the result.
QString KingdomCampaignSheetModel::chapterStateLabel(const Campaign&, qsizetype, const Chapter& chapter,
                                                     bool isActive, bool stalled, const QSet<QString>& completedIDs) {
  if (chapter.completed) return localized("accompli");
  if (stalled) return localized("en pause — l'ancre a disparu");
  if (!isActive) return localized("à venir");
  if (chapter.isManual) return localized("à déclarer");
  // Progress is the number of the chapter's baseline items found among the completed IDs given to
  // the model at construction; items completed outside the baseline do not count.
  const qint64 done = std::count_if(chapter.baselineIDs.cbegin(), chapter.baselineIDs.cend(),
                                    [&](const QString& id) { return completedIDs.contains(id); });
  // Capped so that the count never exceeds the target: 5 done for a target of 4 reads "4/4
  // éléments", while 3 done for a target of 8 reads "3/8 éléments".
  return formatted("%lld/%lld éléments", {std::min(done, chapter.targetCount), chapter.targetCount});
}

// Rows keep the order of the chronicle's entries; nothing is sorted here.
QList<KingdomCampaignSheetModel::ChronicleRow> KingdomCampaignSheetModel::chronicleRows() const {
  QList<ChronicleRow> out;
  const QString language = Loc::currentLanguage();
  for (const Entry& entry : store_.chronicle().entries()) {
    const bool completed = entry.outcome == Outcome::completed;
    const Campaigns::Summary summary = Campaigns::summary(entry.campaign);
    ChronicleRow row;
    row.id = entry.id();
    row.title = entry.campaign.title;
    row.sealSymbol = completed ? QStringLiteral("seal.fill") : QStringLiteral("seal");
    row.sealColor = completed ? Theme::amber : Theme::textFaint;
    row.summary = completed ? formatted("accomplie · %lld/%lld chapitres",
                                        {summary.chaptersCompleted, summary.chaptersTotal})
                            : formatted("close · %lld/%lld chapitres",
                                        {summary.chaptersCompleted, summary.chaptersTotal});
    // The day is taken in the clock's time zone, so an end close to midnight can fall on a
    // different date in another zone.
    row.date = DateSkeleton::mediumDate(entry.endedAt.toDateTime(), clock_.timeZone(), language);
    row.isNew = !entry.seen;
    row.accessibilityLabel = formatted("Ouvrir le bilan de la campagne %@", {entry.campaign.title});
    out << row;
  }
  return out;
}

// The pointer leads into the store's own list, so it must not be kept across a change to the
// store. Null means that no campaign has this id.
const Campaign* KingdomCampaignSheetModel::find(const QString& id) const {
  for (const Campaign& campaign : store_.campaigns())
    if (campaign.id == id) return &campaign;
  return nullptr;
}

void KingdomCampaignSheetModel::declareChapter(const QString& campaignID, const QString& chapterID) {
  store_.completeManualChapter(campaignID, chapterID, clock_.now());
}

void KingdomCampaignSheetModel::makeDormant(const QString& campaignID) { store_.makeDormant(campaignID); }

void KingdomCampaignSheetModel::wake(const QString& campaignID) { store_.wake(campaignID); }

// Takes a copy, so the message and the later confirmation do not depend on the store's list
// staying as it is. An unknown id changes nothing.
void KingdomCampaignSheetModel::askClose(const QString& campaignID) {
  if (const Campaign* campaign = find(campaignID)) pendingClose_ = *campaign;
}

QString KingdomCampaignSheetModel::closeMessage() const {
  if (!pendingClose_) return {};
  // One completed chapter is enough to promise a report in the chronicle; with none the message
  // says only that the campaign leaves the list.
  const bool anyDone = std::any_of(pendingClose_->chapters.cbegin(), pendingClose_->chapters.cend(),
                                   [](const Chapter& chapter) { return chapter.completed; });
  return anyDone ? formatted("« %@ » rejoindra la chronique avec son bilan. Ce qui a été accompli reste acquis.",
                             {pendingClose_->title})
                 : formatted("« %@ » quittera la liste. Ce qui a été accompli reste acquis.", {pendingClose_->title});
}

void KingdomCampaignSheetModel::confirmClose() {
  if (!pendingClose_) return;
  // The id is copied out because the reset on the next line destroys the campaign that holds it.
  // Resetting before the removal means that whatever reacts to the store's change finds no close
  // pending, and a second confirmation does nothing.
  const QString id = pendingClose_->id;
  pendingClose_.reset();
  store_.removeCampaign(id, clock_.now(), clock_.timeZone());
}

void KingdomCampaignSheetModel::openChronicle(const QString& campaignID) {
  KingdomCampaignChronicleStore& chronicle = store_.chronicle();
  // Marked before the entry is copied, so the copy in bilanEntry_ already counts as seen.
  chronicle.markSeen(campaignID);
  for (const Entry& entry : chronicle.entries())
    if (entry.id() == campaignID) bilanEntry_ = entry;
}

void KingdomCampaignSheetModel::appear() {
  if (!autoOpenBilanOutcome_) return;
  // Cleared before the search, so when no entry has the wanted outcome no report is open, not even
  // an earlier one.
  bilanEntry_.reset();
  for (const Entry& entry : store_.chronicle().entries()) {
    // The first match in the chronicle's order wins, which is the newest one when entries are kept
    // newest first. The comparison is exact: "Completed" matches nothing.
    if (outcomeRawValue(entry.outcome) == *autoOpenBilanOutcome_) {
      bilanEntry_ = entry;
      return;
    }
  }
}

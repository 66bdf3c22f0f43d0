/*
 * Turns the choices made over three steps into one Campaign, keeping the edits in memory until
 * create() runs. pick() resolves an option, cuts its drafts and sets the title; the chapter
 * methods then edit that draft list by position. advance() and back() move step_, and advancing
 * from the last step calls create(), which builds the campaign and passes it to onCreate_. A
 * refusal is stored in refusal_ and read back by capReminder(), while an acceptance calls
 * onDismiss_. The static helpers map an anchor or a count to an icon, a realm or a text.
 */
#include "kingdom/campaigns/kingdom_campaign_creation_model.h"

#include <QUuid>
#include <algorithm>
#include <utility>

#include "app/ui/localized.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/text.h"

using Campaigns::Anchor;
using KingdomCampaignCreation::AnchorOption;
using KingdomCampaignCreation::DraftChapter;

namespace {

QString newUuidText() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

// The pattern is localized before the number goes in, so a translation has to keep its %lld.
QString counted(const char* french, qint64 count) { return Format::format(localized(french), {count}); }

}  // namespace

KingdomCampaignCreationModel::KingdomCampaignCreationModel(QList<AnchorOption> options,
                                                           QList<WorldQuests::Realm> activeCampaignRealms,
                                                           QDateTime now, QTimeZone zone,
                                                           std::function<bool(const Campaigns::Campaign&)> onCreate,
                                                           std::function<void()> onDismiss)
    : options_(std::move(options)),
      activeCampaignRealms_(std::move(activeCampaignRealms)),
      now_(std::move(now)),
      zone_(std::move(zone)),
      onCreate_(std::move(onCreate)),
      onDismiss_(std::move(onDismiss)) {
  // Reads the members, since the parameters have already been moved from. The date exists from the
  // start even though hasTargetDate_ is false, so switching it on has a day to show.
  targetDate_ = CalendarTime::addingDays(now_, 14, zone_);
  if (!targetDate_.isValid()) targetDate_ = now_;
}

void KingdomCampaignCreationModel::setTargetDay(const QDate& day) {
  if (!day.isValid()) return;
  // The stored instant is read as wall time in zone_ before the day is swapped. With a target of
  // 18 March 10:00 in Paris, picking 2 April gives 2 April 10:00 there, although the UTC offset
  // has changed in between.
  const QDateTime local = targetDate_.toTimeZone(zone_);
  targetDate_ = CalendarTime::resolveWallClock(day, local.time(), zone_);
}

std::optional<AnchorOption> KingdomCampaignCreationModel::selectedOption() const {
  if (!selectedOptionID_) return std::nullopt;
  for (const AnchorOption& option : options_)
    if (option.id == *selectedOptionID_) return option;
  return std::nullopt;
}

qint64 KingdomCampaignCreationModel::uncoveredItemCount() const {
  const auto option = selectedOption();
  if (!option || option->anchor.isManual()) return 0;
  // Works on planned sizes, not on item ids: 40 open items with two chapters of 5 left give 40 -
  // 10 = 30. Added chapters can reserve more than is open, hence the floor at 0.
  qint64 reserved = 0;
  for (const DraftChapter& draft : drafts_) reserved += draft.targetCount;
  return std::max<qint64>(option->openCount - reserved, 0);
}

void KingdomCampaignCreationModel::pick(const QString& optionID) {
  // Must be set before selectedOption(), which looks it up. An id that matches no option stays
  // stored, but the drafts are emptied and the title is left as it was.
  selectedOptionID_ = optionID;
  const auto option = selectedOption();
  if (!option) {
    drafts_.clear();
    return;
  }
  drafts_ = KingdomCampaignCreation::autoChapters(*option, now_, zone_).chapters;
  title_ = option->displayName;
}

void KingdomCampaignCreationModel::addChapter() {
  // Only where the button shows: a campaign is created with one to eight chapters.
  const auto option = selectedOption();
  if (!option || !canAddChapter()) return;
  const qint64 n = drafts_.size();
  const bool manual = option->anchor.isManual();
  // The size alone can repeat: with 3 drafts an added one is "extra-3-", and after a removal the
  // next is "extra-3-" again, so four random characters tell them apart. A manual chapter counts 1
  // item, the others reserve 5.
  drafts_.append({QStringLiteral("extra-%1-").arg(n) + newUuidText().left(4), counted("Chapitre %lld", n + 1),
                  option->anchor, manual ? 1 : 5, manual});
}

void KingdomCampaignCreationModel::removeChapter(qsizetype index) {
  // The last remaining chapter is kept, whatever the index.
  if (index < 0 || index >= drafts_.size() || drafts_.size() < 2) return;
  drafts_.removeAt(index);
}

void KingdomCampaignCreationModel::move(qsizetype index, qsizetype by) {
  const qsizetype to = index + by;
  if (index < 0 || index >= drafts_.size() || to < 0 || to >= drafts_.size()) return;
  // The two chapters trade places and nothing in between shifts, so a step of 1 moves a chapter
  // past its neighbour. A target outside the list leaves the order alone.
  drafts_.swapItemsAt(index, to);
}

// Both functions hold this model's address and a position, so they must not outlive the model, and
// after a move they address whichever chapter now stands at that position.
KingdomCampaignCreationModel::TitleBinding KingdomCampaignCreationModel::bindingForTitle(qsizetype index) {
  return {[this, index] {
            return index >= 0 && index < drafts_.size() ? drafts_.at(index).title : QString();
          },
          [this, index](const QString& text) {
            if (index >= 0 && index < drafts_.size()) drafts_[index].title = text;
          }};
}

QString KingdomCampaignCreationModel::stepSubtitle() const {
  switch (step_) {
    case Step::anchor:
      return localized("Étape 1 sur 3 — choisir l'ancre");
    case Step::chapters:
      return localized("Étape 2 sur 3 — les chapitres");
    case Step::confirm:
      return localized("Étape 3 sur 3 — confirmer");
  }
  return {};
}

QString KingdomCampaignCreationModel::primaryLabel() const {
  return step_ == Step::confirm ? localized("Créer la campagne") : localized("Continuer");
}

bool KingdomCampaignCreationModel::primaryEnabled() const {
  switch (step_) {
    case Step::anchor:
      return selectedOption().has_value();
    case Step::chapters:
      return !drafts_.isEmpty();
    case Step::confirm:
      return !Text::trimSpacesAndTabs(title_).isEmpty();
  }
  return false;
}

QString KingdomCampaignCreationModel::chaptersCountLabel() const {
  // The singular text is fixed, so an empty draft list would also read as one chapter; the sheet
  // keeps its button disabled on the chapters step while the list is empty.
  return drafts_.size() >= 2 ? counted("%lld chapitres", drafts_.size()) : localized("1 chapitre");
}

QString KingdomCampaignCreationModel::capReminder() const {
  if (!refusal_) return localized("Rappel : 3 campagnes actives au maximum, une par territoire.");
  if (*refusal_ == Refusal::cap)
    return localized(
        "Trois campagnes sont déjà en cours (une par territoire). Endors-en une pour lancer celle-ci — rien "
        "n'est perdu.");
  return localized("Ce territoire a déjà une campagne active — endors-la ou choisis un autre conteneur.");
}

void KingdomCampaignCreationModel::advance() {
  switch (step_) {
    case Step::anchor:
      if (selectedOption()) step_ = Step::chapters;
      return;
    case Step::chapters:
      // The draft list is not checked here: primaryEnabled() holds that condition, and a caller
      // has to respect it before advancing.
      step_ = Step::confirm;
      return;
    case Step::confirm:
      create();
      return;
  }
}

void KingdomCampaignCreationModel::back() {
  // The refusal belongs to the attempt just made, so leaving the step brings back the general
  // reminder.
  refusal_.reset();
  if (step_ == Step::chapters) step_ = Step::anchor;
  else if (step_ == Step::confirm) step_ = Step::chapters;
}

void KingdomCampaignCreationModel::create() {
  const auto option = selectedOption();
  if (!option) return;
  Campaigns::Campaign campaign;
  campaign.id = QStringLiteral("campaign:") + newUuidText();
  campaign.title = Text::trimSpacesAndTabs(title_);
  campaign.intent = Text::trimSpacesAndTabs(intent_);
  if (hasTargetDate_) campaign.targetDate = Instant::fromDateTime(targetDate_);
  // Derived from the picked option, not from the drafts, and compared below with the active
  // realms.
  campaign.realm = realmFor(option->anchor);
  for (qsizetype i = 0; i < drafts_.size(); ++i) {
    const DraftChapter& draft = drafts_.at(i);
    // A target raised to 1 always makes a chapter.
    campaign.chapters.append(*Campaigns::Chapter::make(campaign.id + QStringLiteral(":ch:") + QString::number(i),
                                                       draft.title, draft.anchor, {},
                                                       std::max<qint64>(draft.targetCount, 1), std::nullopt,
                                                       kChapterXP, kChapterGold, false, false, draft.isManual));
  }
  campaign.status = Campaigns::Campaign::Status::active;
  // A missing onCreate_ counts as a refusal. onDismiss_ may destroy the owner of this model, so no
  // member is touched after it.
  if (onCreate_ && onCreate_(campaign)) {
    if (onDismiss_) onDismiss_();
    return;
  }
  // With family and tickets active, a family campaign is refused for its territory. With three
  // active the cap is named even if the realm is among them, and it is also the answer when the
  // realm is free. The list is the one given at construction.
  const bool realmTaken = activeCampaignRealms_.size() < 3 && activeCampaignRealms_.contains(campaign.realm);
  refusal_ = realmTaken ? Refusal::territory : Refusal::cap;
}

QString KingdomCampaignCreationModel::anchorSymbol(const Anchor& anchor) {
  switch (anchor.type()) {
    case Anchor::Type::linearProject:
    case Anchor::Type::linearLabel:
      return QStringLiteral("ticket.fill");
    case Anchor::Type::calendar:
      return QStringLiteral("calendar");
    case Anchor::Type::vaultList:
      return QStringLiteral("checklist");
    case Anchor::Type::manual:
    case Anchor::Type::unknown:
      break;
  }
  return QStringLiteral("hand.raised.fill");
}

QString KingdomCampaignCreationModel::anchorSubtitle(const AnchorOption& option) {
  if (option.anchor.isManual()) return localized("Chapitres déclarés à la main");
  // French takes the singular for 0 as well as 1, so the plural starts at 2.
  return option.openCount >= 2 ? counted("%lld items ouverts", option.openCount)
                               : counted("%lld item ouvert", option.openCount);
}

QString KingdomCampaignCreationModel::itemsLabel(qint64 count) {
  return count >= 2 ? counted("%lld items", count) : counted("%lld item", count);
}

// Below 2 the text says one item outright, so callers show it only for a count of at least 1.
QString KingdomCampaignCreationModel::uncoveredLabel(qint64 count) {
  return count >= 2 ? counted("%lld items resteront dans le conteneur (hors campagne)", count)
                    : localized("1 item restera dans le conteneur (hors campagne)");
}

WorldQuests::Realm KingdomCampaignCreationModel::realmFor(const Anchor& anchor) {
  switch (anchor.type()) {
    case Anchor::Type::linearProject:
    case Anchor::Type::linearLabel:
      return WorldQuests::Realm::tickets;
    case Anchor::Type::vaultList:
      return WorldQuests::Realm::family;
    case Anchor::Type::calendar:
    case Anchor::Type::manual:
    case Anchor::Type::unknown:
      break;
  }
  return WorldQuests::Realm::personal;
}

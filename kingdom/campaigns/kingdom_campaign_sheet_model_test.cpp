/*
 * Checks the sheet's model against real campaign and chronicle stores, loaded from files that each
 * test fills with its own campaigns. SheetBed writes those files, builds the stores and hands out
 * models whose anchor answers it controls and counts. The tests read sections, cards and rows as
 * plain values, act through the model, then read them again, because earlier snapshots do not
 * change. Expected texts are the French ones, compared letter for letter.
 */
#include "kingdom/campaigns/kingdom_campaign_sheet_model.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSignalSpy>

#include "app/ui/theme.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/panels/world_quests_palette.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/store_record_list.h"
#include "kingdom/stores/testing/campaign_records.h"

using namespace campaign_records;
using Campaigns::Anchor;
using Campaigns::Campaign;
using KingdomCampaignChronicle::Entry;
using KingdomCampaignChronicle::Outcome;
using Model = KingdomCampaignSheetModel;
using Realm = WorldQuests::Realm;
using Status = Campaign::Status;

namespace {

// Unlike a manual chapter, one with this anchor is followed by counting items, so its row reads
// like "3/8 éléments" and its stall depends on the anchor callback.
const Anchor kProject = Anchor::linearProject("Refonte");

// Takes the chapter by value and returns it, so it can wrap manual("a") directly inside a
// campaign's list. Both flags are set, as for a chapter already done and paid.
Campaigns::Chapter completed(Campaigns::Chapter chapter) {
  chapter.completed = true;
  chapter.credited = true;
  return chapter;
}

// The end is fixed at noon UTC, so the date stays 1 March in any zone less than twelve hours away
// from UTC.
Entry ended(const QString& id, Outcome outcome, bool seen, QList<Campaigns::Chapter> chapters = {}) {
  return {campaign(id, std::move(chapters)), outcome,
          Instant::fromDateTime(QDateTime(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::utc())), seen};
}

// Members are declared in the order they depend on each other: the stores use the bed's folders
// and clock, and the campaign store refers to the chronicle. Destruction runs in reverse, so
// nothing outlives what it refers to.
struct SheetBed {
  StoreTestBed bed;
  std::unique_ptr<KingdomCampaignChronicleStore> chronicle;
  std::unique_ptr<KingdomCampaignStore> store;
  // Counts the calls to the anchor callback, so tests can check which chapters ask. The answer,
  // anchorThere, is read at each call and can be flipped between two reads.
  int anchorAsks = 0;
  bool anchorThere = true;
  // Copied into the model when model() is called, so it has to be set before then.
  QSet<QString> completedIDs;

  // The stores over files holding these campaigns and ended campaigns (newest first).
  SheetBed(const QList<Campaign>& campaigns, const QList<Entry>& entries = {}) {
    // Both files are written before either store is built, so the stores find their contents when
    // they load.
    bed.writeFile(QString::fromLatin1(KingdomCampaignStore::kFileName),
                  QJsonDocument(StoreRecordList::encode(campaigns).toArray()).toJson());
    bed.writeFile(QString::fromLatin1(KingdomCampaignChronicleStore::kFileName),
                  QJsonDocument(StoreRecordList::encode(entries).toArray()).toJson());
    chronicle = std::make_unique<KingdomCampaignChronicleStore>(bed.folders, bed.clock);
    store = std::make_unique<KingdomCampaignStore>(bed.folders, bed.clock, *chronicle);
  }
  // Each call makes a new model over the same stores: changes to campaigns carry over, but a
  // pending close or an open report does not. The callback captures this bed, which must therefore
  // outlive the model.
  Model model(std::optional<QString> autoOpen = std::nullopt) {
    return Model(*store, bed.clock, completedIDs,
                 [this](const Anchor&) {
                   ++anchorAsks;
                   return anchorThere;
                 },
                 std::move(autoOpen));
  }
};

// Flattens the sections into one list, each title followed by its card ids, so a single comparison
// checks grouping, order and the absence of empty sections.
QStringList titlesOf(const QList<Model::Section>& sections) {
  QStringList out;
  for (const auto& section : sections) {
    out << section.title;
    for (const auto& card : section.cards) out << card.id;
  }
  return out;
}

TEST(KingdomCampaignSheetModel, EmptyStateSectionsAndCount) {
  SheetBed nothing({});
  EXPECT_TRUE(nothing.model().showsEmptyState());
  EXPECT_EQ(nothing.model().activeCountLabel(), "0 actives sur 3");

  // An ended campaign alone is enough to leave the empty state, though there is still no section
  // to show.
  SheetBed onlyChronicle({}, {ended("old", Outcome::closed, true)});
  EXPECT_FALSE(onlyChronicle.model().showsEmptyState());
  EXPECT_TRUE(onlyChronicle.model().sections().isEmpty());
  EXPECT_EQ(onlyChronicle.model().chronicleRows().size(), 1);

  // The dormant campaigns stand on both sides of the active one, which shows that sections group
  // by status and yet keep the store's order, d1 before d2.
  SheetBed mixed({campaign("d1", {manual("m")}, Realm::family, Status::dormant),
                  campaign("a1", {manual("m")}, Realm::tickets),
                  campaign("d2", {manual("m")}, Realm::personal, Status::dormant)});
  EXPECT_EQ(mixed.model().activeCountLabel(), "1 active sur 3");
  EXPECT_EQ(titlesOf(mixed.model().sections()), QStringList({"En cours", "a1", "Endormies", "d1", "d2"}));
  // Dormant and completed campaigns do not count as active, so three campaigns still give 0, in
  // the plural form.
  SheetBed none({campaign("d", {manual("m")}, Realm::family, Status::dormant),
                 campaign("c", {completed(manual("m"))}, Realm::family, Status::completed),
                 campaign("e", {manual("m")}, Realm::tickets, Status::dormant)});
  EXPECT_EQ(none.model().activeCountLabel(), "0 actives sur 3");
}

TEST(KingdomCampaignSheetModel, CardsCountChaptersAndShowTheirStatus) {
  SheetBed bed({campaign("all", {completed(manual("a")), completed(manual("b"))}, Realm::tickets, Status::completed),
                campaign("none", {}, Realm::personal, Status::completed),
                campaign("mid", {completed(manual("a")), manual("b"), manual("c"), manual("d")}, Realm::family,
                         Status::dormant)});
  const auto sections = bed.model().sections();
  // No campaign is active, so there is no "En cours" section: index 0 is the dormant one and index
  // 1 the completed one.
  ASSERT_EQ(sections.size(), 2);
  const Model::Card& mid = sections.at(0).cards.at(0);
  // One of four chapters is done, so the current one is the second, and a dormant campaign shows
  // it too.
  EXPECT_EQ(mid.chapterLine, "chapitre 2/4");
  EXPECT_DOUBLE_EQ(mid.opacity, 0.72);
  EXPECT_EQ(mid.badge, (Model::Badge{"Endormie", Theme::textDim}));
  EXPECT_EQ(mid.accessibilityLabel, "Campagne mid, endormie, territoire Tâches, chapitre 2 sur 4");
  EXPECT_EQ(sections.at(1).cards.at(0).chapterLine, "chapitre 2/2");
  // Without chapters both numbers fall back to the total, 0.
  EXPECT_EQ(sections.at(1).cards.at(1).chapterLine, "chapitre 0/0");
  EXPECT_DOUBLE_EQ(sections.at(1).cards.at(0).opacity, 1.0);
  EXPECT_EQ(Model::statusBadge(Status::active), (Model::Badge{"En cours", WorldQuestsPalette::cyan}));
  EXPECT_EQ(Model::statusBadge(Status::completed), (Model::Badge{"Terminée", Theme::amber}));
}

TEST(KingdomCampaignSheetModel, ChapterRowsOfAnObservedCampaign) {
  // Covers the three positions a chapter can have: done, current and still to come. The current
  // one has a target of 8 and three of its baseline items will be marked completed.
  Campaign c = campaign("p", {completed(chapter("a", kProject, {"x"}, 1)),
                              chapter("b", kProject, {"1", "2", "3", "9", "9"}, 8), chapter("c", kProject, {}, 5)});
  SheetBed bed({c});
  bed.completedIDs = {"1", "2", "3"};
  auto rows = bed.model().sections().at(0).cards.at(0).chapters;
  ASSERT_EQ(rows.size(), 3);
  // Three chapters but one question: the completed and the coming chapter must not ask after their
  // anchor.
  EXPECT_EQ(bed.anchorAsks, 1);
  EXPECT_EQ(rows.at(0).symbol, "checkmark.circle.fill");
  EXPECT_EQ(rows.at(0).state, "accompli");
  EXPECT_TRUE(rows.at(0).struck);
  EXPECT_EQ(rows.at(1).symbol, "arrow.right.circle.fill");
  EXPECT_EQ(rows.at(1).symbolColor, Theme::amber);
  EXPECT_EQ(rows.at(1).state, "3/8 éléments");
  // The space before the colon is a non-breaking one, which a plain space in the expected text
  // would not match.
  EXPECT_EQ(rows.at(1).accessibilityLabel, "Chapitre Chapitre b\u00A0: 3/8 éléments");
  EXPECT_EQ(rows.at(2).symbol, "circle");
  EXPECT_EQ(rows.at(2).state, "à venir");

  // The callback reads this flag when asked, so the same campaign now counts as stalled. Only the
  // current chapter changes; the one after it stays "à venir".
  bed.anchorThere = false;
  rows = bed.model().sections().at(0).cards.at(0).chapters;
  EXPECT_EQ(rows.at(1).symbol, "pause.circle");
  EXPECT_EQ(rows.at(1).symbolColor, Theme::textDim);
  EXPECT_EQ(rows.at(1).state, "en pause — l'ancre a disparu");
  EXPECT_EQ(rows.at(2).state, "à venir");

  // More done than the target stops at the target.
  const auto capped = chapter("b", kProject, {"1", "2", "3", "4", "5"}, 4);
  EXPECT_EQ(Model::chapterStateLabel(c, 1, capped, true, false, {"1", "2", "3", "4", "5"}), "4/4 éléments");
}

TEST(KingdomCampaignSheetModel, ManualChaptersAreDeclaredFromTheirRow) {
  // The same two chapters in an active and in a dormant campaign, so that any difference between
  // the rows comes from the status alone.
  SheetBed bed({campaign("m", {manual("one"), manual("two")}, Realm::personal),
                campaign("z", {manual("one"), manual("two")}, Realm::family, Status::dormant)});
  Model model = bed.model();
  auto sections = model.sections();
  const auto& current = sections.at(0).cards.at(0).chapters;
  EXPECT_EQ(current.at(0).state, "à déclarer");
  EXPECT_TRUE(current.at(0).declared);
  EXPECT_TRUE(current.at(0).showsDeclare);
  EXPECT_EQ(current.at(0).declareAccessibilityLabel, "Déclarer le chapitre one accompli");
  // The second chapter is manual too and wears the badge, but its button waits until it becomes
  // the current one.
  EXPECT_TRUE(current.at(1).declared);
  EXPECT_FALSE(current.at(1).showsDeclare);
  // A dormant campaign has no current chapter and asks after no anchor:
  // only the active campaign's current chapter does.
  bed.anchorAsks = 0;
  // Replaces the list that `current` refers into, so `current` must not be read from here on.
  sections = model.sections();
  EXPECT_EQ(bed.anchorAsks, 1);
  for (const auto& row : sections.at(1).cards.at(0).chapters) {
    EXPECT_EQ(row.state, "à venir");
    EXPECT_EQ(row.symbol, "circle");
    EXPECT_FALSE(row.showsDeclare);
  }
  // The same model shows the change in its next sections(), since the declaration goes to the
  // store and the rows are built from it again. The campaign is still active, with "two" left to
  // do, so it stays in section 0.
  model.declareChapter("m", "one");
  EXPECT_EQ(model.sections().at(0).cards.at(0).chapters.at(0).state, "accompli");
}

TEST(KingdomCampaignSheetModel, ActionsFollowTheStatusAndTheRoomToWake) {
  // "t" shares its realm with the active "a" and cannot wake, while "f" has a realm that no active
  // campaign holds and can.
  SheetBed bed({campaign("a", {manual("m")}, Realm::tickets), campaign("t", {manual("m")}, Realm::tickets, Status::dormant),
                campaign("f", {manual("m")}, Realm::family, Status::dormant),
                campaign("c", {completed(manual("m"))}, Realm::personal, Status::completed)});
  Model model = bed.model();
  auto sections = model.sections();
  const Model::Card& active = sections.at(0).cards.at(0);
  EXPECT_EQ(active.statusAction, (Model::Action{Model::ActionKind::sleep, "Endormir", "moon.zzz.fill", false}));
  const Model::Card& blocked = sections.at(1).cards.at(0);
  EXPECT_EQ(blocked.statusAction, (Model::Action{Model::ActionKind::wake, "Réveiller", "sun.max.fill", true}));
  EXPECT_EQ(blocked.wakeHint, QString("Libère un territoire pour la réveiller."));
  const Model::Card& free = sections.at(1).cards.at(1);
  EXPECT_FALSE(free.statusAction->disabled);
  EXPECT_FALSE(free.wakeHint.has_value());
  const Model::Card& done = sections.at(2).cards.at(0);
  // A completed campaign can be neither put to sleep nor woken, but it can still be closed.
  EXPECT_FALSE(done.statusAction.has_value());
  EXPECT_EQ(done.close, (Model::Action{Model::ActionKind::close, "Clore", "xmark", false}));

  model.makeDormant("a");
  // With "a" asleep no campaign is active, so the dormant section moves up to index 0.
  sections = model.sections();
  EXPECT_FALSE(sections.at(0).cards.at(0).statusAction->disabled);  // "t" may wake now
  model.wake("t");
  EXPECT_EQ(model.activeCountLabel(), "1 active sur 3");
}

TEST(KingdomCampaignSheetModel, CloseAsksWithAMessageOfWhatWillBecomeOfIt) {
  // The two campaigns differ in whether a chapter is done, which is what decides between the two
  // messages.
  SheetBed bed({campaign("fresh", {manual("m")}, Realm::tickets),
                campaign("half", {completed(manual("m")), manual("n")}, Realm::family)});
  Model model = bed.model();
  model.askClose("fresh");
  EXPECT_EQ(model.closeMessage(), "«\u00A0fresh\u00A0» quittera la liste. Ce qui a été accompli reste acquis.");
  // Declining only drops the pending copy; the store still holds both campaigns.
  model.keep();
  EXPECT_FALSE(model.pendingClose().has_value());
  EXPECT_EQ(bed.store->campaigns().size(), 2);

  model.askClose("half");
  EXPECT_EQ(model.closeMessage(),
            "«\u00A0half\u00A0» rejoindra la chronique avec son bilan. Ce qui a été accompli reste acquis.");
  model.confirmClose();
  EXPECT_FALSE(model.pendingClose().has_value());
  // The removal reaches both stores: the campaign leaves the list and, having a completed chapter,
  // becomes an entry of the chronicle.
  ASSERT_EQ(bed.store->campaigns().size(), 1);
  ASSERT_EQ(bed.chronicle->entries().size(), 1);
  EXPECT_FALSE(model.bilanEntry().has_value());  // no report after a close
  const auto rows = model.chronicleRows();
  EXPECT_EQ(rows.at(0).sealSymbol, "seal");
  EXPECT_EQ(rows.at(0).sealColor, Theme::textFaint);
  // Closed with one chapter of two done, so it reads "close" with the hollow seal, not
  // "accomplie".
  EXPECT_EQ(rows.at(0).summary, "close · 1/2 chapitres");
}

TEST(KingdomCampaignSheetModel, ChronicleRowMarksSeenOnceAndOpensTheReport) {
  SheetBed bed({}, {ended("new", Outcome::completed, false, {completed(manual("a"))}),
                    ended("old", Outcome::completed, true)});
  Model model = bed.model();
  auto rows = model.chronicleRows();
  EXPECT_TRUE(rows.at(0).isNew);
  EXPECT_EQ(rows.at(0).summary, "accomplie · 1/1 chapitres");
  EXPECT_EQ(rows.at(0).sealSymbol, "seal.fill");
  EXPECT_EQ(rows.at(0).date, "1 mars 2025");
  EXPECT_EQ(rows.at(0).accessibilityLabel, "Ouvrir le bilan de la campagne new");
  // Created after the stores have loaded, so it counts only the changes that opening the report
  // causes.
  QSignalSpy writes(bed.chronicle.get(), &KingdomCampaignChronicleStore::entriesChanged);
  model.openChronicle("new");
  EXPECT_EQ(writes.size(), 1);
  ASSERT_TRUE(model.bilanEntry().has_value());
  EXPECT_EQ(model.bilanEntry()->id(), "new");
  EXPECT_FALSE(model.chronicleRows().at(0).isNew);
  model.closeBilan();
  model.openChronicle("new");
  // The count stays at 1 because the entry was already seen: opening it again changes nothing in
  // the chronicle, yet the report still opens.
  EXPECT_EQ(writes.size(), 1);
  EXPECT_TRUE(model.bilanEntry().has_value());
}

TEST(KingdomCampaignSheetModel, AutoOpenTakesTheNewestEntryOfThatOutcome) {
  // Two completed entries stand around a closed one, so opening "c2" shows that the first match
  // wins, and "x" that the outcome is respected.
  SheetBed bed({}, {ended("c2", Outcome::completed, true), ended("x", Outcome::closed, true),
                    ended("c1", Outcome::completed, true)});
  struct Case {
    std::optional<QString> outcome;
    std::optional<QString> opened;
  };
  // "Completed" with a capital opens nothing because the match is exact, and no value at all
  // leaves appear() without effect.
  const Case cases[] = {
      {QString("completed"), QString("c2")}, {QString("closed"), QString("x")},
      {QString("Completed"), std::nullopt},  {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh model for each case, so that no report opened by the previous one can pass for a
    // result.
    Model model = bed.model(c.outcome);
    model.appear();
    EXPECT_EQ(model.bilanEntry() ? std::optional<QString>(model.bilanEntry()->id()) : std::nullopt, c.opened);
  }
  // A valid outcome that no entry has opens no report, rather than falling back to an entry with
  // the other outcome.
  SheetBed noClosed({}, {ended("c", Outcome::completed, true)});
  Model model = noClosed.model(QString("closed"));
  model.appear();
  EXPECT_FALSE(model.bilanEntry().has_value());
}

}  // namespace

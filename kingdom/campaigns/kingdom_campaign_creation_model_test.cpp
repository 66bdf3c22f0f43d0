/*
 * Checks the creation model without any widget, by driving it the way the sheet does and reading
 * its state, its texts and the campaigns it submits. Small builders make one option per kind of
 * container, and Bed wires a model to callbacks that record each submission and count the
 * dismissals. The cases go from picking and editing chapters, through the step footer, to the
 * built campaign, its target date and the two refusals. The expected cuts, such as 15 items into
 * three chapters, come from autoChapters, so a change there shows up here too.
 */
#include "kingdom/campaigns/kingdom_campaign_creation_model.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using Campaigns::Anchor;
using KingdomCampaignCreation::AnchorOption;
using Model = KingdomCampaignCreationModel;
using Realm = WorldQuests::Realm;

namespace {

// 09:00 UTC is 10:00 in Paris on this day, the zone the models run in. Being fixed, it makes the
// dates below exact.
const QDateTime kNow(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());

// The id is built from the name and not from the count, so building the option a second time gives
// an id that pick() finds.
AnchorOption projectOption(qint64 open, const QString& name = QStringLiteral("Refonte")) {
  AnchorOption option;
  option.id = QStringLiteral("linearProject:") + name;
  option.anchor = Anchor::linearProject(name);
  option.displayName = name;
  option.openCount = open;
  // Keeps the id list as long as openCount, as the two describe the same items.
  for (qint64 i = 0; i < open; ++i) option.openItemIDs << QStringLiteral("I-%1").arg(i);
  return option;
}

// The anchor is left at its default, which the model treats as manual.
AnchorOption manualOption() {
  AnchorOption option;
  option.id = QStringLiteral("manual");
  option.displayName = QStringLiteral("Campagne libre");
  return option;
}

AnchorOption vaultOption() {
  AnchorOption option;
  option.id = QStringLiteral("vaultList:Maison.md");
  option.anchor = Anchor::vaultList(QStringLiteral("Maison.md"));
  option.displayName = QStringLiteral("Maison");
  option.openCount = 3;
  option.openItemIDs = {"v1", "v2", "v3"};
  return option;
}

AnchorOption calendarOption() {
  AnchorOption option;
  option.id = QStringLiteral("calendar:perso");
  option.anchor = Anchor::calendar(QStringLiteral("perso"));
  option.displayName = QStringLiteral("Perso");
  option.openCount = 1;
  option.openItemIDs = {"e1"};
  // The event starts two days after kNow, so it lies ahead of the moment the chapters are cut
  // from.
  option.eventStartByID.insert("e1", kNow.addDays(2));
  return option;
}

// The callbacks capture this Bed's address, so a copy would still record into the original. Tests
// build it in place and set accept before the campaign is submitted.
struct Bed {
  QList<Campaigns::Campaign> submitted;
  bool accept = true;
  int dismissed = 0;
  Model model;

  explicit Bed(QList<AnchorOption> options, QList<Realm> active = {})
      : model(std::move(options), std::move(active), kNow, kParis,
              [this](const Campaigns::Campaign& c) {
                // Recorded before answering, so refused campaigns can be inspected as well.
                submitted << c;
                return accept;
              },
              [this] { ++dismissed; }) {}

  QStringList titles() const {
    QStringList out;
    for (const auto& draft : model.drafts()) out << draft.title;
    return out;
  }
};

TEST(KingdomCampaignCreationModel, ManualPickGivesOneDeclaredStepThatCannotMoveOrGo) {
  Bed bed({manualOption()});
  EXPECT_EQ(Model::anchorSubtitle(manualOption()), "Chapitres déclarés à la main");
  EXPECT_EQ(Model::anchorSymbol(Anchor::manual()), "hand.raised.fill");
  bed.model.pick("manual");
  ASSERT_EQ(bed.model.drafts().size(), 1);
  EXPECT_EQ(bed.model.drafts().at(0).title, "Étape 1");
  EXPECT_EQ(Model::itemsLabel(bed.model.drafts().at(0).targetCount), "1 item");
  EXPECT_TRUE(bed.model.drafts().at(0).isManual);
  EXPECT_FALSE(bed.model.canRemoveChapters());
  EXPECT_EQ(bed.model.uncoveredItemCount(), 0);
  // With a single draft the targets are -1 and 1, both outside the list, and the removal is
  // refused because one chapter has to remain.
  bed.model.move(0, -1);
  bed.model.move(0, 1);
  bed.model.removeChapter(0);
  EXPECT_EQ(bed.model.drafts().size(), 1);

  bed.model.addChapter();
  ASSERT_EQ(bed.model.drafts().size(), 2);
  const auto& added = bed.model.drafts().at(1);
  EXPECT_EQ(added.title, "Chapitre 2");
  EXPECT_EQ(added.targetCount, 1);
  EXPECT_TRUE(added.isManual);
  // The number is the draft count before the addition, here 1, followed by the first four
  // characters of an upper-case UUID.
  EXPECT_TRUE(QRegularExpression("^extra-1-[0-9A-F]{4}$").match(added.id).hasMatch()) << added.id.toStdString();
}

TEST(KingdomCampaignCreationModel, CountTextsTakeTheSingularUpToOne) {
  struct Case {
    qint64 n;
    const char* open;
    const char* items;
    const char* uncovered;
  };
  // Zero is the case to watch: it takes the singular, and the uncovered text has no wording of its
  // own for it, so it reads as one item.
  const Case cases[] = {
      {0, "0 item ouvert", "0 item", "1 item restera dans le conteneur (hors campagne)"},
      {1, "1 item ouvert", "1 item", "1 item restera dans le conteneur (hors campagne)"},
      {2, "2 items ouverts", "2 items", "2 items resteront dans le conteneur (hors campagne)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Model::anchorSubtitle(projectOption(c.n)), QString::fromUtf8(c.open));
    EXPECT_EQ(Model::itemsLabel(c.n), QString::fromUtf8(c.items));
    EXPECT_EQ(Model::uncoveredLabel(c.n), QString::fromUtf8(c.uncovered));
  }
}

TEST(KingdomCampaignCreationModel, UncoveredItemsFollowTheChaptersOnScreen) {
  // 40 open items cut into 8 chapters of 5: nothing left over.
  Bed bed({projectOption(40)});
  bed.model.pick(projectOption(40).id);
  EXPECT_EQ(bed.model.uncoveredItemCount(), 0);
  while (bed.model.drafts().size() > 2) bed.model.removeChapter(0);
  // Two chapters of 5 remain, so 40 - 10 = 30 items are left over.
  EXPECT_EQ(bed.model.uncoveredItemCount(), 30);
  // An added chapter of a project reserves five, never past zero.
  Bed small({projectOption(7)});
  small.model.pick(projectOption(7).id);
  // The count and the remainder are read from the model, so the test does not depend on how 7
  // items are cut.
  const qsizetype n = small.model.drafts().size();
  const qint64 before = small.model.uncoveredItemCount();
  small.model.addChapter();
  EXPECT_EQ(small.model.drafts().last().targetCount, 5);
  EXPECT_FALSE(small.model.drafts().last().isManual);
  EXPECT_EQ(small.model.drafts().last().title, QStringLiteral("Chapitre %1").arg(n + 1));
  EXPECT_EQ(small.model.uncoveredItemCount(), std::max<qint64>(before - 5, 0));
}

TEST(KingdomCampaignCreationModel, AddShowsFromOneToSevenChaptersAndTitlesByPosition) {
  Bed bed({projectOption(15)});
  EXPECT_FALSE(bed.model.canAddChapter());
  bed.model.pick(projectOption(15).id);
  ASSERT_EQ(bed.titles(), QStringList({"Chapitre 1", "Chapitre 2", "Chapitre 3"}));
  bed.model.removeChapter(1);
  bed.model.addChapter();
  // Removing the middle chapter leaves two, so the added one is titled 2 + 1 = "Chapitre 3" beside
  // the existing third. Titles already given are not renumbered.
  EXPECT_EQ(bed.titles(), QStringList({"Chapitre 1", "Chapitre 3", "Chapitre 3"}));
  while (bed.model.drafts().size() < 7) bed.model.addChapter();
  EXPECT_TRUE(bed.model.canAddChapter());
  bed.model.addChapter();
  EXPECT_FALSE(bed.model.canAddChapter());
  // At eight chapters the call itself does nothing, so the limit does not rest on the button being
  // hidden.
  bed.model.addChapter();
  EXPECT_EQ(bed.model.drafts().size(), 8);
}

TEST(KingdomCampaignCreationModel, MovingKeepsTypedTitlesAndANewPickStartsAfresh) {
  Bed bed({projectOption(15), vaultOption()});
  bed.model.pick(projectOption(15).id);
  // The spaces are part of the check: a typed title is stored as it is.
  bed.model.bindingForTitle(0).set(" Lancement ");
  bed.model.move(0, 1);
  EXPECT_EQ(bed.titles(), QStringList({"Chapitre 2", " Lancement ", "Chapitre 3"}));
  bed.model.move(2, 1);  // past the end
  EXPECT_EQ(bed.titles().last(), "Chapitre 3");
  // A binding kept past a removal reads nothing and writes nothing.
  auto stale = bed.model.bindingForTitle(2);
  bed.model.removeChapter(2);
  EXPECT_EQ(stale.get(), "");
  stale.set("x");
  EXPECT_EQ(bed.titles(), QStringList({"Chapitre 2", " Lancement "}));

  // The typed title is lost on the next pick, even of the same option, along with the renamed and
  // reordered chapters.
  bed.model.setTitle("Autre");
  bed.model.pick(projectOption(15).id);
  EXPECT_EQ(bed.titles(), QStringList({"Chapitre 1", "Chapitre 2", "Chapitre 3"}));
  EXPECT_EQ(bed.model.title(), "Refonte");
  bed.model.pick(vaultOption().id);
  EXPECT_EQ(bed.model.title(), "Maison");
}

TEST(KingdomCampaignCreationModel, StepsFooterAndReturnKeepInputs) {
  Bed bed({projectOption(3)});
  EXPECT_FALSE(bed.model.showsBack());
  EXPECT_FALSE(bed.model.primaryEnabled());
  EXPECT_EQ(bed.model.stepSubtitle(), "Étape 1 sur 3 — choisir l'ancre");
  // Nothing is picked yet, so the step stays where it is.
  bed.model.advance();
  EXPECT_EQ(bed.model.step(), Model::Step::anchor);
  bed.model.pick(projectOption(3).id);
  bed.model.advance();
  EXPECT_EQ(bed.model.step(), Model::Step::chapters);
  EXPECT_TRUE(bed.model.showsBack());
  EXPECT_EQ(bed.model.primaryLabel(), "Continuer");
  bed.model.advance();
  EXPECT_EQ(bed.model.step(), Model::Step::confirm);
  EXPECT_EQ(bed.model.primaryLabel(), "Créer la campagne");
  // Three open items are cut into a single chapter, hence the singular.
  EXPECT_EQ(bed.model.chaptersCountLabel(), "1 chapitre");
  // No-break, narrow no-break and ideographic spaces are as blank as a space.
  for (const char* blank : {"", " \t ", "  ", "\u00A0\u00A0", "\u202F\t\u3000"}) {
    bed.model.setTitle(QString::fromUtf8(blank));
    EXPECT_FALSE(bed.model.primaryEnabled()) << blank;
  }
  bed.model.setTitle(" Titre ");
  EXPECT_TRUE(bed.model.primaryEnabled());
  // Going back changes the step and clears the refusal but no input, so the title typed on the
  // last step survives an edit of the chapters.
  bed.model.back();
  bed.model.addChapter();
  EXPECT_EQ(bed.model.chaptersCountLabel(), "2 chapitres");
  EXPECT_EQ(bed.model.title(), " Titre ");
}

TEST(KingdomCampaignCreationModel, CreatedCampaignCarriesTrimmedTextsAndEvenRewards) {
  Bed bed({projectOption(15)});
  bed.model.pick(projectOption(15).id);
  bed.model.bindingForTitle(1).set("  gardé ");
  bed.model.setTitle(" \tTitre ");
  bed.model.setIntent("\tPour voir\u00A0 ");
  // Switching on and off again leaves a date in the model, yet the campaign below must carry none.
  bed.model.setHasTargetDate(true);
  bed.model.setHasTargetDate(false);
  // Three advances: to the chapters, to the confirmation, then the submission itself.
  bed.model.advance();
  bed.model.advance();
  bed.model.advance();
  ASSERT_EQ(bed.submitted.size(), 1);
  EXPECT_EQ(bed.dismissed, 1);
  const Campaigns::Campaign& c = bed.submitted.at(0);
  EXPECT_TRUE(QRegularExpression("^campaign:[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                  .match(c.id)
                  .hasMatch())
      << c.id.toStdString();
  EXPECT_EQ(c.title, "Titre");
  EXPECT_EQ(c.intent, "Pour voir");
  EXPECT_FALSE(c.targetDate.has_value());
  EXPECT_EQ(c.realm, Realm::tickets);
  EXPECT_EQ(c.status, Campaigns::Campaign::Status::active);
  // The model leaves the creation time unset on the campaign it submits.
  EXPECT_FALSE(c.createdAt.has_value());
  ASSERT_EQ(c.chapters.size(), 3);
  for (qsizetype i = 0; i < 3; ++i) {
    EXPECT_EQ(c.chapters.at(i).id, c.id + QStringLiteral(":ch:%1").arg(i));
    EXPECT_EQ(c.chapters.at(i).xpReward, 55);
    EXPECT_EQ(c.chapters.at(i).goldReward, 14);
    EXPECT_TRUE(c.chapters.at(i).baselineIDs.isEmpty());
  }
  // Unlike the campaign's title and intention, a chapter title is submitted with its outer spaces.
  EXPECT_EQ(c.chapters.at(1).title, "  gardé ");
}

TEST(KingdomCampaignCreationModel, TargetDateIsFourteenDaysOnAtTheSameWallTime) {
  // 2025-03-20 02:30 in Paris: fourteen days on falls in the spring gap.
  const QDateTime beforeGap = QDateTime(QDate(2025, 3, 16), QTime(2, 30), kParis);
  // Empty callbacks are accepted, since create() tests both before calling them.
  Model model({manualOption()}, {}, beforeGap, kParis, {}, {});
  // 16 March plus fourteen days is 30 March, when Paris clocks jump from 02:00 to 03:00. 02:30
  // does not exist that day, and the expected result is 03:00, the end of the gap, not 03:30.
  EXPECT_EQ(model.targetDate(), QDateTime(QDate(2025, 3, 30), QTime(3, 0), kParis));
  model.setTargetDay(QDate(2025, 4, 2));
  EXPECT_EQ(model.targetDate().toTimeZone(kParis).date(), QDate(2025, 4, 2));
  model.pick("manual");
  model.setHasTargetDate(true);
  // Declared before the model whose callback refers to it, so it is destroyed after it.
  QList<Campaigns::Campaign> got;
  Model withDate({manualOption()}, {}, kNow, kParis,
                 [&](const Campaigns::Campaign& c) {
                   got << c;
                   return true;
                 },
                 {});
  withDate.pick("manual");
  withDate.setHasTargetDate(true);
  withDate.create();
  ASSERT_EQ(got.size(), 1);
  // Both dates fall before the clock change, so adding the days in UTC or in Paris gives the same
  // instant, 18 March 09:00 UTC.
  EXPECT_EQ(got.at(0).targetDate, Instant::fromDateTime(kNow.addDays(14)));
}

TEST(KingdomCampaignCreationModel, ZeroTargetDraftBecomesOne) {
  AnchorOption empty = projectOption(0);
  Bed bed({empty});
  bed.model.pick(empty.id);
  // A container with no open item yields no chapter, and adding needs at least one to start from.
  EXPECT_TRUE(bed.model.drafts().isEmpty());
  EXPECT_FALSE(bed.model.canAddChapter());
  // The step does advance, since an option is picked; it is the button of the chapters step that
  // stays disabled.
  bed.model.advance();
  EXPECT_FALSE(bed.model.primaryEnabled());
  // A manual chapter draft with no target is still made of one item.
  Bed manual({manualOption()});
  manual.model.pick("manual");
  manual.model.bindingForTitle(0).set("");
  // create() does not look at the step, so it can be called straight after a pick, which has
  // already set the title.
  manual.model.create();
  ASSERT_EQ(manual.submitted.size(), 1);
  EXPECT_EQ(manual.submitted.at(0).chapters.at(0).targetCount, 1);
  EXPECT_EQ(manual.submitted.at(0).chapters.at(0).title, "");
  EXPECT_TRUE(manual.submitted.at(0).chapters.at(0).isManual);
}

TEST(KingdomCampaignCreationModel, RealmFollowsTheOptionAndRefusalsNameTheirReason) {
  EXPECT_EQ(Model::realmFor(Anchor::vaultList("a")), Realm::family);
  EXPECT_EQ(Model::realmFor(Anchor::linearProject("a")), Realm::tickets);
  EXPECT_EQ(Model::realmFor(Anchor::linearLabel("a")), Realm::tickets);
  EXPECT_EQ(Model::realmFor(Anchor::calendar("a")), Realm::personal);
  EXPECT_EQ(Model::realmFor(Anchor::manual()), Realm::personal);
  // An anchor of unknown type falls into the personal realm, like a manual one.
  EXPECT_EQ(Model::realmFor(Anchor::unknown("x", "y")), Realm::personal);

  const QString territory =
      "Ce territoire a déjà une campagne active — endors-la ou choisis un autre conteneur.";
  const QString cap =
      "Trois campagnes sont déjà en cours (une par territoire). Endors-en une pour lancer celle-ci — rien "
      "n'est perdu.";
  struct Case {
    QList<Realm> active;
    std::optional<Model::Refusal> refusal;
    QString text;
  };
  // A vault option belongs to family. It is named as taken in the first case; three active realms
  // put the cap first in the second; in the third the realm is free, and a refusal then falls back
  // to the cap.
  const Case cases[] = {
      {{Realm::family, Realm::tickets}, Model::Refusal::territory, territory},
      {{Realm::family, Realm::tickets, Realm::personal}, Model::Refusal::cap, cap},
      {{Realm::personal}, Model::Refusal::cap, cap},
  };
  for (const Case& c : cases) {
    Bed bed({vaultOption()}, c.active);
    bed.accept = false;
    bed.model.pick(vaultOption().id);
    bed.model.advance();
    bed.model.advance();
    EXPECT_EQ(bed.model.capReminder(), "Rappel\u00A0: 3 campagnes actives au maximum, une par territoire.");
    // This third advance submits. The refusal must leave the sheet open on the confirm step, with
    // the reminder replaced by the reason.
    bed.model.advance();
    EXPECT_EQ(bed.dismissed, 0);
    EXPECT_EQ(bed.model.step(), Model::Step::confirm);
    EXPECT_EQ(bed.model.refusal(), c.refusal);
    EXPECT_EQ(bed.model.capReminder(), c.text);
    // Each attempt is a fresh campaign.
    bed.model.create();
    ASSERT_EQ(bed.submitted.size(), 2);
    EXPECT_NE(bed.submitted.at(0).id, bed.submitted.at(1).id);
    bed.model.back();
    EXPECT_FALSE(bed.model.refusal().has_value());
  }
  Bed calendar({calendarOption()});
  calendar.model.pick(calendarOption().id);
  calendar.model.create();
  ASSERT_EQ(calendar.submitted.size(), 1);
  EXPECT_EQ(calendar.submitted.at(0).realm, Realm::personal);
}

}  // namespace

// The wiring of the campaign panels: which button reaches which store call,
// the question asked before a close, Escape on the report, Return in a field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "kingdom/campaigns/kingdom_campaign_bilan_view.h"
#include "kingdom/campaigns/kingdom_campaign_creation_model.h"
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"
#include "kingdom/campaigns/kingdom_campaign_sheet.h"
#include "kingdom/campaigns/kingdom_campaign_sheet_model.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/testing/campaign_records.h"

namespace {

using namespace campaign_records;
using Realm = WorldQuests::Realm;

// Returns the first descendant with that object name, at any depth, or null. The tests use null to
// assert that a button is absent. With several cards or rows on screen it gives only the first
// match, so each test keeps one of what it clicks.
QAbstractButton* button(QWidget& w, const char* name) {
  return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Members are built from top to bottom: the bed comes first because the others take its folders
// and clock, and the chronicle precedes the store that takes it. Keep that order when adding one.
struct PanelsBed {
  StoreTestBed bed;
  KingdomCampaignChronicleStore chronicle{bed.folders, bed.clock};
  KingdomCampaignStore store{bed.folders, bed.clock, chronicle};
  TovikStore tovik{bed.folders, bed.cloud, bed.scheduler, bed.clock};  // pays what a close still owes

  // The reward store is handed over here because it is declared after the campaign store and so
  // does not exist yet when that one is constructed.
  PanelsBed() { store.setRewardStore(&tovik); }
};

// Follows one campaign from creation to chronicle. The first sheet is built before the campaign
// exists, so it can only lose its empty state by reacting to the store.
TEST(KingdomCampaignPanels, SheetAsksBeforeClosingAndDeclaresFromTheRow) {
  PanelsBed p;
  KingdomCampaignSheet empty(p.store, p.bed.clock, {});
  EXPECT_NE(empty.findChild<QWidget*>("campaign-sheet-empty"), nullptr);

  ASSERT_TRUE(p.store.createCampaign(campaign("m", {manual("one"), manual("two")}, Realm::personal), p.bed.clock.now()));
  QStringList asked;
  // Both answers are kept rather than run, so the test can look at the store between the question
  // and the reply. They are declared before the sheet whose callback captures them by reference.
  std::function<void()> confirm, keep;
  KingdomCampaignSheet sheet(p.store, p.bed.clock,
                             {{}, {}, {}, {}, [&](const QString& title, const QString& message,
                                                  std::function<void()> yes, std::function<void()> no) {
                                asked << title << message;
                                confirm = std::move(yes);
                                keep = std::move(no);
                              },
                              std::nullopt});
  // No events have been processed since the campaign was created, so the old body has to leave the
  // widget tree during the rebuild itself.
  EXPECT_EQ(empty.findChild<QWidget*>("campaign-sheet-empty"), nullptr) << "the empty sheet followed the store";
  button(sheet, "campaign-declare")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.store.campaigns().at(0).chapters.at(0).completed);

  button(sheet, "campaign-close")->click();
  EXPECT_EQ(asked, QStringList({"Clore cette campagne\u00A0?",
                                "«\u00A0m\u00A0» rejoindra la chronique avec son bilan. Ce qui a été accompli reste acquis."}));
  // Keeping leaves the store at one campaign and must also free the sheet to ask again: the second
  // click replaces the stored answers, and it is that new confirm which runs.
  keep();
  EXPECT_EQ(p.store.campaigns().size(), 1);
  button(sheet, "campaign-close")->click();
  confirm();
  EXPECT_TRUE(p.store.campaigns().isEmpty());
  EXPECT_EQ(p.chronicle.entries().size(), 1);
  QCoreApplication::processEvents();
  ASSERT_NE(button(sheet, "campaign-chronicle-row"), nullptr);
  // This sheet is its own window and holds no overlay host, so no report can be shown. The click
  // still sets the model's entry, which is why the model is checked here and not a view.
  button(sheet, "campaign-chronicle-row")->click();
  EXPECT_TRUE(sheet.model().bilanEntry().has_value());
}

// The view only calls its callback and does not take itself away, so the same view can be closed
// twice and the count goes from 0 to 1 to 2.
TEST(KingdomCampaignPanels, ReportClosesOnEscapeAndOnItsButton) {
  int closed = 0;
  KingdomCampaignChronicle::Entry entry{campaign("c", {}), KingdomCampaignChronicle::Outcome::closed, {}, true};
  KingdomCampaignBilanView view(entry, QTimeZone("Europe/Paris"), [&] { ++closed; });
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(closed, 1);
  button(view, "campaign-panel-close")->click();
  EXPECT_EQ(closed, 2);
}

// Walks the three steps with every click on the primary button. An active campaign in three realms
// does not stop the walk; the refusal comes at the end, from the callback.
TEST(KingdomCampaignPanels, CreationGoesOnOnlyThroughItsPrimaryButton) {
  StoreTestBed bed;
  KingdomCampaignCreation::AnchorOption manualOption;
  manualOption.id = "manual";
  manualOption.displayName = "Libre";
  int created = 0;
  int dismissed = 0;
  auto* sheet = new KingdomCampaignCreationSheet({manualOption}, {Realm::personal, Realm::family, Realm::tickets},
                                                 bed.clock,
                                                 [&](const Campaigns::Campaign&) {
                                                   ++created;
                                                   // False means refused: the sheet has to stay open
                                                   // and show the reason, so one creation attempt goes
                                                   // with zero dismissals below.
                                                   return false;
                                                 },
                                                 [&] { ++dismissed; });
  EXPECT_FALSE(button(*sheet, "campaign-primary")->isEnabled());
  EXPECT_EQ(button(*sheet, "campaign-back"), nullptr);
  button(*sheet, "campaign-anchor")->click();
  QCoreApplication::processEvents();
  button(*sheet, "campaign-primary")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(sheet->model().step(), KingdomCampaignCreationModel::Step::chapters);
  EXPECT_EQ(button(*sheet, "campaign-remove-chapter"), nullptr);
  button(*sheet, "campaign-primary")->click();
  QCoreApplication::processEvents();
  auto* title = sheet->findChild<QLineEdit*>("campaign-title");
  ASSERT_NE(title, nullptr);
  // Return in the title field must not launch the campaign: the count stays at 0 until the
  // explicit click raises it to 1.
  QTest::keyClick(title, Qt::Key_Return);
  EXPECT_EQ(created, 0);
  button(*sheet, "campaign-primary")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(dismissed, 0);
  EXPECT_EQ(sheet->findChild<ThemedText*>("campaign-reminder")->text(),
            "Trois campagnes sont déjà en cours (une par territoire). Endors-en une pour lancer celle-ci — rien "
            "n'est perdu.");
  button(*sheet, "campaign-panel-close")->click();
  EXPECT_EQ(dismissed, 1);
  // The sheet has no parent and its dismiss callback only counts, so the test has to delete it.
  delete sheet;
}

}  // namespace

namespace {

TEST(KingdomCampaignPanels, ReportOpensOverTheSheetAndEscapeTakesItAway) {
  PanelsBed p;
  ASSERT_TRUE(p.chronicle.prepend({campaign("old", {}), KingdomCampaignChronicle::Outcome::completed, {}, false}));
  QWidget window;
  window.resize(900, 800);
  auto* host = new OverlayHost(&window);
  // The window is shown before the sheet is handed over, so that the sheet gets its show event
  // inside a window that already has a host.
  window.show();
  auto* sheet = new KingdomCampaignSheet(p.store, p.bed.clock, {{}, {}, {}, {}, {}, QString("completed")});
  host->showSheet(sheet);
  QCoreApplication::processEvents();
  // Shown with an outcome to open, the sheet opens that report at once.
  EXPECT_EQ(host->overlayCount(), 2);
  auto* report = window.findChild<KingdomCampaignBilanView*>();
  ASSERT_NE(report, nullptr);
  QTest::keyClick(report, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(host->overlayCount(), 1);
  EXPECT_FALSE(sheet->model().bilanEntry().has_value());
  // A second opening works only if the first closing reset the sheet's record of a shown report;
  // otherwise the count would stay at 1.
  button(*sheet, "campaign-chronicle-row")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(host->overlayCount(), 2);
  EXPECT_TRUE(p.chronicle.entries().at(0).seen);
}

}  // namespace

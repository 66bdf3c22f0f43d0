// kingdom-campaigns-shot light|dark SCENE OUTPUT.png: the campaign panels
// and the day's journey card. Scenes: anchor, chapters, confirm, refusal
// (the creation sheet's steps, the last one refused for its territory),
// target (the confirm step with the month of its target day open), sheet
// and chronicle (campaigns of every status, then the list scrolled down to
// the chronicle), question (the kingdom's question before one is closed),
// completed and closed (end reports), tracker, switch (its list of other
// quests to follow open), folded and empty (the "Voyage du jour" card).
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "kingdom/campaigns/kingdom_campaign_bilan_view.h"
#include "kingdom/campaigns/kingdom_campaign_creation_model.h"
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"
#include "kingdom/campaigns/kingdom_campaign_sheet.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/shell/kingdom_question.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/testing/paris_zone.h"
#include "tools/screenshots/shot_setup.h"

namespace {

using Campaigns::Anchor;
using Campaigns::Campaign;
using KingdomCampaignChronicle::Entry;
using KingdomCampaignChronicle::Outcome;
using Realm = WorldQuests::Realm;

// One clock for the whole program, made at the first call and handed out by reference, so the
// stores and views agree on the time. 09:00 UTC in December is 10:00 in Paris, the hour `day` uses
// too.
ManualClock& clock() {
  static ManualClock c(QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()), kParis);
  return c;
}

// `day(12, 2)` is 2 December 2026 at 10:00 in Paris. The year is the clock's, so the dates given
// in this program fall before its 16 December.
Instant day(int month, int d) { return Instant::fromDateTime(QDateTime(QDate(2026, month, d), QTime(10, 0), kParis)); }

Campaigns::Chapter chapter(const QString& id, const QString& title, Anchor anchor, QStringList baseline, qint64 target,
                           bool done = false, std::optional<Instant> at = std::nullopt) {
  // The result of `make` is dereferenced without a test, so the arguments must be ones it accepts.
  auto c = *Campaigns::Chapter::make(id, title, std::move(anchor), std::move(baseline), target, std::nullopt, 55, 14);
  c.completed = done;
  // Completed and credited go together here: a chapter marked done has nothing left to credit. Its
  // date is separate and may be left out, as it is for the chronicle's server migration.
  c.credited = done;
  c.completedAt = at;
  return c;
}

// A chapter tied to no project or list: it has a manual anchor, an empty baseline and a target of
// 1, and it carries no completion date even when done.
Campaigns::Chapter declared(const QString& id, const QString& title, bool done = false) {
  auto c = *Campaigns::Chapter::make(id, title, Anchor::manual(), {}, 1, std::nullopt, 55, 14);
  c.completed = done;
  c.credited = done;
  return c;
}

Campaign campaign(const QString& id, const QString& title, const QString& intent, Realm realm,
                  QList<Campaigns::Chapter> chapters) {
  // The fields not set here keep their defaults; `report` fills in the creation date and the final
  // credit itself.
  Campaign c;
  c.id = id;
  c.title = title;
  c.intent = intent;
  c.realm = realm;
  c.chapters = std::move(chapters);
  return c;
}

// The order counts, because `creation` picks an anchor by its position: 0 is the project with 23
// open items, 1 the list with a single one.
QList<KingdomCampaignCreation::AnchorOption> options() {
  QList<KingdomCampaignCreation::AnchorOption> out;
  auto add = [&](QString id, Anchor anchor, QString name, qint64 open) {
    KingdomCampaignCreation::AnchorOption o;
    o.id = std::move(id);
    o.anchor = std::move(anchor);
    o.displayName = std::move(name);
    o.openCount = open;
    // Makes as many ids as the count announces, so the two agree: 23 gives "item-0" to "item-22",
    // 1 gives "item-0", and the manual anchor's 0 gives none.
    for (qint64 i = 0; i < open; ++i) o.openItemIDs << QStringLiteral("item-%1").arg(i);
    out << o;
  };
  add(QStringLiteral("linearProject:Refonte du site"), Anchor::linearProject(QStringLiteral("Refonte du site")),
      QStringLiteral("Refonte du site"), 23);
  add(QStringLiteral("vaultList:Maison/Travaux.md"), Anchor::vaultList(QStringLiteral("Maison/Travaux.md")),
      QStringLiteral("Travaux"), 1);
  add(QStringLiteral("manual"), Anchor::manual(), QStringLiteral("Campagne manuelle"), 0);
  return out;
}

QImage render(QWidget& widget) {
  widget.show();
  QApplication::processEvents();
  // Two pixels per point whatever the display, so the picture's size does not depend on the
  // screen: 400 × 300 points give 800 × 600 pixels.
  QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  // The pixels of a new QImage are undefined; this makes the unpainted ones transparent.
  image.fill(Qt::transparent);
  widget.render(&image);
  return image;
}

// Clicks the first button of that name from `index` on.
void click(QWidget& sheet, const char* name, int index = 0) {
  // Looks buttons up by object name, among the widgets that exist at this moment. With no button
  // at `index` nothing is clicked and the scene goes on, so a renamed button shows up as a picture
  // stuck at an earlier step.
  const auto buttons = sheet.findChildren<QAbstractButton*>(QString::fromLatin1(name));
  if (index < buttons.size()) buttons.at(index)->click();
  // Lets the click take effect before the caller goes on, since the next click may concern a
  // button this one brings up.
  QApplication::processEvents();
}

QImage render(QWidget& widget);

// `content` in `window`, and what `open` opens over it on the window's overlay.
QImage withOverlay(QWidget& window, QWidget* content, const std::function<void()>& open) {
  // The window owns the host, which can then be found among its children, as the closing question
  // does.
  new OverlayHost(&window);
  content->setParent(&window);
  // `setParent` hides a widget, so the content has to be shown again explicitly.
  content->show();
  window.show();
  QApplication::processEvents();
  // Opens the overlay once the window is on screen and laid out, so that what it opens can be
  // placed against final positions.
  open();
  QApplication::processEvents();
  // Draws the window and not the content, because the overlay belongs to the window.
  return render(window);
}

QImage creation(const QString& scene) {
  QWidget window;
  // The creation callback answers false to every campaign.
  auto* made = new KingdomCampaignCreationSheet(
      options(), {Realm::family, Realm::tickets}, clock(), [](const Campaign&) { return false; }, [] {});
  // Declared after `window`, so the sheet is deleted first and leaves the window's children by
  // itself. The other way round, in the target scene, the window would delete the sheet and this
  // pointer would delete it again.
  const std::unique_ptr<QWidget> owned(made);
  KingdomCampaignCreationSheet& sheet = *made;
  auto& m = sheet.model();
  const bool refusal = scene == QLatin1String("refusal");
  // The refusal starts from the list "Travaux", the other scenes from the project "Refonte du
  // site".
  click(sheet, "campaign-anchor", refusal ? 1 : 0);
  if (scene != QLatin1String("anchor")) {
    // The first chapter is renamed before the step is left; the refusal keeps the title proposed
    // for its own anchor.
    if (!refusal) m.bindingForTitle(0).set(QStringLiteral("Maquettes et parcours"));
    click(sheet, "campaign-primary");
  }
  const bool target = scene == QLatin1String("target");
  // "chapters" stops before this, after one press on the primary button. The confirm, target and
  // refusal scenes fill in the intent and the date, then press a second time.
  if (scene == QLatin1String("confirm") || refusal || target) {
    m.setIntent(QStringLiteral("Un site qui se charge en une seconde."));
    m.setHasTargetDate(true);
    click(sheet, "campaign-primary");
  }
  // The third press, on the confirm step, is the one that gets refused.
  if (refusal) click(sheet, "campaign-primary");
  if (!target) return render(sheet);
  // The month under the target's field, as a press on it opens it.
  window.resize(sheet.size());
  // The field is pressed inside the callback, once the sheet is in a window with an overlay host
  // for the month to open on.
  return withOverlay(window, &sheet, [&] { click(sheet, "campaign-target-date"); });
}

QImage campaignsSheet(bool scrolled, bool question = false) {
  static TemporaryAppFolders folders;
  // The chronicle is made first because the campaign store is built on it.
  auto* chronicle = new KingdomCampaignChronicleStore(folders, clock());
  auto* store = new KingdomCampaignStore(folders, clock(), *chronicle);
  const Anchor project = Anchor::linearProject(QStringLiteral("Refonte du site"));
  // One chapter done, one with a baseline of eight items and one with an empty baseline. Items 3,
  // 4 and 5 of the middle chapter are the ones handed to the sheet further down, so the two lists
  // have to change together.
  store->createCampaign(
      campaign(QStringLiteral("campaign:A"), QStringLiteral("Refonte du site"),
               QStringLiteral("Un site qui se charge en une seconde."), Realm::tickets,
               {chapter("a0", QStringLiteral("Maquettes et parcours"), project, {"1"}, 1, true, day(12, 2)),
                chapter("a1", QStringLiteral("Pages produit"), project, {"2", "3", "4", "5", "6", "7", "8", "9"}, 8),
                chapter("a2", QStringLiteral("Mise en ligne"), project, {}, 5)}),
      clock().now());
  store->createCampaign(campaign(QStringLiteral("campaign:B"), QStringLiteral("Apprendre la guitare"), {},
                                 Realm::personal,
                                 {declared("b0", QStringLiteral("Les accords de base"), true),
                                  declared("b1", QStringLiteral("Un premier morceau"))}),
                        clock().now());
  store->createCampaign(campaign(QStringLiteral("campaign:C"), QStringLiteral("Ranger le grenier"),
                                 QStringLiteral("Retrouver de la place avant l'hiver."), Realm::family,
                                 {declared("c0", QStringLiteral("Trier les cartons")),
                                  declared("c1", QStringLiteral("Donner ce qui ne sert plus"))}),
                        clock().now());
  // Campaign C goes dormant before D is created in the same realm, family. Keep this order, so
  // that the two are not active there side by side.
  store->makeDormant(QStringLiteral("campaign:C"));
  store->createCampaign(campaign(QStringLiteral("campaign:D"), QStringLiteral("Potager d'hiver"), {}, Realm::family,
                                 {declared("d0", QStringLiteral("Semer les fèves"))}),
                        clock().now());
  // The single chapter of D is completed through the store and not marked done beforehand, so the
  // campaign ends the way it does in use.
  store->completeManualChapter(QStringLiteral("campaign:D"), QStringLiteral("d0"), clock().now());
  // Each entry goes in front of the earlier ones, so the oldest is added first: the move closed on
  // 20 November ends up below the migration completed on 10 December. It was closed with one of
  // its two chapters done.
  chronicle->prepend({campaign(QStringLiteral("campaign:E"), QStringLiteral("Déménagement"), {}, Realm::family,
                               {declared("e0", QStringLiteral("Cartons"), true), declared("e1", QStringLiteral("Clés"))}),
                      Outcome::closed, day(11, 20), true});
  chronicle->prepend({campaign(QStringLiteral("campaign:F"), QStringLiteral("Migration des serveurs"), {},
                               Realm::tickets,
                               {chapter("f0", QStringLiteral("Inventaire"), project, {}, 5, true),
                                chapter("f1", QStringLiteral("Bascule"), project, {}, 5, true)}),
                      Outcome::completed, day(12, 10), false});
  QWidget window;
  // Closing a campaign asks first, as the kingdom asks it.
  const auto askClose = [&window](const QString& title, const QString& message, std::function<void()> confirm,
                                  std::function<void()> keep) {
    // The host is looked up when the question is asked and not when this function is made:
    // `withOverlay` creates it later, just before the close button is clicked.
    KingdomQuestion::ask(*window.findChild<OverlayHost*>(), title, message, localized("Clore la campagne"),
                         localized("Garder"), std::move(confirm), std::move(keep));
  };
  auto* made = new KingdomCampaignSheet(
      *store, clock(),
      {{"3", "4", "5"}, [](const Anchor&) { return true; }, [] {}, [] {}, askClose, std::nullopt});
  // Declared after `window` for the same reason as in `creation`: the sheet must be gone before
  // the window deletes its children.
  const std::unique_ptr<QWidget> owned(made);
  KingdomCampaignSheet& sheet = *made;
  // As children of the sheet, the store and the chronicle are deleted with it, after its own part,
  // which refers to the store.
  store->setParent(&sheet);
  chronicle->setParent(&sheet);
  if (question) {
    // The window takes the sheet's size, so the question is laid over the sheet with no margin
    // around it.
    window.resize(sheet.size());
    return withOverlay(window, &sheet, [&] { click(sheet, "campaign-close"); });
  }
  if (scrolled) {
    // The scroll bar knows its range once the list has been laid out, so the sheet is shown and
    // its events handled before `maximum` is read.
    sheet.show();
    QApplication::processEvents();
    auto* list = sheet.findChild<QScrollArea*>(QStringLiteral("campaign-sheet-list"));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  }
  return render(sheet);
}

QImage report(bool completed) {
  Entry entry;
  // Both reports tell of the same campaign. Its last chapter follows `completed`: done on 9
  // December, or left undone with no date, which makes two chapters of three for the closed one.
  entry.campaign = campaign(QStringLiteral("campaign:F"), QStringLiteral("Migration des serveurs"),
                            QStringLiteral("Plus aucune panne le lundi matin."), Realm::tickets,
                            {chapter("f0", QStringLiteral("Inventaire des machines"),
                                     Anchor::linearProject(QStringLiteral("Infra")), {}, 6, true, day(11, 12)),
                             declared("f1", QStringLiteral("Prévenir les équipes"), true),
                             chapter("f2", QStringLiteral("Bascule"), Anchor::linearProject(QStringLiteral("Infra")),
                                     {}, 5, completed, completed ? std::optional(day(12, 9)) : std::nullopt)});
  // With the end set below, the campaign lasts from 3 November to 10 December, 37 days, in either
  // report.
  entry.campaign.createdAt = day(11, 3);
  // The final credit goes with completion, so a closed campaign has none.
  entry.campaign.finalCredited = completed;
  entry.outcome = completed ? Outcome::completed : Outcome::closed;
  entry.endedAt = day(12, 10);
  KingdomCampaignBilanView view(entry, kParis, [] {});
  return render(view);
}

QImage tracker(const QString& scene) {
  // Static, so the preferences outlast the view that is given them.
  static MemoryPreferences prefs;
  // Written before the view is built, so it can start out folded. The other scenes write false,
  // which leaves nothing to a default.
  prefs.set(QString::fromLatin1(KingdomJourneyTrackerModel::kCollapsedKey), scene == QLatin1String("folded"));
  KingdomJourneyTrackerModel::Inputs inputs;
  // "empty" goes without a main quest, candidates and campaign. The two secondary objectives below
  // are added in every scene.
  if (scene != QLatin1String("empty")) {
    // The id joins those of campaign A and its chapter a1 in `campaignsSheet`, and the title
    // begins with that chapter's name.
    const Journey::Candidate main{QStringLiteral("campaign:A:a1"), Realm::tickets, Journey::CandidateKind::campaignStep,
                                  QStringLiteral("Pages produit : fiches, comparateur et avis clients"), std::nullopt,
                                  55, 14};
    inputs.main = main;
    // The main quest is itself among the candidates; the ticket is the other one, there for the
    // switch to offer.
    inputs.candidates = {main,
                         {QStringLiteral("ticket:ENG-12"), Realm::tickets, Journey::CandidateKind::ticketInProgress,
                          QStringLiteral("Corriger le paiement"), std::nullopt, 30, 8}};
    inputs.campaignContext = KingdomJourneyTrackerModel::CampaignContext{QStringLiteral("Refonte du site"), 2, 3};
  }
  WorldQuests::Objective backlog;
  // Both objectives' ids begin with the clock's date; if the clock moves to another day, they
  // should move with it.
  backlog.id = QStringLiteral("2026-12-16:backlogTicket");
  backlog.kind = WorldQuests::ObjectiveKind::backlogTicket;
  backlog.realm = Realm::tickets;
  backlog.targetCount = 1;
  backlog.xpReward = 55;
  // Copied from the first objective, then given its own id, kind, realm, target and reward. A
  // field set later on `backlog` does not carry over.
  WorldQuests::Objective vault = backlog;
  vault.id = QStringLiteral("2026-12-16:vaultTasks");
  vault.kind = WorldQuests::ObjectiveKind::vaultTasks;
  vault.realm = Realm::family;
  vault.targetCount = 3;
  vault.xpReward = 40;
  inputs.secondaries = {backlog, vault};
  // The map behind the card, for its translucency.
  QWidget map;
  map.setAutoFillBackground(true);
  QPalette palette = map.palette();
  palette.setColor(QPalette::Window, Theme::color(Theme::raised, &map));
  map.setPalette(palette);
  // The map is the view's parent and deletes it when the function ends.
  auto* view = new KingdomJourneyTrackerView(prefs, clock(), inputs, {}, nullptr, &map);
  view->move(16, 16);
  // Leaves 16 points on each side: a card of 300 points sits in a map 332 wide.
  map.resize(view->width() + 32, view->height() + 32);
  if (scene != QLatin1String("switch")) return render(map);
  // The other quests to follow, under the switch that lists them.
  map.resize(view->width() + 320, view->height() + 32);
  // The view already is the map's child, so `withOverlay` setting the same parent again changes
  // nothing and its position holds.
  return withOverlay(map, view, [&] { click(*view, "journey-tracker-switch"); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  // Four arguments are expected: the program, the look, the scene and the output. Otherwise the
  // program ends with 2 before any widget is made.
  if (!takeLook(
          args, 4,
          "kingdom-campaigns-shot light|dark anchor|chapters|confirm|refusal|target|sheet|chronicle|question|"
          "completed|closed|tracker|switch|folded|empty OUTPUT.png"))
    return 2;
  const QString scene = args.at(2);
  QImage image;
  // The creation scenes pass their name on, because `creation` decides from it how many steps to
  // take. The sheets and reports are reduced to flags. A new scene needs a branch here and its
  // name in the usage text above.
  if (scene == QLatin1String("anchor") || scene == QLatin1String("chapters") || scene == QLatin1String("confirm") ||
      scene == QLatin1String("refusal"))
    image = creation(scene);
  else if (scene == QLatin1String("target"))
    image = creation(scene);
  else if (scene == QLatin1String("sheet") || scene == QLatin1String("chronicle"))
    image = campaignsSheet(scene == QLatin1String("chronicle"));
  else if (scene == QLatin1String("question"))
    image = campaignsSheet(false, true);
  else if (scene == QLatin1String("completed") || scene == QLatin1String("closed"))
    image = report(scene == QLatin1String("completed"));
  else if (scene == QLatin1String("tracker") || scene == QLatin1String("switch") ||
           scene == QLatin1String("folded") || scene == QLatin1String("empty"))
    image = tracker(scene);
  else {
    qWarning("unknown scene %s", qPrintable(scene));
    // The same code as for bad arguments, so a mistyped scene can be told from a failed save,
    // which gives 1.
    return 2;
  }
  return image.save(args.at(3)) ? 0 : 1;
}

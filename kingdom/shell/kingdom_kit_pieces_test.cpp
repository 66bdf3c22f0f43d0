// The controls of the kingdom's and the social screens are the kit's: no
// stock push button, menu, combo box, date or number field, calendar or
// check box shows among what is drawn, and each piece that stands in for one
// is reached by Tab with a ring, and acts on the keys as it does on a click.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/ui/choice_list.h"
#include "app/ui/keyboard_focus_ring.h"
#include "app/ui/mini_month_view.h"
#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/campaigns/kingdom_campaign_creation_model.h"
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/panels/kingdom_quest_board_panel.h"
#include "kingdom/panels/roster/kingdom_roster_view.h"
#include "kingdom/panels/testing/quest_offer_samples.h"
#include "kingdom/reminders/reminder_detail_panel.h"
#include "kingdom/reminders/reminder_empty_panel.h"
#include "kingdom/shell/kingdom_question.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "services/testing/guild_test_bed.h"
#include "services/testing/vigil_test_bed.h"
#include "social/expeditions/expedition_picker_view.h"
#include "social/guild/guild_room_view.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/vigil/vigil_pledge_editor.h"

namespace {

// A window as the app's: its overlay and the keyboard's ring. A stock menu
// that opens, even one that waits for its pick, is noted and closed.
struct Screen {
  // Declared first among the members, so it is destroyed last: the timer, whose callback writes to
  // `popups`, is gone before the list and the window are.
  QWidget window;
  OverlayHost* host;
  KeyboardFocusRing* ring;
  QStringList popups;
  QTimer catcher;

  Screen() {
    window.resize(1180, 760);
    host = new OverlayHost(&window);
    ring = new KeyboardFocusRing(&window);
    window.show();
    // QApplication::focusWidget() answers only for the active window, and both press() and tabTo()
    // rely on it.
    QApplication::setActiveWindow(&window);
    // A zero interval fires on each pass of the event loop, including the nested loop a menu runs
    // while it waits for its pick. Without it such a menu would block the test inside the key
    // press that opened it.
    catcher.setInterval(0);
    QObject::connect(&catcher, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        // The class name is read before the close, since a popup may delete itself when closed.
        popups.append(QString::fromLatin1(popup->metaObject()->className()));
        popup->close();
      }
    });
    catcher.start();
  }
  void press(int key) {
    // The focus is asked for again at each key, so a key lands wherever the one before it moved
    // the keyboard: Space may open a list, and the Down that follows goes to that list if it took
    // the focus. With no focus the window itself gets the key.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key(key));
    // Runs what the key has queued, and gives the popup catcher its turn, before the caller looks
    // at the result.
    QCoreApplication::processEvents();
  }
  // Tabs until the keyboard is on the widget named `name`.
  QWidget* tabTo(const QString& name) {
    // The bound ends the search when the name is not in the Tab cycle, and the caller then gets
    // null. Tab is pressed before the first comparison, so a widget that already has the keyboard
    // is found only once the cycle comes back to it.
    for (int i = 0; i < 60; ++i) {
      press(Qt::Key_Tab);
      QWidget* on = QApplication::focusWidget();
      if (on && on->objectName() == name) return on;
    }
    return nullptr;
  }
  // Whether what the keyboard is on shows it: a kit button draws its own ring.
  bool ringed(QWidget* widget) const {
    // The two kinds are asked differently: a PanelButton answers for itself, while any other
    // widget must be the one the window's shared ring surrounds, with a frame that is not empty.
    if (auto* button = qobject_cast<PanelButton*>(widget)) return button->showsFocusRing();
    return ring->ringed() == widget && !ring->ringFrame().isEmpty();
  }
  ChoiceList* shownList() const {
    for (ChoiceList* list : window.findChildren<ChoiceList*>())
      if (list->isVisible()) return list;
    return nullptr;
  }
  // The stock widgets of the window, by class and name, and the menus it opened.
  QStringList stock() const {
    // Starts from the popups already caught, since a menu closed by the timer may no longer be a
    // child of the window.
    QStringList found = popups;
    // The search goes through all descendants, hidden ones included, so a stock widget fails the
    // test even before it is shown. The casts accept subclasses too: a QSpinBox or a QDateEdit
    // counts as a QAbstractSpinBox. An entry reads like "QPushButton:name".
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (qobject_cast<QPushButton*>(w) || qobject_cast<QMenu*>(w) || qobject_cast<QComboBox*>(w) ||
          qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCalendarWidget*>(w) ||
          qobject_cast<QCheckBox*>(w))
        found.append(QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName());
    }
    return found;
  }
};

// Built from constants alone, so the case that uses it can call it twice, once for the panel and
// once for the address it expects to be opened.
SideQuest linkedReminder() {
  SideQuest reminder;
  reminder.id = QStringLiteral("r");
  reminder.title = QStringLiteral("Renvoyer le formulaire");
  reminder.url = QUrl(QStringLiteral("https://example.org/formulaire"));
  return reminder;
}

Journey::Candidate candidate(const char* id, const char* title) {
  return {QString::fromLatin1(id),
          WorldQuests::Realm::personal,
          Journey::CandidateKind::reminderDueToday,
          QString::fromUtf8(title),
          {},
          20,
          6};
}

}  // namespace

// Each row of the table builds one screen and hands back a check of its effect. The loop tabs to
// the named control, requires its ring, and runs the check before and after the keys, so that the
// keys alone can account for the change. Preferences, opener and aliases are shared by the rows: a
// row that left its mark on what a later one checks would make that one's first check fail.
TEST(KingdomKitPieces, EveryControlIsTheKitsReachedByTabAndPressedByTheKeys) {
  StoreTestBed files;
  MemoryPreferences prefs;
  RecordingUrlOpener opener;
  // The instant is 9:00 UTC, which is 10:00 in Paris, as summer time starts there only on 29 March
  // 2026.
  ManualClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  KingdomGiverAliasStore aliases(files.folders, files.clock, prefs);
  const struct {
    const char* name;
    // Shows the screen in the window; returns what the keys did, once pressed.
    std::function<std::function<bool()>(Screen&)> show;
    const char* control;  // what Tab is to reach
    std::vector<int> keys;
  } cases[] = {
      {"the reminders tower's empty card",
       [](Screen& s) -> std::function<bool()> {
         // The counter is shared between the callback and the check, because both are used after
         // this lambda has returned and its locals are gone.
         auto refreshed = std::make_shared<int>(0);
         (new ReminderEmptyPanel(
              true, [refreshed] { ++*refreshed; }, &s.window))
             ->show();
         // Exactly one call is wanted: a button that acted on both the press and the release of
         // the key would give two.
         return [refreshed] { return *refreshed == 1; };
       },
       "reminder-empty-refresh",
       {Qt::Key_Return}},
      {"a reminder's link",
       [&](Screen& s) -> std::function<bool()> {
         const ReminderTextContext context{RPGMode::heroicPapa, clock.now(), kParis};
         (new ReminderDetailPanel(linkedReminder(), context, opener, &s.window))->show();
         // The whole list is compared, so a second opening or a different address fails as well as
         // none.
         return [&] { return opener.opened() == QList<QUrl>{linkedReminder().url.value()}; };
       },
       "reminder-open-link",
       {Qt::Key_Space}},
      {"the kingdom's question",
       [](Screen& s) -> std::function<bool()> {
         // Both answers write to the same string, so a key that reached the wrong button leaves
         // "garder" and fails the check instead of passing unnoticed.
         auto answer = std::make_shared<QString>();
         KingdomQuestion::ask(
             *s.host, QStringLiteral("Clore la campagne ?"), QStringLiteral("Rien n'est perdu."),
             QStringLiteral("Clore"), QStringLiteral("Garder"), [answer] { *answer = "clore"; },
             [answer] { *answer = "garder"; });
         return [answer] { return *answer == QLatin1String("clore"); };
       },
       "kingdom-question-confirm",
       {Qt::Key_Return}},
      {"the day's journey, another quest to follow",
       [&](Screen& s) -> std::function<bool()> {
         auto chosen = std::make_shared<QString>();
         auto* tracker = new KingdomJourneyTrackerView(
             prefs, clock,
             {candidate("a", "Prendre rendez-vous"),
              false,
              {candidate("a", "Prendre rendez-vous"), candidate("b", "Renvoyer le formulaire")},
              {},
              std::nullopt},
             {.onChoose = [chosen](const QString& id) { *chosen = id; }}, nullptr, &s.window);
         tracker->show();
         // No arrow is pressed between the two Returns, so the second one has to pick "b", the
         // other quest, and not "a", the one already followed.
         return [chosen] { return *chosen == QLatin1String("b"); };
       },
       "journey-tracker-switch",
       {Qt::Key_Return, Qt::Key_Return}},
      {"the day's journey, its campaigns",
       [&](Screen& s) -> std::function<bool()> {
         auto opened = std::make_shared<int>(0);
         auto* tracker =
             new KingdomJourneyTrackerView(prefs, clock, {candidate("a", "Prendre rendez-vous")},
                                           {.onOpenCampaigns = [opened] { ++*opened; }}, nullptr, &s.window);
         tracker->show();
         return [opened] { return *opened == 1; };
       },
       "journey-tracker-menu",
       {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return}},
      {"a campaign's target day",
       [&](Screen& s) -> std::function<bool()> {
         KingdomCampaignCreation::AnchorOption free;
         free.id = QStringLiteral("manual");
         free.displayName = QStringLiteral("Libre");
         auto* sheet = new KingdomCampaignCreationSheet({free}, {}, clock,
                                                        [](const Campaigns::Campaign&) { return false; }, {});
         s.host->showSheet(sheet);
         // The sheet is walked by clicks up to the step with the target day, since only the date
         // field is under test with the keys. The button is looked up again for each step, after
         // pending events have run, so it may be replaced from one step to the next.
         sheet->findChild<QAbstractButton*>(QStringLiteral("campaign-anchor"))->click();
         for (int step = 0; step < 2; ++step) {
           QCoreApplication::processEvents();
           sheet->findChild<QAbstractButton*>(QStringLiteral("campaign-primary"))->click();
         }
         QCoreApplication::processEvents();
         sheet->findChild<QAbstractButton*>(QStringLiteral("campaign-has-target"))->click();
         // Read after the target is switched on, as the day the arrow must move from. The instant
         // is turned into the model's zone before its day is taken: midnight of 11 March in Paris
         // is still 23:00 on 10 March in UTC, which would be a day off.
         const QDate before = sheet->model().targetDate().toTimeZone(sheet->model().zone()).date();
         // The month opens under the field; the arrow takes the next day.
         return [&s, sheet, before] {
           // Looked up when the check runs, not when the screen is built: before the keys there
           // may be no month yet, and the null test then makes the check false. Afterwards the
           // model and the month must both be one day on, so neither can move without the other.
           auto* month = s.window.findChild<MiniMonthView*>();
           return sheet->model().hasTargetDate() && month && month->isVisible() &&
                  sheet->model().targetDate().toTimeZone(sheet->model().zone()).date() == before.addDays(1) &&
                  month->selected() == before.addDays(1);
         };
       },
       "campaign-target-date",
       {Qt::Key_Space, Qt::Key_Right}},
      {"the roster's team filter",
       [](Screen& s) -> std::function<bool()> {
         auto* view = new KingdomRosterView(new KingdomRosterModel, true, &s.window);
         view->resize(480, 560);
         LinearTeamContext core;
         core.id = QStringLiteral("t1");
         core.name = QStringLiteral("Core");
         // The roster is given a single team, so "t1" is the one id the filter can end on.
         view->model().setTeams({core});
         view->show();
         return [view] {
           return view->model().selectedTeamID() == std::optional<QString>(QStringLiteral("t1"));
         };
       },
       "roster-team-filter",
       {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return}},
      {"the forge's workspace badge",
       [](Screen& s) -> std::function<bool()> {
         auto connected = std::make_shared<int>(0);
         KingdomTicketWorkspaceMenu::Inputs in;
         in.onConnectWorkspace = [connected] { ++*connected; };
         auto* badge = new KingdomTicketWorkspaceMenu(in, &s.window);
         // The test names the badge itself, because tabTo() finds a control by its object name.
         badge->setObjectName(QStringLiteral("kingdom-ticket-workspace-menu"));
         badge->show();
         // Two Returns are pressed and one call is expected, so the first may open the choices but
         // must not connect by itself.
         return [connected] { return *connected == 1; };
       },
       "kingdom-ticket-workspace-menu",
       {Qt::Key_Return, Qt::Key_Return}},
      {"an offer's giver tied to an inhabitant",
       [&](Screen& s) -> std::function<bool()> {
         auto* panel = new KingdomQuestBoardPanel(
             {ticketFrom(4, QStringLiteral("Zoé"))}, [](const QuestOffers::Offer&) {}, std::nullopt,
             {inhabitant("name:zoe", "Zoé"), inhabitant("me2", "Léo")}, std::nullopt, aliases, &s.window);
         panel->show();
         // Any alias satisfies this, so the store has to be empty when the case starts: no row
         // before it may tie a giver.
         return [&] { return !aliases.aliases().isEmpty(); };
       },
       "quest-offer-link-linear:4",
       {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return}},
      {"the expedition's own length",
       [&](Screen& s) -> std::function<bool()> {
         auto* picker = new ExpeditionPickerView(new ExpeditionPickerModel({}, prefs, {}), &s.window);
         picker->show();
         picker->findChild<QAbstractButton*>(QStringLiteral("segment0"))->click();
         auto* field = picker->findChild<QLineEdit*>(QStringLiteral("customMinutes"));
         // Emptied so that the typed 4 and 0 make 40, instead of being added to a length already
         // there.
         field->clear();
         // A field on the kit's card, not a framed box of its own.
         const bool kit = !field->hasFrame() && qobject_cast<PanelBox*>(field->parentWidget());
         // The look of the field is settled when the screen is built, and a wrong one keeps the
         // check false even when the typed minutes are right.
         return [picker, kit] { return kit && picker->model().customMinutes() == 40; };
       },
       "customMinutes",
       {Qt::Key_4, Qt::Key_0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row, so no widget, focus or caught popup carries over. It is declared
    // before the check, which may hold a reference to it and so must be destroyed first.
    Screen s;
    const std::function<bool()> done = c.show(s);
    QCoreApplication::processEvents();
    QWidget* control = s.tabTo(QString::fromLatin1(c.control));
    // Without the control there is nothing to press. This leaves the whole test, so the rows that
    // follow are not run.
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(s.ringed(control));
    // Guards against a screen that already meets the check as it opens, which would make the keys
    // prove nothing.
    EXPECT_FALSE(done());
    for (int key : c.keys) s.press(key);
    EXPECT_TRUE(done());
    // Asked after the keys, so that the menus they opened count too; on failure the message names
    // each one found.
    EXPECT_TRUE(s.stock().isEmpty()) << s.stock().join(u' ').toStdString();
  }
}

// The social screens of the vigil and the guild, over their services on the
// loopback stand-in.
TEST(KingdomKitPieces, TheVigilAndTheGuildWearTheKitsButtonsAndTheKeysPressThem) {
  {
    SCOPED_TRACE("the vigil's pledges kept");
    VigilTestBed bed;  // idle at 10:45: the pledges go to 11:00
    // Declared after the bed, so the window and the panel in it are destroyed before the services
    // they use.
    Screen s;
    auto* panel = new VigilMapLobbyPanel(new VigilMapLobbyPanelModel(*bed.vigil, {}), bed.scheduler, s.host);
    s.host->showCardlessPopover(panel, &s.window);
    QCoreApplication::processEvents();
    // The editor is asked for only after this press, which is what opens it.
    panel->press(VigilMapLobbyPanel::Target::pledge, 0);
    VigilPledgeEditor* editor = panel->pledgeEditor();
    ASSERT_NE(editor, nullptr);
    // Typed straight into the first field, as only the way to the save button is tested through
    // Tab.
    QTest::keyClicks(editor->field(0), QStringLiteral("Relire"));
    QWidget* save = s.tabTo(QStringLiteral("vigil-pledges-save"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(s.ringed(save));
    s.press(Qt::Key_Return);
    // Read back from the preferences and not from the editor, so it proves the save itself. With
    // nothing stored, value(0) gives an empty line and a plain mismatch, not a read out of range.
    EXPECT_EQ(VigilService::persistedLines(bed.preferences, VigilTestBed::slot(11, 0)).value(0), "Relire");
    EXPECT_TRUE(s.stock().isEmpty()) << s.stock().join(u' ').toStdString();
  }
  {
    SCOPED_TRACE("the vigil's way to its sheet");
    VigilTestBed bed;
    Screen s;
    int opened = 0;
    VigilMapLobbyPanelModel::Inputs inputs;
    inputs.onOpenVigil = [&] { ++opened; };
    auto* panel =
        new VigilMapLobbyPanel(new VigilMapLobbyPanelModel(*bed.vigil, inputs), bed.scheduler, s.host);
    s.host->showCardlessPopover(panel, &s.window);
    QCoreApplication::processEvents();
    QWidget* open = s.tabTo(QStringLiteral("vigil-lobby-open-sheet"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(s.ringed(open));
    s.press(Qt::Key_Space);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(s.stock().isEmpty()) << s.stock().join(u' ').toStdString();
  }
  {
    SCOPED_TRACE("the guild's join form");
    GuildTestBed bed;
    // The answer must be in place before the key sends the form.
    bed.answer("POST", "/api/guilds/join", 200, "{}");
    // Set before the model is built, since nothing in this test types an address into the form.
    bed.cloud.set("guild_join_email", QStringLiteral("anne@acme.fr"));
    Screen s;
    auto* view = new GuildRoomView(new GuildRoomModel(*bed.guild, bed.cloud, {}), &s.window);
    view->resize(560, 540);
    view->show();
    QWidget* submit = s.tabTo(QStringLiteral("guild-submit"));
    ASSERT_NE(submit, nullptr);
    EXPECT_TRUE(s.ringed(submit));
    s.press(Qt::Key_Return);
    // The reply comes over loopback while events run, so the state is polled, for ten seconds at
    // most, instead of being read right after the key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->model().codeSent(); }, 10000));
    EXPECT_TRUE(s.stock().isEmpty()) << s.stock().join(u' ').toStdString();
  }
  {
    SCOPED_TRACE("the guild left, after its question");
    GuildTestBed bed(true);
    bed.answer("DELETE", "/api/guilds/member", 200, "{}");
    Screen s;
    auto* view = new GuildRoomView(new GuildRoomModel(*bed.guild, bed.cloud, {}), &s.window);
    view->resize(560, 540);
    view->show();
    QWidget* leave = s.tabTo(QStringLiteral("guild-leave"));
    ASSERT_NE(leave, nullptr);
    s.press(Qt::Key_Space);
    // The first Space must only raise the question; the membership ends after the second one, on
    // the confirm button.
    ASSERT_NE(view->leaveQuestion(), nullptr);
    // Asked while the question is up, the moment a stock dialog's buttons would be found.
    EXPECT_TRUE(s.stock().isEmpty()) << s.stock().join(u' ').toStdString();
    QWidget* confirm = s.tabTo(QStringLiteral("guild-leave-confirm"));
    ASSERT_NE(confirm, nullptr);
    s.press(Qt::Key_Space);
    // The member is gone only once the service has dealt with the reply to the DELETE, hence the
    // wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->model().isMember(); }, 10000));
  }
}

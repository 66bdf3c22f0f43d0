// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "social/vigil/vigil_map_lobby_panel.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

#include "app/testing/painted_things.h"
#include "app/ui/choice_list.h"
#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "services/testing/vigil_test_bed.h"
#include "social/vigil/vigil_pledge_editor.h"

namespace {

// The panel in a window's popover, as the arena shows it.
struct ShownPanel {
  // `bed` is borrowed and must outlive this; the overlay is a child of `window` and goes with it.
  // The window is shown first so that the panel opened in it becomes visible.
  explicit ShownPanel(VigilTestBed& bed, QList<VigilSuggestionGroup> groups = {}) : bed(bed) {
    window.resize(900, 900);
    overlay = new OverlayHost(&window);
    window.show();
    open(std::move(groups));
  }
  // Builds a new model and a new panel over the same bed, so whatever survives from one opening to
  // the next lives in the service or the preferences.
  void open(QList<VigilSuggestionGroup> groups = {}) {
    panel = new VigilMapLobbyPanel(new VigilMapLobbyPanelModel(bed.vigil.operator*(), {std::move(groups)}),
                                   bed.scheduler, overlay);
    overlay->showCardlessPopover(panel, &window);
    // Lets pending show and layout events run before a test measures or clicks.
    QCoreApplication::processEvents();
  }
  void close(QWidget* content) {
    overlay->close(content);
    QCoreApplication::processEvents();
  }
  VigilTestBed& bed;
  QWidget window;
  OverlayHost* overlay;
  // Turns null when the panel is destroyed, instead of dangling.
  QPointer<VigilMapLobbyPanel> panel;
};

}  // namespace

TEST(VigilMapLobbyPanel, ItRedrawsEverySecondWhileShownAndAPressReachesItsOwnLine) {
  VigilTestBed bed;
  bed.burnWithPledges({"A", "B", "C"});
  ShownPanel shown(bed);
  VigilMapLobbyPanel& panel = *shown.panel;
  EXPECT_TRUE(panel.redrawsEverySecond());
  ASSERT_EQ(panel.targets(VigilMapLobbyPanel::Target::check).size(), 3);
  EXPECT_EQ(panel.targets(VigilMapLobbyPanel::Target::cry).size(), 6);
  // The places are rectangles in the column's coordinates, not widgets, so the click goes to the
  // column.
  const QRectF third = panel.targets(VigilMapLobbyPanel::Target::check).at(2);
  QTest::mouseClick(panel.column(), Qt::LeftButton, {}, third.center().toPoint());
  EXPECT_EQ(bed.vigil->doneChecks(), (QList<bool>{false, false, true}));
  panel.hide();
  EXPECT_FALSE(panel.redrawsEverySecond());
}

// Follows the second line through field, service and preferences. Closing only the editor keeps
// the typed text, showing the panel again brings back the stored lines, and saving or picking
// stores.
TEST(VigilMapLobbyPanel, ThePledgeEditorEditsTheServicesLinesAndTheStoredOnesComeBackWithThePanel) {
  VigilTestBed bed;  // idle at 10:45: the pledges go to 11:00
  const QString slot = VigilTestBed::slot(11, 0);
  VigilService::persistLines(bed.preferences, {"Relire", "", "Appeler"}, slot);
  ShownPanel shown(bed);
  shown.panel->press(VigilMapLobbyPanel::Target::pledge, 0);
  VigilPledgeEditor* editor = shown.panel->pledgeEditor();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(shown.overlay->isShowing(editor));
  // 340 + 2 × 12 by 300 + 2 × 12.
  EXPECT_EQ(editor->size(), QSize(364, 324));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(editor->field(i)->placeholderText(), QStringLiteral("Tâche %1").arg(i + 1));
    // No suggestion groups were given, so the lines have no menu button.
    EXPECT_FALSE(editor->menuButton(i));
  }
  EXPECT_EQ(editor->field(2)->text(), "Appeler");

  // Typed, the editor closed and opened again: the text lives in the service.
  QTest::keyClicks(editor->field(1), QStringLiteral("Écrire"));
  shown.close(editor);
  shown.panel->press(VigilMapLobbyPanel::Target::pledge, 0);
  // Asked for anew, since the earlier pointer belongs to the editor that was closed.
  editor = shown.panel->pledgeEditor();
  EXPECT_EQ(editor->field(1)->text(), "Écrire");
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, slot), (QStringList{"Relire", "", "Appeler"}));

  // The panel shown again: the stored lines are back.
  shown.close(shown.panel);
  EXPECT_FALSE(shown.overlay->isShowing(editor));
  // This time with a group, so that the lines get their menus.
  shown.open({{QStringLiteral("Agenda"), {QStringLiteral("Payer 50 % & plus")}}});
  EXPECT_EQ(bed.vigil->pledgeLines(), (QStringList{"Relire", "", "Appeler"}));
  shown.panel->press(VigilMapLobbyPanel::Target::pledge, 0);
  editor = shown.panel->pledgeEditor();
  // Key clicks, not setText(): the editor listens to textEdited, which Qt sends for typing but not
  // for setText().
  QTest::keyClicks(editor->field(1), QStringLiteral("Écrire"));
  editor->saveButton()->click();
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, slot),
            (QStringList{"Relire", "Écrire", "Appeler"}));

  ChoiceList* list = editor->openSuggestions(2);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->shownTexts(),
            (QStringList{"Agenda", "Payer 50 % & plus"}));  // the group's heading, its title
  EXPECT_TRUE(shown.overlay->isShowing(list));
  // The heading takes a row in shownTexts() but is not counted here: 0 is the first task. Its
  // ampersand must come back as itself, not as a mnemonic.
  list->pick(0);
  EXPECT_FALSE(shown.overlay->isShowing(list));
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, slot),
            (QStringList{"Relire", "Écrire", "Payer 50 % & plus"}));
  EXPECT_EQ(editor->field(2)->text(), "Payer 50 % & plus");
}

// The host's way to the vigil's sheet sits in the header, only when given.
TEST(VigilMapLobbyPanel, TheHeaderButtonOpensTheVigilSheetWhenTheHostGivesTheWay) {
  VigilTestBed bed;
  QWidget window;
  window.resize(900, 900);
  auto* overlay = new OverlayHost(&window);
  window.show();
  int opened = 0;
  VigilMapLobbyPanelModel::Inputs inputs;
  // Giving this callback is what makes the button exist; the second panel below goes without and
  // has none.
  inputs.onOpenVigil = [&] { ++opened; };
  auto* panel = new VigilMapLobbyPanel(new VigilMapLobbyPanelModel(*bed.vigil, inputs), bed.scheduler, overlay);
  overlay->showCardlessPopover(panel, &window);
  QCoreApplication::processEvents();
  // Found by object name, which does not depend on the language.
  auto* button = panel->findChild<QAbstractButton*>(QStringLiteral("vigil-lobby-open-sheet"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Voir la veillée"));
  // Forces a paint before the button's visibility and place are read.
  panel->repaint();
  EXPECT_TRUE(button->isVisible());
  // At least 16 points stay free on the right. QRect::right() is the last pixel inside, one less
  // than left plus width.
  EXPECT_LE(button->geometry().right(), panel->width() - 16);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(opened, 1);

  // Not handed to the overlay as a popover, so the test deletes it itself.
  auto* plain = new VigilMapLobbyPanel(new VigilMapLobbyPanelModel(*bed.vigil, {}), bed.scheduler, overlay);
  EXPECT_EQ(plain->findChild<QAbstractButton*>(QStringLiteral("vigil-lobby-open-sheet")), nullptr);
  delete plain;
}

// The header keeps its title whole beside the way to the sheet, in French
// and in English, whatever the status and its countdown say.
TEST(VigilMapLobbyPanel, TheHeaderKeepsItsTitleAndStatusWholeInEveryState) {
  // 1475 s makes a long countdown, 24 min 35 s. The last row is restored as burning at 11:05, then
  // moved past its 11:25 end.
  const struct {
    const char* phase;
    QByteArray extra;
    QDateTime now;
  } states[] = {{nullptr, {}, VigilTestBed::utc(11, 5)},
                {"lobby", R"(, "startsInSec": 5400)", VigilTestBed::utc(11, 5)},
                {"burning", R"(, "endsInSec": 1475)", VigilTestBed::utc(11, 5)},
                {"burning", {}, VigilTestBed::utc(11, 26)}};  // settling the loot
  for (const char* language : {"fr", "en"}) {
    // In force while the panel is built and while the expected title is looked up, so both sides
    // use the same language.
    const Loc::LanguageScope scope(QString::fromLatin1(language));
    for (const auto& state : states) {
      SCOPED_TRACE(std::string(language) + " " + (state.phase ? state.phase : "idle") +
                   state.extra.toStdString());
      // Declared before the window and so destroyed after it, because the panel uses the bed's
      // service and scheduler.
      VigilTestBed bed(true, VigilTestBed::utc(11, 5));
      if (state.phase) {
        bed.room(state.phase, state.extra);
        finish(bed.vigil->restoreActiveSession());
      }
      bed.clock.setNow(state.now);
      QWidget window;
      window.resize(900, 900);
      auto* overlay = new OverlayHost(&window);
      window.show();
      VigilMapLobbyPanelModel::Inputs inputs;
      // Does nothing, but its presence puts the button in the header, where it takes width from
      // the title.
      inputs.onOpenVigil = [] {};
      auto* panel =
          new VigilMapLobbyPanel(new VigilMapLobbyPanelModel(*bed.vigil, inputs), bed.scheduler, overlay);
      overlay->showCardlessPopover(panel, &window);
      QCoreApplication::processEvents();
      panel->repaint();
      EXPECT_EQ(panel->headerTitle(), Loc::text("Veillée d'armes"));
      const VigilMapLobbyPanelModel& model = panel->model();
      // A status cut short to fit would differ from the model's.
      EXPECT_EQ(panel->headerStatus(), model.statusTitle(bed.clock.now()));
      overlay->close(panel);
    }
  }
}

TEST(VigilMapLobbyPanel, AssistiveToolsReadThePeopleAroundTheFireAndPressItsPlaces) {
  VigilTestBed bed;
  bed.burnWithPledges({"Relire", "Appeler"});
  // Only the lit candle reads "veille"; the one that is out reads "arrive".
  bed.room(
      "burning",
      R"(, "roster": [{"tovikName": "Lune", "candle": "lit"}, {"tovikName": "Brise", "candle": "out"}])");
  bed.play(VigilTestBed::utc(11, 6));
  ShownPanel shown(bed);
  const PaintedThings things(shown.panel->column());
  const QStringList names = things.names();
  ASSERT_GE(names.size(), 2);
  EXPECT_EQ(names.mid(0, 2), QStringList({"Lune, veille", "Brise, arrive"}));
  // The position in `names` decides the role: the first two are people and cannot be pressed, the
  // rest are buttons, with the join button last.
  for (QAccessibleInterface* thing : things.all())
    EXPECT_EQ(thing->role(),
              names.indexOf(thing->text(QAccessible::Name)) < 2 ? QAccessible::Graphic : QAccessible::Button);
  EXPECT_TRUE(things.named(QStringLiteral("Relire")));
  // Pressing by name must reach the line of that name, so the second check turns and the first
  // stays.
  things.press(QStringLiteral("Appeler"));
  EXPECT_EQ(bed.vigil->doneChecks(), (QList<bool>{false, true}));
  EXPECT_EQ(names.last(), shown.panel->model().joinButton().title);
}

/*
 * Checks the picker's rules on the model alone, then through the widgets a user would click. Each
 * case builds a PickerBed, which holds in-memory preferences and a log of what was handed over,
 * and asks it for a model. The bed must outlive the models and views it feeds: they refer to its
 * preferences, and the callback writes to its log. The view cases find their widgets by object
 * name, so those names have to stay as they are in the view.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/settings/settings_form.h"
#include "app/ui/theme.h"
#include "platform/preferences/memory_preferences.h"
#include "social/expeditions/expedition_candidate_row.h"
#include "social/expeditions/expedition_picker_view.h"

namespace {

// The id also becomes the object name of the candidate's row in the view, which is how the view
// cases reach a given row.
ExpeditionCandidate candidateOf(const QString& id) {
  return {id, ExpeditionCandidate::Kind::task, QStringLiteral("Tâche"), QStringLiteral("Title ") + id,
          ExpeditionTarget{ExpeditionTarget::Kind::vaultTask, id, QStringLiteral("Title ") + id, {10, 2}}};
}

// Keeps only the candidate's id; the defaulted equality lets a whole log be compared at once,
// order included.
struct Started {
  QString id;
  qint64 minutes;
  bool focus;
  bool operator==(const Started&) const = default;
};

// Two models taken from one bed share its preferences and nothing else, so they stand for two
// presentations of the sheet.
struct PickerBed {
  MemoryPreferences preferences;
  QList<Started> started;

  // Two candidates by default, so that a selected row can be told from its neighbour. The callback
  // captures the bed's address, so the bed must not be moved.
  std::unique_ptr<ExpeditionPickerModel> model(QList<ExpeditionCandidate> candidates = {
                                                   candidateOf("task:a"), candidateOf("task:b")}) {
    return std::make_unique<ExpeditionPickerModel>(
        std::move(candidates), preferences, [this](const ExpeditionCandidate& c, qint64 minutes, bool focus) {
          started.append({c.id, minutes, focus});
        });
  }
};

}  // namespace

TEST(ExpeditionPickerModel, StartsAt25MinutesWithNothingSelectedAndCannotLeave) {
  PickerBed bed;
  auto picker = bed.model();
  EXPECT_EQ(picker->durationChoice(), 25);
  EXPECT_EQ(picker->customMinutes(), 30);
  EXPECT_FALSE(picker->selectionID());
  EXPECT_FALSE(picker->canStart());
  EXPECT_FALSE(picker->start());
  EXPECT_TRUE(bed.started.isEmpty());
}

TEST(ExpeditionPickerModel, ACustomLengthMustLieBetween5And180Minutes) {
  PickerBed bed;
  auto picker = bed.model();
  picker->select(QStringLiteral("task:b"));
  picker->setDurationChoice(ExpeditionPickerModel::kCustomChoice);
  const struct {
    qint64 minutes;
    bool ok;
  } cases[] = {{5, true}, {180, true}, {4, false}, {181, false}, {0, false}, {-5, false}};
  // One model runs through every case without a reset, so this also shows that neither a refusal
  // nor a start drops the selection.
  for (const auto& c : cases) {
    picker->setCustomMinutes(c.minutes);
    EXPECT_EQ(picker->canStart(), c.ok) << c.minutes;
    EXPECT_EQ(picker->hintColor(), c.ok ? Theme::textDim : Theme::ember) << c.minutes;
    EXPECT_EQ(picker->start(), c.ok) << c.minutes;
    EXPECT_EQ(picker->customMinutes(), c.minutes) << "kept as entered";
  }
  // Of the six values only the two bounds reach the log; focus is true because nothing has been
  // stored for it yet.
  EXPECT_EQ(bed.started, (QList<Started>{{"task:b", 5, true}, {"task:b", 180, true}}));

  // 50 minutes after a custom value sets off for 50; the custom value waits.
  picker->setCustomMinutes(7);
  picker->setDurationChoice(50);
  EXPECT_TRUE(picker->start());
  EXPECT_EQ(bed.started.last(), (Started{"task:b", 50, true}));
  picker->setDurationChoice(ExpeditionPickerModel::kCustomChoice);
  EXPECT_EQ(picker->durationMinutes(), 7);
}

TEST(ExpeditionPickerModel, TheFocusSwitchIsRememberedAcrossPresentations) {
  PickerBed bed;
  auto first = bed.model();
  EXPECT_TRUE(first->enablesFocusMode());
  first->setEnablesFocusMode(false);
  first->select(QStringLiteral("task:a"));
  EXPECT_TRUE(first->start());
  EXPECT_EQ(bed.started.last(), (Started{"task:a", 25, false}));
  // The second model has its own state, so the false it reads can only come from the shared
  // preferences.
  EXPECT_FALSE(bed.model()->enablesFocusMode());
}

TEST(ExpeditionPickerModel, ASelectionGoneFromTheListLeavesPartirEnabledButIdle) {
  PickerBed bed;
  auto picker = bed.model();
  picker->select(QStringLiteral("task:a"));
  // The selection stays on "task:a" although the list now holds only "task:b": canStart() still
  // says yes, and start() is what finds the candidate missing.
  picker->setCandidates({candidateOf("task:b")});
  EXPECT_TRUE(picker->canStart());
  EXPECT_FALSE(picker->start());
  EXPECT_TRUE(bed.started.isEmpty());
}

TEST(ExpeditionPickerView, RowsSelectPartirHandsOverAndAnnulerNeverDoes) {
  PickerBed bed;
  // The view adopts the model, hence release(). The owner is declared after the bed, so the view
  // goes first.
  auto* view = new ExpeditionPickerView(bed.model().release());
  std::unique_ptr<ExpeditionPickerView> owner(view);
  view->show();
  int closes = 0;
  QObject::connect(view, &ExpeditionPickerView::closeRequested, [&] { ++closes; });
  auto* start = view->findChild<QAbstractButton*>(QStringLiteral("start"));
  EXPECT_FALSE(start->isEnabled());
  // The kit's buttons and segments, drawn like the sheet around them.
  EXPECT_TRUE(view->findChildren<QPushButton*>().isEmpty());
  EXPECT_TRUE(view->findChild<QAbstractButton*>(QStringLiteral("segment25"))->isChecked());
  // isVisible() is false for any child of a hidden window, so without the show() above this check
  // would prove nothing.
  EXPECT_FALSE(view->findChild<QLineEdit*>(QStringLiteral("customMinutes"))->isVisible());

  // The test only counts the requests, so the sheet stays open and the case can go on with it.
  view->findChild<QAbstractButton*>(QStringLiteral("cancel"))->click();
  EXPECT_EQ(closes, 1);

  auto* row = view->findChild<ExpeditionCandidateRow*>(QStringLiteral("task:b"));
  row->click();
  EXPECT_TRUE(row->isSelected());
  EXPECT_FALSE(view->findChild<ExpeditionCandidateRow*>(QStringLiteral("task:a"))->isSelected());
  EXPECT_TRUE(start->isEnabled());

  // The custom segment is named after its value, kCustomChoice, which is 0.
  view->findChild<QAbstractButton*>(QStringLiteral("segment0"))->click();
  EXPECT_FALSE(view->findChild<QAbstractButton*>(QStringLiteral("segment25"))->isChecked());
  auto* field = view->findChild<QLineEdit*>(QStringLiteral("customMinutes"));
  ASSERT_TRUE(field->isVisible());
  EXPECT_EQ(field->text(), QStringLiteral("30"));
  // With the 30 selected, the first key replaces it: the model receives 1, then 18, then 181, one
  // minute above the range.
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("181"));
  EXPECT_EQ(view->model().customMinutes(), 181);
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("hint"))->palette().color(QPalette::WindowText),
            Theme::color(Theme::ember, view));

  view->findChild<SettingsForm::Switch*>(QStringLiteral("focusMode"))->click();
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("45"));
  start->click();
  EXPECT_EQ(bed.started, (QList<Started>{{"task:b", 45, false}}));
  // One request came from "Annuler", the second from "Partir"; the log above holds a single entry,
  // so cancelling handed nothing over.
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(bed.preferences.boolValue(QStringLiteral("expedition.focusModeAutomation.enabled")), false);
}

TEST(ExpeditionPickerView, AnEmptyListShowsItsStateAndCannotLeave) {
  PickerBed bed;
  // The explicit empty list replaces the default pair of candidates.
  ExpeditionPickerView view(bed.model({}).release());
  view.show();
  EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("candidates"))->isVisible());
  EXPECT_FALSE(view.findChild<QAbstractButton*>(QStringLiteral("start"))->isEnabled());
}

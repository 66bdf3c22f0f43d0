/*
 * Covers the identity model by itself, then the real section in a shown window with in-memory
 * preferences. The section tests type, click and move the focus as a user would, then read the
 * stored values, the visible face and the list of editing reports. Their windows are made active,
 * because the section's behaviour hangs on real focus changes. The fold test replaces time with a
 * variable, so frames come only when the test advances the tick.
 */
#include "social/invitations/invite_identity_section.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/ui/animation_tick.h"
#include "app/ui/themed_text.h"
#include "platform/preferences/memory_preferences.h"

namespace {

using Model = InviteIdentityModel;

TEST(InviteIdentityModel, TheAddressIsJudgedAsTypedAndDecidesTheFaceAndTheHint) {
  const struct {
    const char* email;
    Model::Hint hint;
  } cases[] = {
      {"", Model::Hint::missing},      {"a@b.fr", Model::Hint::none},      {"@b.fr", Model::Hint::invalid},
      {"a@bfr", Model::Hint::invalid}, {"a@b.", Model::Hint::invalid},     {"a@b.fr ", Model::Hint::invalid},
      {"   ", Model::Hint::invalid},   {"a b@c.fr", Model::Hint::invalid}, {"a@b@c.fr", Model::Hint::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    const QString email = QString::fromUtf8(c.email);
    EXPECT_EQ(Model::hint(email), c.hint);
    Model model;
    model.appear(email);
    // A usable address folds into the summary and offers "Terminé".
    const bool valid = c.hint == Model::Hint::none;
    EXPECT_EQ(model.face(email), valid ? Model::Face::summary : Model::Face::editor);
    EXPECT_EQ(Model::offersDone(email), valid);
    // Leaving the fields folds only a usable address.
    model.openEditor();
    // The answer is false for a usable and an unusable address alike, as it tells only whether a
    // field has the keyboard.
    EXPECT_FALSE(model.focusMoved(std::nullopt, email));
    EXPECT_EQ(model.face(email), valid ? Model::Face::summary : Model::Face::editor);
  }
  EXPECT_EQ(Model::hintText(Model::Hint::missing), "Renseigne ton e-mail pour pouvoir convier des invités.");
  EXPECT_EQ(Model::hintText(Model::Hint::invalid), "E-mail invalide — les invitations ne partiront pas.");
}

// The members are destroyed in reverse order: the window goes first and takes the section with it,
// while the preferences and the list that the section refers to still exist. Keep the window
// declared after them.
struct SectionBed {
  MemoryPreferences preferences;
  QList<bool> editing;
  QWidget window;
  InviteIdentitySection* section = nullptr;

  // Separate from construction so that a test can store preferences first; the section picks its
  // face from them when it is built.
  void open() {
    section = new InviteIdentitySection(
        preferences, [this](bool e) { editing.append(e); }, &window);
    window.resize(268, 300);
    section->resize(268, 200);
    window.show();
    // Widgets get keyboard focus only in the active window, so without this the focus reports
    // would not come.
    QApplication::setActiveWindow(&window);
  }
  void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }
};

TEST(InviteIdentitySection, AFirstLaunchOpensTheEditorAndEveryKeystrokeIsStoredAsTyped) {
  SectionBed b;
  b.open();
  EXPECT_EQ(b.section->face(), Model::Face::editor);
  EXPECT_FALSE(b.section->hint()->isHidden());
  EXPECT_EQ(b.section->hint()->text(), "Renseigne ton e-mail pour pouvoir convier des invités.");
  EXPECT_TRUE(b.section->doneButton()->isHidden());

  b.type(b.section->emailField(), "a@b.fr ");
  EXPECT_EQ(b.preferences.stringValue("invite.organizerEmail"), "a@b.fr ");
  EXPECT_EQ(b.section->hint()->text(), "E-mail invalide — les invitations ne partiront pas.");
  EXPECT_TRUE(b.section->doneButton()->isHidden());
  QTest::keyClick(b.section->emailField(), Qt::Key_Backspace);
  EXPECT_EQ(b.preferences.stringValue("invite.organizerEmail"), "a@b.fr");
  EXPECT_TRUE(b.section->hint()->isHidden());
  EXPECT_FALSE(b.section->doneButton()->isHidden());
  // One report covers all the keystrokes, since only gaining or losing the keyboard counts.
  EXPECT_EQ(b.editing, QList<bool>{true});

  // "Terminé" leaves the fields and folds the editor into the summary.
  b.section->doneButton()->click();
  EXPECT_EQ(b.editing, (QList<bool>{true, false}));
  EXPECT_EQ(b.section->face(), Model::Face::summary);
  EXPECT_EQ(b.section->summaryLines(), QStringList{"a@b.fr"});
}

TEST(InviteIdentitySection, TheSummaryShowsTheNameAsTypedAndAClickReopensTheAddress) {
  const struct {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"", {"a@b.fr"}},
      {"Ann", {"Ann", "a@b.fr"}},
      {"   ", {"   ", "a@b.fr"}},  // a blank name is still a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionBed b;
    b.preferences.set("invite.organizerEmail", QStringLiteral("a@b.fr"));
    b.preferences.set("invite.organizerName", QString::fromUtf8(c.name));
    b.open();
    EXPECT_EQ(b.section->face(), Model::Face::summary);
    EXPECT_EQ(b.section->summaryLines(), c.lines);
  }

  SectionBed b;
  b.preferences.set("invite.organizerEmail", QStringLiteral("a@b.fr"));
  b.open();
  b.section->summary()->click();
  EXPECT_EQ(b.section->face(), Model::Face::editor);
  // The click hands the focus over through a zero timer, which runs only once events are
  // processed.
  QApplication::processEvents();
  EXPECT_TRUE(b.section->emailField()->hasFocus());
  EXPECT_EQ(b.editing, QList<bool>{true});
  // An unusable address keeps the editor when the keyboard leaves.
  b.section->emailField()->selectAll();
  // Typing replaces the selected text, leaving an address that ends in a dot and is not usable.
  QTest::keyClicks(b.section->emailField(), "a@b.");
  b.section->emailField()->clearFocus();
  EXPECT_EQ(b.editing, (QList<bool>{true, false}));
  EXPECT_EQ(b.section->face(), Model::Face::editor);

  // Back on screen, a usable address shows as the summary again.
  b.preferences.set("invite.organizerEmail", QStringLiteral("a@b.fr"));
  // The editor is still open from before, as storing a usable address does not fold it. click()
  // emits its signal even though the summary is hidden, and hiding and showing then resets the
  // face.
  b.section->summary()->click();
  EXPECT_EQ(b.section->face(), Model::Face::editor);
  b.section->hide();
  b.section->show();
  EXPECT_EQ(b.section->face(), Model::Face::summary);
}

TEST(InviteIdentitySection, TheEditorFoldsIntoTheSummaryOverAFrameSpanAndOpensAtOnce) {
  qint64 nowMs = 0;
  // The tick reads this variable as its clock and has to outlive the section, hence its place
  // before the window.
  AnimationTick tick([&nowMs] { return nowMs; });
  MemoryPreferences preferences;
  preferences.set("invite.organizerEmail", QStringLiteral("a@b.fr"));
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  // The empty callback also checks that focus changes work with nobody listening.
  auto* section = new InviteIdentitySection(preferences, {}, &window);
  section->setAnimationTick(&tick);
  column->addWidget(section);
  // The stretch takes the spare room, so the section's height follows its own hint or the height
  // pinned by the fold.
  column->addStretch(1);
  window.resize(268, 400);
  window.show();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  const int summaryHeight = section->height();

  section->summary()->click();
  QApplication::processEvents();
  // Opening takes no frames.
  EXPECT_FALSE(section->isFolding());
  EXPECT_FALSE(tick.isRunning());
  const int editorHeight = section->height();
  ASSERT_GT(editorHeight, summaryHeight);

  section->doneButton()->click();
  // The face changes at once; only the height and the fade take time.
  EXPECT_EQ(section->face(), Model::Face::summary);
  EXPECT_TRUE(section->isFolding());
  QApplication::processEvents();
  // At time 0 the fold has pinned the editor's full height, so nothing jumps although the editor
  // is already hidden.
  EXPECT_EQ(section->height(), editorHeight);
  // 75 of 150 ms is the midpoint, where the easing gives one half and the height lies strictly
  // between the two ends.
  nowMs = InviteIdentitySection::kFoldMs / 2;
  tick.advance();
  QApplication::processEvents();
  EXPECT_LT(section->height(), editorHeight);
  EXPECT_GT(section->height(), summaryHeight);
  nowMs = InviteIdentitySection::kFoldMs;
  tick.advance();
  QApplication::processEvents();
  EXPECT_FALSE(section->isFolding());
  // The finished fold has unsubscribed, and with no subscriber left the tick stops.
  EXPECT_FALSE(tick.isRunning());
  EXPECT_EQ(section->height(), summaryHeight);
}

}  // namespace

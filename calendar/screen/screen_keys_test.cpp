/*
 * Tables of key presses checked against the action expected, first in the default language, then
 * in English, then with typing or an open form holding the keys. The function keeps no state, so
 * the cases do not depend on their order.
 */
#include "calendar/screen/screen_keys.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

using ScreenKeys::Action;
using ScreenKeys::Result;

TEST(ScreenKeys, KeysAndLettersPickTheirAction) {
  struct Case {
    int key;
    QString text;
    bool selection;
    std::optional<Result> expected;
  };
  // No language is set here, so j and s for day and week rely on French being the default. Escape,
  // Delete and E appear both with and without a selection, because only the selection decides
  // whether they act.
  const QList<Case> cases = {
      {Qt::Key_Left, "", false, Result{Action::previousPage}},
      {Qt::Key_Right, "", false, Result{Action::nextPage}},
      {Qt::Key_Escape, "\x1b", true, Result{Action::deselect}},
      {Qt::Key_Escape, "\x1b", false, std::nullopt},
      {Qt::Key_T, "T", false, Result{Action::today}},  // shift-T acts as t
      {Qt::Key_N, "n", false, Result{Action::create}},
      {Qt::Key_J, "j", false, Result{Action::setMode, CalViewMode::day}},
      {Qt::Key_S, "s", false, Result{Action::setMode, CalViewMode::week}},
      {Qt::Key_M, "m", false, Result{Action::setMode, CalViewMode::month}},
      {Qt::Key_A, "a", false, Result{Action::setMode, CalViewMode::agenda}},
      {Qt::Key_Backslash, "\\", false, Result{Action::toggleInspector}},
      {Qt::Key_E, "E", true, Result{Action::editSelected}},
      {Qt::Key_E, "e", false, std::nullopt},
      {Qt::Key_X, "x", true, std::nullopt},
      {Qt::Key_Delete, "", true, Result{Action::banishSelected}},
      {Qt::Key_Backspace, "\b", true, Result{Action::banishSelected}},
      {Qt::Key_Delete, "", false, std::nullopt},
  };
  // The braces fill Context in order: typing, then hasSelection; formOpen keeps its default of
  // false.
  for (const Case& c : cases)
    EXPECT_EQ(ScreenKeys::action(c.key, c.text, {false, c.selection}), c.expected) << c.text.toStdString();
}

// In English the view letters are the English words' (d day, w week), and
// the legend and the palette name those: the keys shown are the keys taken.
TEST(ScreenKeys, EnglishSwitchesViewsWithTheLettersOfItsWordsAsTheLegendsSay) {
  // Held for the whole test, since both the key lookups and the viewModeKey() checks at the end
  // depend on the language.
  const Loc::LanguageScope english(QStringLiteral("en"));
  // J and S must give nothing: the French letters do not stay active beside the English ones.
  const struct {
    int key;
    const char* text;
    std::optional<Result> expected;
  } cases[] = {
      {Qt::Key_D, "d", Result{Action::setMode, CalViewMode::day}},
      {Qt::Key_W, "W", Result{Action::setMode, CalViewMode::week}},
      {Qt::Key_M, "m", Result{Action::setMode, CalViewMode::month}},
      {Qt::Key_A, "a", Result{Action::setMode, CalViewMode::agenda}},
      {Qt::Key_J, "j", std::nullopt},
      {Qt::Key_S, "s", std::nullopt},
      {Qt::Key_T, "t", Result{Action::today}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScreenKeys::action(c.key, QString::fromLatin1(c.text), {}), c.expected) << c.text;
  // action() compares against viewModeKey() too, so these checks tie the letter shown to the
  // letter taken.
  EXPECT_EQ(viewModeKey(CalViewMode::day), QStringLiteral("d"));
  EXPECT_EQ(viewModeKey(CalViewMode::week), QStringLiteral("w"));
}

TEST(ScreenKeys, TypingKeepsEveryKey) {
  // The second true is the selection. With it, Escape, E and Delete would each act, so typing
  // alone is what holds them back.
  for (const auto& [key, text] : QList<std::pair<int, QString>>{{Qt::Key_Left, ""},
                                                                {Qt::Key_M, "m"},
                                                                {Qt::Key_Escape, "\x1b"},
                                                                {Qt::Key_E, "e"},
                                                                {Qt::Key_Delete, ""}})
    EXPECT_EQ(ScreenKeys::action(key, text, {true, true}), std::nullopt);
}

TEST(ScreenKeys, AnOpenFormTakesEveryKeyButEscapeWhichClosesIt) {
  // Escape has to close the form whether or not a field is taking the keys. A selection is set as
  // well, so this also proves that closing comes before deselecting, and that Delete does not
  // banish the quest behind the form.
  for (bool typing : {false, true}) {
    EXPECT_EQ(ScreenKeys::action(Qt::Key_Escape, "\x1b", {typing, true, true}), Result{Action::closeForm});
    for (const auto& [key, text] : QList<std::pair<int, QString>>{{Qt::Key_T, "t"}, {Qt::Key_Delete, ""}})
      EXPECT_EQ(ScreenKeys::action(key, text, {typing, true, true}), std::nullopt);
  }
}

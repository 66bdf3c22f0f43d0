// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/controls/nl_quick_field.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextBlock>
#include <QTextLayout>

#include "rules/calendar/quick_parse.h"

namespace {

// The fixed zone and moment below keep words such as "demain" meaning the same day whenever and
// wherever the tests run.
const QTimeZone paris("Europe/Paris");
const QDateTime now(QDate(2025, 5, 21), QTime(10, 0), paris);

// A focused single-line field in a shown window, with callbacks that record what they are told.
// The window is declared before the field on purpose: members are destroyed in reverse order, so
// the field leaves its parent before the window goes. The other way round, the window would delete
// a child that is not on the heap.
struct Field {
  QWidget window;
  NLQuickField field{[] { return now; }, paris, false, &window};
  int submits = 0;
  int commandSubmits = 0;
  QList<int> moves;
  QList<bool> focus;

  Field() {
    field.onSubmit = [this] { ++submits; };
    field.onCommandSubmit = [this] { ++commandSubmits; };
    field.onMove = [this](int delta) { moves.append(delta); };
    field.onFocusChange = [this](bool f) { focus.append(f); };
    window.resize(400, 40);
    field.setGeometry(0, 0, 400, 16);
    window.show();
    // Keyboard focus needs an active window, and the focus and shortcut tests depend on the field
    // really having it.
    QApplication::setActiveWindow(&window);
    field.setFocus();
  }
};

// The colour families painted over the text, unit by unit ('.' for none).
QString paintedRoles(const NLQuickField& field) {
  // Reads the formats laid over the first block's layout, not the character formats of the
  // document. Any format gives '#', whatever its role: a range starting at 5 with length 6 marks
  // units 5 to 10.
  const QTextBlock block = field.document()->firstBlock();
  QString out(block.text().size(), QLatin1Char('.'));
  for (const QTextLayout::FormatRange& r : block.layout()->formats())
    for (int i = r.start; i < r.start + r.length; ++i) out[i] = QLatin1Char('#');
  return out;
}

}  // namespace

TEST(NLQuickField, ReturnSubmitsCtrlReturnOpensTheDetailsAndNeitherBreaksTheLine) {
  // Shift+Return counts as a plain Return, and the keypad rows carry KeypadModifier because Qt
  // adds it to keys from the keypad.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int submits;
    int commandSubmits;
  } cases[] = {
      {Qt::Key_Return, Qt::NoModifier, 1, 0},
      {Qt::Key_Return, Qt::ShiftModifier, 1, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
      {Qt::Key_Return, Qt::ControlModifier, 0, 1},
      {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 0, 1},
  };
  for (const auto& c : cases) {
    // A new field for each case, so that counts start at zero and the text is empty.
    Field f;
    QTest::keyClicks(&f.field, QStringLiteral("Sport"));
    QTest::keyClick(&f.field, c.key, c.modifiers);
    EXPECT_EQ(f.submits, c.submits) << int(c.key) << int(c.modifiers);
    EXPECT_EQ(f.commandSubmits, c.commandSubmits);
    EXPECT_EQ(f.field.text(), QStringLiteral("Sport"));
  }
}

// The menu item with the same shortcut never fires while the field has the
// keyboard: the field answers Ctrl+Return alone.
TEST(NLQuickField, CtrlReturnIsTheFieldsOwnOverTheMenusShortcut) {
  Field f;
  QAction menuItem(&f.window);
  menuItem.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  // With this context and the action added to the window, the shortcut is eligible while the field
  // has focus. Qt first offers the key to the focused widget as a ShortcutOverride event and runs
  // the shortcut only if that is not accepted.
  menuItem.setShortcutContext(Qt::WindowShortcut);
  f.window.addAction(&menuItem);
  int fired = 0;
  QObject::connect(&menuItem, &QAction::triggered, [&] { ++fired; });
  QTest::keyClick(&f.field, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(f.commandSubmits, 1);
  EXPECT_EQ(fired, 0);
}

TEST(NLQuickField, ArrowsMoveTheCaretUnlessCaptured) {
  Field f;
  f.field.setText(QStringLiteral("Sport demain"));
  f.field.moveCursor(QTextCursor::End);
  QTest::keyClick(&f.field, Qt::Key_Up);
  EXPECT_TRUE(f.moves.isEmpty());
  EXPECT_EQ(f.field.textCursor().position(), 0);  // one line: Up goes to its start
  f.field.setCaptureArrows(true);
  f.field.moveCursor(QTextCursor::End);
  QTest::keyClick(&f.field, Qt::Key_Down);
  QTest::keyClick(&f.field, Qt::Key_Up);
  // Down reports +1 and Up -1, in the order pressed, while the caret stays at 12, the length of
  // "Sport demain".
  EXPECT_EQ(f.moves, (QList<int>{1, -1}));
  EXPECT_EQ(f.field.textCursor().position(), 12);
}

TEST(NLQuickField, EscapeGivesUpTheKeyboardAndKeepsTheText) {
  Field f;
  QTest::keyClicks(&f.field, QStringLiteral("Sport demain"));
  ASSERT_TRUE(f.field.hasFocus());
  QTest::keyClick(&f.field, Qt::Key_Escape);
  EXPECT_FALSE(f.field.hasFocus());
  EXPECT_EQ(f.field.text(), QStringLiteral("Sport demain"));
  ASSERT_FALSE(f.focus.isEmpty());
  // Gaining focus may have been recorded too, so just the last report has to be a loss.
  EXPECT_FALSE(f.focus.last());
}

TEST(NLQuickField, ColoursStartExactlyAtTheRecognisedWordAfterAnEmoji) {
  Field f;
  const QString text = QStringLiteral("🎉🎉 Fête demain 18h");
  f.field.setText(text);
  // Each emoji takes two UTF-16 units, so the two fill units 0 to 3. An offset counted in whole
  // characters would start the colour two units too early.
  const qsizetype at = text.indexOf(QStringLiteral("demain"));
  const QString painted = paintedRoles(f.field);
  EXPECT_EQ(painted.left(at), QString(at, QLatin1Char('.')));
  EXPECT_EQ(painted.mid(at, 6), QStringLiteral("######"));
}

TEST(NLQuickField, SpansThatDoNotFitTheTextAreLeftOut) {
  ParsedEvent e;
  // In a text of 12 units the second span would end at 5 + 10 = 15 and is dropped, while the third
  // ends at 5 and stays. The result keeps the given order although the third starts inside the
  // first, and date and time share the temporal role.
  e.spans = {
      {0, 4, ParsedSpan::Kind::date}, {5, 10, ParsedSpan::Kind::location}, {2, 3, ParsedSpan::Kind::time}};
  const QList<NLQuickField::ColouredRange> expected{{0, 4, SpanColorRole::temporal},
                                                    {2, 3, SpanColorRole::temporal}};
  EXPECT_EQ(NLQuickField::colouredRanges(e, 12), expected);
  EXPECT_TRUE(NLQuickField::colouredRanges(std::nullopt, 12).isEmpty());
}

TEST(NLQuickField, TypingMidSentenceKeepsTheCaretAndClearingEmptiesTheColours) {
  Field f;
  QStringList seen;
  QObject::connect(&f.field, &NLQuickField::textEdited, [&](const QString& t) { seen.append(t); });
  f.field.setText(QStringLiteral("Sport 15h"));
  QTextCursor c = f.field.textCursor();
  // The caret stands right after "Sport"; the seven units of " demain" then take it from 5 to 12.
  c.setPosition(5);
  f.field.setTextCursor(c);
  QTest::keyClicks(&f.field, QStringLiteral(" demain"));
  EXPECT_EQ(f.field.text(), QStringLiteral("Sport demain 15h"));
  EXPECT_EQ(f.field.textCursor().position(), 12);
  EXPECT_EQ(seen.last(), QStringLiteral("Sport demain 15h"));
  // The caller writing the text it already has moves nothing.
  f.field.setText(QStringLiteral("Sport demain 15h"));
  EXPECT_EQ(f.field.textCursor().position(), 12);
  f.field.setText(QString());
  EXPECT_EQ(f.field.textCursor().position(), 0);
  EXPECT_TRUE(f.field.document()->firstBlock().layout()->formats().isEmpty());
}

TEST(NLQuickField, AMultilineFieldGrowsLineByLineUpTo50Pixels) {
  QWidget window;
  NLQuickField field([] { return now; }, paris, true, &window);
  field.setFixedWidth(300);
  window.show();
  // Heights are compared with each other for one, two and three lines, which leaves room for font
  // differences; eight lines are enough to reach the limit exactly.
  QList<int> heights;
  for (const char* text : {"Sport", "Sport\ndemain", "Sport\ndemain\n15h", "1\n2\n3\n4\n5\n6\n7\n8"}) {
    field.setText(QString::fromUtf8(text));
    heights.append(field.height());
  }
  EXPECT_GE(heights[0], 16);
  EXPECT_LT(heights[0], heights[1]);
  EXPECT_LT(heights[1], heights[2]);
  EXPECT_EQ(heights[3], 50);
  // A single-line field stays 16 pixels high.
  Field single;
  single.field.setText(QStringLiteral("Sport\ndemain"));
  EXPECT_EQ(single.field.height(), 16);
}

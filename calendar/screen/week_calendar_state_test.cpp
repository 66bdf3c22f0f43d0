/*
 * Drives the calendar screen's state with fixed dates in one zone and checks its getters and
 * signals after each operation, with no widget involved. Tests build their own state, straight
 * from `now` or a case's date, or through a small fixture that can switch from the docked card to
 * the floating one. Tables of cases cover date arithmetic, identities and page changes, while
 * longer tests run a sequence in which a step depends on what the one before left open, selected
 * or edited. Signal spies count what is published, so a needless signal fails as surely as a
 * missing one. Time advances only through a manual scheduler.
 */
#include "calendar/screen/week_calendar_state.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/clock/manual_scheduler.h"

namespace {

// Must stay above `now`: globals of one source file are initialised in order, and `now` is built
// through `at`, which reads this zone.
const QTimeZone paris("Europe/Paris");

// Takes wall-clock time in Paris, midnight by default, so expected values written with it hold
// across the change to summer time.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), paris);
}

// The same id gives an equal quest each time. The start, 18 March 2025 at 09:00 in Paris, is 08:00
// UTC since summer time begins only on the 30th; the editor identity test relies on that instant.
Quest quest(const QString& id) {
  Quest q;
  q.id = id;
  q.name = id;
  q.startDate = Instant::fromDateTime(at(2025, 3, 18, 9));
  return q;
}

// Wednesday 5 March 2025, 10:00 in Paris.
const QDateTime now = at(2025, 3, 5, 10);

// Starts with the inspector shown, as a fresh state does; a test that needs a floating card calls
// `floating()` first. That returns the fixture itself, so the call can be chained into the first
// operation.
struct Screen {
  WeekCalendarState state{now, paris};
  // The floating card: inspector hidden, the new-quest button measured.
  Screen& floating() {
    state.setShowInspector(false);
    // Gives the button a position different from the click points used in the tests, so that an
    // anchor of (900, 30) can only come from the fallback.
    state.setPlusAnchor({900, 30});
    return *this;
  }
};

}  // namespace

TEST(WeekCalendarState, AFreshScreenShowsTheWeekOfNowWithBothPanelsAndNothingOpen) {
  WeekCalendarState state(now, paris);
  EXPECT_EQ(state.anchor(), now);
  EXPECT_EQ(state.viewMode(), CalViewMode::week);
  EXPECT_TRUE(state.showSidebar());
  EXPECT_TRUE(state.showInspector());
  EXPECT_FALSE(state.selectedID());
  EXPECT_FALSE(state.editor());
  EXPECT_FALSE(state.detailQuest());
  EXPECT_FALSE(state.floatingShown());
  // 5 March 2025 is a Wednesday, so the Monday that opens its week is the 3rd.
  EXPECT_EQ(state.page().weekStart, QDate(2025, 3, 3));
}

// The text read is the French label, not the enumerator's name: "Semaine" gives the week page
// while "week" gives nothing. Renaming a label changes what is accepted here.
TEST(WeekCalendarState, PageModesReadTheirMenuLabelsOnly) {
  EXPECT_EQ(fromString<CalViewMode>(QStringLiteral("Semaine")), CalViewMode::week);
  EXPECT_EQ(fromString<CalViewMode>(QStringLiteral("Agenda")), CalViewMode::agenda);
  EXPECT_FALSE(fromString<CalViewMode>(QStringLiteral("week")));
  EXPECT_FALSE(fromString<CalViewMode>(QStringLiteral("Vie")));
}

// The week case crosses the start of summer time on 30 March: 28 March 09:00 must become 4 April
// 09:00, whereas adding 168 hours would give 10:00. The month cases clamp the 31st to 28 February
// in both directions. The day case steps from 31 to 30 January and so reports no new month.
TEST(WeekCalendarState, NavShiftTurnsOnePageOfTheModeAndReportsOnlyNewMonths) {
  struct Case {
    CalViewMode mode;
    QDateTime from;
    int step;
    QDateTime to;
    int newMonths;
  } cases[] = {
      {CalViewMode::agenda, at(2025, 3, 5, 9), 1, at(2025, 3, 12, 9), 0},
      {CalViewMode::week, at(2025, 3, 28, 9), 1, at(2025, 4, 4, 9), 1},
      {CalViewMode::month, at(2025, 1, 31, 9), 1, at(2025, 2, 28, 9), 1},
      {CalViewMode::month, at(2025, 3, 31, 9), -1, at(2025, 2, 28, 9), 1},
      {CalViewMode::day, at(2025, 1, 31, 23, 59), -1, at(2025, 1, 30, 23, 59), 0},
  };
  for (const Case& c : cases) {
    WeekCalendarState state(c.from, paris);
    state.setViewMode(c.mode);
    // Attached after the mode is set and to a state built for this case, so the count covers the
    // shift alone.
    QSignalSpy months(&state, &WeekCalendarState::monthKeyChanged);
    state.navShift(c.step);
    EXPECT_EQ(state.anchor(), c.to) << qPrintable(c.from.toString());
    EXPECT_EQ(months.count(), c.newMonths) << qPrintable(c.from.toString());
  }
  // The month key is the first instant of the month, whatever the time.
  EXPECT_EQ(WeekCalendarState(at(2025, 1, 31, 23, 59), paris).monthKey(),
            WeekCalendarState(at(2025, 1, 1), paris).monthKey());
  EXPECT_NE(WeekCalendarState(at(2025, 1, 31), paris).monthKey(),
            WeekCalendarState(at(2025, 2, 1), paris).monthKey());
}

// The expected numbers are seconds since the start of 2001 in UTC: one minute past gives 60.0, and
// half a second more gives 60.5. The quest's start lies 8842 days and 8 hours after it, which is
// 8842 * 86400 + 28800 = 763977600.
TEST(WeekCalendarState, EditorIdentitiesAreFixedTextsPerValue) {
  ParsedEvent parsed;
  parsed.title = QStringLiteral("Sport");
  parsed.start = QDateTime(QDate(2001, 1, 1), QTime(0, 1, 0, 500), QTimeZone::utc());
  struct Case {
    EditorMode mode;
    QString id;
  } cases[] = {
      {EditorMode::create(), "create-0.0"},
      {EditorMode::create(QDateTime(QDate(2001, 1, 1), QTime(0, 1), QTimeZone::utc())), "create-60.0"},
      {EditorMode::createParsed(parsed), "parsed-60.5-Sport"},
      {EditorMode::edit(quest("quest_a")), "edit-quest_a@763977600.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.mode.id(), c.id);
  EXPECT_EQ(EditorMode::edit(quest("quest_a")).id(), EditorMode::edit(quest("quest_a")).id());
  // Another occurrence of the same event is another editor.
  Quest later = quest("quest_a");
  // One week later with the same id, so only the part after "@" can tell the two editors apart.
  later.startDate = later.startDate.addingSeconds(7 * 86400);
  EXPECT_NE(EditorMode::edit(later).id(), EditorMode::edit(quest("quest_a")).id());
}

// A bottom at 60 over a top at 52 gives 8. The reverse order gives no value rather than -8, and
// equal edges, as before anything is measured, give none rather than zero.
TEST(WeekCalendarState, InspectorHeaderIsTheToolbarOverhangOnly) {
  struct Case {
    double toolbarBottom, inspectorTop;
    std::optional<double> height;
  } cases[] = {{52, 60, std::nullopt}, {60, 52, 8.0}, {0, 0, std::nullopt}};
  for (const Case& c : cases) {
    WeekCalendarState state(now, paris);
    state.setToolbarBottomY(c.toolbarBottom);
    state.setInspectorTopY(c.inspectorTop);
    EXPECT_EQ(state.insHeaderH(), c.height) << c.toolbarBottom << " " << c.inspectorTop;
  }
}

TEST(WeekCalendarState, CardsFloatAtTheClickOrTheNewQuestButtonOnlyWhileTheInspectorIsHidden) {
  Screen s;
  // No click point is passed, so the card has to fall back to the new-quest button's position.
  s.floating().state.beginEdit(quest("quest_a"), std::nullopt);
  EXPECT_EQ(s.state.selectedID(), QStringLiteral("quest_a"));
  EXPECT_EQ(s.state.editorAnchor(), QPointF(900, 30));
  EXPECT_TRUE(s.state.detailQuest());
  EXPECT_TRUE(s.state.editingSelected());
  EXPECT_TRUE(s.state.floatingShown());

  Screen docked;  // the inspector shows the card: nothing floats
  docked.state.beginEdit(quest("quest_a"), QPointF(10, 10));
  // Opening a creation replaces the quest card just opened, which is why the detail is gone below
  // while an editor is present. The click points passed are ignored because the inspector is
  // shown.
  docked.state.openCreate(EditorMode::create(), QPointF(10, 10));
  EXPECT_FALSE(docked.state.editorAnchor());
  EXPECT_FALSE(docked.state.detailQuest());
  EXPECT_FALSE(docked.state.floatingShown());
  EXPECT_TRUE(docked.state.editor());

  Screen create;
  create.floating().state.openCreate(EditorMode::create(), std::nullopt);
  EXPECT_EQ(create.state.editorAnchor(), QPointF(900, 30));
  EXPECT_EQ(create.state.editor()->id(), QStringLiteral("create-0.0"));
}

TEST(WeekCalendarState, AClickOnAnotherQuestWaitsWhileTheCardHoldsEdits) {
  Screen s;
  s.floating().state.openCreate(EditorMode::create(at(2025, 3, 5, 14)), QPointF(100, 200));
  // A clean creation card gives way at once.
  s.state.select(quest("quest_a"), QPointF(300, 400));
  EXPECT_FALSE(s.state.editor());
  EXPECT_EQ(s.state.detailQuest()->id, QStringLiteral("quest_a"));
  EXPECT_EQ(s.state.editorAnchor(), QPointF(300, 400));

  s.state.beginEdit(quest("quest_a"), QPointF(300, 400));
  s.state.setCardDirty(true);
  s.state.select(quest("quest_b"), QPointF(500, 600));
  ASSERT_TRUE(s.state.pendingSelect());
  // The held click must not touch the selection: quest_a stays selected and in edit mode until the
  // question is answered.
  EXPECT_EQ(s.state.selectedID(), QStringLiteral("quest_a"));
  EXPECT_TRUE(s.state.editingSelected());

  s.state.keepEditing();  // "Continuer l'édition"
  EXPECT_FALSE(s.state.pendingSelect());
  EXPECT_TRUE(s.state.cardDirty());

  // The card still counts as edited after the first answer, so the same click is held again
  // without marking it dirty a second time.
  s.state.select(quest("quest_b"), QPointF(500, 600));
  s.state.discardAndSelectPending();  // "Abandonner"
  EXPECT_FALSE(s.state.pendingSelect());
  EXPECT_EQ(s.state.selectedID(), QStringLiteral("quest_b"));
  // The held click keeps its own point, so the new card floats where quest_b was clicked and not
  // where quest_a's card stood.
  EXPECT_EQ(s.state.editorAnchor(), QPointF(500, 600));
  EXPECT_FALSE(s.state.cardDirty());
  EXPECT_FALSE(s.state.editingSelected());
}

// Two occurrences share an id and differ by a week, so a lookup or a follow that compares ids
// alone fails here.
TEST(WeekCalendarState, TheSelectionIsOneOccurrenceAndFollowsItWhenItMoves) {
  Screen s;
  const Quest first = quest("quest_a");
  Quest second = first;
  second.startDate = first.startDate.addingSeconds(7 * 86400);
  const Quest other = quest("quest_b");
  // The later occurrence is selected, and the list searched next puts the earlier one first:
  // stopping at the first matching id would return the wrong start.
  s.floating().state.performSelect(second, QPointF(10, 10));
  // Occurrences share the id: the one clicked is the one found, else none.
  EXPECT_EQ(s.state.selectedQuest({first, other, second}, {})->startDate, second.startDate);
  EXPECT_FALSE(s.state.selectedQuest({first, other}, {}));

  Quest moved = second;
  moved.startDate = second.startDate.addingSeconds(3600);
  s.state.follow(QuestOccurrence::of(first), moved);  // another occurrence: nothing follows
  EXPECT_EQ(s.state.selected(), QuestOccurrence::of(second));
  s.state.follow(QuestOccurrence::of(second), moved);
  EXPECT_EQ(s.state.selected(), QuestOccurrence::of(moved));
  // The open card holds its own copy of the quest, so it has to be updated along with the
  // selection or it would show the old time.
  EXPECT_EQ(s.state.detailQuest()->startDate, moved.startDate);
}

TEST(WeekCalendarState, ASlotClickCreatesOnlyWhenNothingIsOpenOrSelected) {
  Screen s;
  s.state.performSelect(quest("quest_a"), std::nullopt);  // inspector shown: selected, nothing floats
  // A selection alone is enough to make the click a closing one, even though no card floats: it
  // clears quest_a and opens no editor.
  s.state.slotTapped(at(2025, 3, 5, 14), QPointF(100, 200));
  EXPECT_FALSE(s.state.selectedID());
  EXPECT_FALSE(s.state.editor());

  s.floating().state.slotTapped(at(2025, 3, 5, 14, 30), QPointF(100, 200));
  ASSERT_TRUE(s.state.editor());
  EXPECT_EQ(s.state.editor()->start, at(2025, 3, 5, 14, 30));
  EXPECT_EQ(s.state.editorAnchor(), QPointF(100, 200));

  // An edited card is closed without a question; the selection stays cleared.
  s.state.setCardDirty(true);
  // The 14:30 editor is open, so this click at 16:00 only closes it; no editor for 16:00 appears.
  s.state.slotTapped(at(2025, 3, 5, 16), QPointF(100, 300));
  EXPECT_FALSE(s.state.editor());
  EXPECT_FALSE(s.state.editorAnchor());
  EXPECT_FALSE(s.state.cardDirty());
}

TEST(WeekCalendarState, MonthAndAgendaPagesMoveTheAnchorByTheirRules) {
  WeekCalendarState state(now, paris);
  state.setViewMode(CalViewMode::month);
  state.monthFocused(at(2025, 4, 1));
  EXPECT_EQ(state.viewMode(), CalViewMode::month);
  // Scrolling to April kept the month page; picking a day in it is what switches to the week.
  state.monthPicked(at(2025, 4, 17));
  EXPECT_EQ(state.viewMode(), CalViewMode::week);
  EXPECT_EQ(state.anchor(), at(2025, 4, 17));
  // A crowded day's "+N" opens the agenda on that day.
  state.dayListPicked(at(2025, 4, 16));
  EXPECT_EQ(state.viewMode(), CalViewMode::agenda);
  EXPECT_EQ(state.anchor(), at(2025, 4, 16));

  QSignalSpy focus(&state, &WeekCalendarState::agendaFocusDayChanged);
  state.agendaFocused(at(2025, 4, 18, 0));
  state.agendaFocused(at(2025, 4, 18, 12));  // same day: not published again
  EXPECT_EQ(focus.count(), 1);
  // The day is still held as midnight of the 18th: the noon call neither signalled nor replaced
  // the value.
  EXPECT_EQ(state.agendaFocusDay(), at(2025, 4, 18));
  state.agendaFocused(at(2025, 4, 19));
  EXPECT_EQ(focus.count(), 2);
  state.navShift(1);  // moving the anchor drops the focused day
  EXPECT_FALSE(state.agendaFocusDay());
}

// "demain" counts from `now`, 5 March, and not from the page's anchor, so a page in February goes
// to 6 March. A sentence without a day means today; when the anchor is already on it, even a month
// page stays as it is. Blank text moves nothing.
TEST(WeekCalendarState, TypingASentenceForAnotherDayMovesThePage) {
  struct Case {
    CalViewMode mode;
    QDateTime anchor;
    QString text;
    QDate day;
    CalViewMode after;
  } cases[] = {
      {CalViewMode::week, at(2025, 2, 10, 9), "Sport demain 15h", QDate(2025, 3, 6), CalViewMode::week},
      {CalViewMode::month, at(2025, 2, 10, 9), "Sport demain 15h", QDate(2025, 3, 6), CalViewMode::week},
      {CalViewMode::month, at(2025, 3, 5, 8), "Sport 15h", QDate(2025, 3, 5), CalViewMode::month},
      {CalViewMode::week, at(2025, 2, 10, 9), "   ", QDate(2025, 2, 10), CalViewMode::week},
  };
  for (const Case& c : cases) {
    WeekCalendarState state(c.anchor, paris);
    state.setViewMode(c.mode);
    QSignalSpy turning(&state, &WeekCalendarState::pageTurning);
    state.followQuickText(c.text, now);
    EXPECT_EQ(state.anchor().date(), c.day) << qPrintable(c.text);
    EXPECT_EQ(state.viewMode(), c.after) << qPrintable(c.text);
    // Only a move to another day turns the page with its ease.
    EXPECT_EQ(turning.count(), c.day != c.anchor.date() ? 1 : 0) << qPrintable(c.text);
  }
}

// Seconds are dropped before rounding, so 10:00:45 gives 10:30, and a time exactly on the half
// hour still moves on, 10:30 to 11:00. 23:45 runs over into the next day.
TEST(WeekCalendarState, NewQuestsStartAtTheNextHalfHour) {
  struct Case {
    QDateTime now;
    QDateTime start;
  } cases[] = {
      {at(2025, 3, 5, 10, 0, 45), at(2025, 3, 5, 10, 30)},
      {at(2025, 3, 5, 10, 29, 59), at(2025, 3, 5, 10, 30)},
      {at(2025, 3, 5, 10, 30), at(2025, 3, 5, 11, 0)},
      {at(2025, 3, 5, 23, 45), at(2025, 3, 6, 0, 0)},
      {at(2025, 3, 30, 1, 40), at(2025, 3, 30, 3, 0)},  // the hour after 01:00 is 03:00 that night
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuestEditView::defaultStart(c.now, paris), c.start) << qPrintable(c.now.toString());
}

TEST(WeekCalendarState, AChronicleHitTurnsThePageToItsDayAndSelectsItsQuest) {
  const struct {
    CalViewMode from;
    CalViewMode to;
  } cases[] = {
      {CalViewMode::day, CalViewMode::day},
      {CalViewMode::week, CalViewMode::week},
      {CalViewMode::month, CalViewMode::week},
      {CalViewMode::agenda, CalViewMode::agenda},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.from));
    Screen s;
    // Hides the inspector first, so that finding it shown at the end proves the hit opened it.
    s.floating();
    s.state.setViewMode(c.from);
    s.state.navigateToChronicle(at(2026, 1, 14, 9, 30), QStringLiteral("quest_x"));
    EXPECT_EQ(s.state.anchor(), at(2026, 1, 14, 9, 30));
    EXPECT_EQ(s.state.viewMode(), c.to);
    // The hit's occurrence: the quest's id at the hit's start.
    EXPECT_EQ(s.state.selected(),
              (QuestOccurrence{QStringLiteral("quest_x"), Instant::fromDateTime(at(2026, 1, 14, 9, 30))}));
    EXPECT_TRUE(s.state.showInspector());
  }
}

TEST(WeekCalendarState, PreparingTheSearchDropsTheSelectionAndShowsTheInspector) {
  Screen s;
  s.floating();
  s.state.setSelected(QuestOccurrence{QStringLiteral("quest_x"), Instant()});
  s.state.prepareSearch();
  EXPECT_FALSE(s.state.selectedID());
  EXPECT_TRUE(s.state.showInspector());
}

// The day runs from its midnight up to the next one, which is excluded: 23:59 on the 5th is in,
// 00:00 on the 6th is out. The list is deliberately unsorted, so a result ordered by start would
// fail.
TEST(WeekCalendarState, TheQuestsOfADayAreThoseStartingOnItInTheScreensZone) {
  Screen s;
  const auto startingAt = [](const char* id, const QDateTime& start) {
    Quest q = quest(QString::fromLatin1(id));
    q.startDate = Instant::fromDateTime(start);
    return q;
  };
  const QList<Quest> timed = {
      startingAt("late", at(2025, 3, 5, 23, 59)),
      startingAt("next day", at(2025, 3, 6, 0, 0)),
      startingAt("eve", at(2025, 3, 4, 23, 59)),
      // 23:30 UTC on the 4th is already the 5th in Paris.
      startingAt("utc eve", QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc())),
      startingAt("early", at(2025, 3, 5, 0, 0)),
  };
  QStringList ids;
  for (const Quest& q : s.state.questsOfDay(timed, QDate(2025, 3, 5))) ids.append(q.id);
  // The store's order is kept.
  EXPECT_EQ(ids, (QStringList{"late", "utc eve", "early"}));
}

TEST(WeekCalendarState, EachShareRequestIsNewAndClearingItIsHeard) {
  Screen s;
  QSignalSpy changed(&s.state, &WeekCalendarState::shareChanged);
  s.state.requestShare({quest("a")}, QStringLiteral("a"));
  ASSERT_TRUE(s.state.share());
  // Copied out, because the next request replaces the context it is read from.
  const QUuid first = s.state.share()->id;
  EXPECT_EQ(s.state.share()->preselectID, QStringLiteral("a"));
  s.state.requestShare({quest("a")}, std::nullopt);
  EXPECT_NE(s.state.share()->id, first);
  EXPECT_FALSE(s.state.share()->preselectID);
  s.state.clearShare();
  s.state.clearShare();
  EXPECT_FALSE(s.state.share());
  // Two requests and one clearing: the second clearing finds nothing to clear and stays silent.
  EXPECT_EQ(changed.count(), 3);
}

TEST(WeekCalendarState, TheForgeMarkerFollowsTheLastCreationForItsLifeOnly) {
  WeekCalendarState state(now, paris);
  ManualClock clock(now, paris);
  ManualScheduler scheduler(clock);
  QSignalSpy changed(&state, &WeekCalendarState::forgeChanged);
  // The id is taken by value, so the coroutine's frame owns it; a reference could dangle if the
  // task outlived the call.
  const auto creation = [](std::optional<QString> id) -> QCoro::Task<std::optional<QString>> {
    co_return id;
  };
  const auto create = [&](std::optional<QString> id) {
    QCoro::Task<std::optional<QString>> task = creation(std::move(id));
    // The returned task is dropped: QCoro tasks start at once and the creation never suspends, so
    // the marker is already set when `create` returns.
    state.forgeWhenCreated(std::move(task), scheduler);
  };

  create(QStringLiteral("quest_a"));
  EXPECT_EQ(state.bamQuestID(), QStringLiteral("quest_a"));
  EXPECT_EQ(state.bamSeq(), 1);
  scheduler.advance(std::chrono::milliseconds(1000));
  create(QStringLiteral("quest_b"));
  EXPECT_EQ(state.bamQuestID(), QStringLiteral("quest_b"));
  EXPECT_EQ(state.bamSeq(), 2);
  // The first creation's time is up: the marker is no longer its own.
  scheduler.advance(std::chrono::milliseconds(1900));
  EXPECT_EQ(state.bamQuestID(), QStringLiteral("quest_b"));
  scheduler.advance(std::chrono::milliseconds(999));
  EXPECT_EQ(state.bamQuestID(), QStringLiteral("quest_b"));
  scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(state.bamQuestID());
  // Set, moved to quest_b and cleared make three; the first creation's expiry changed nothing and
  // emitted nothing.
  EXPECT_EQ(changed.size(), 3);

  // A creation that made nothing marks nothing.
  create(std::nullopt);
  EXPECT_FALSE(state.bamQuestID());
  EXPECT_EQ(state.bamSeq(), 2);
  EXPECT_EQ(changed.size(), 3);
}

// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui/animation_tick.h"
#include "app/ui/drop_down_layer.h"
#include "app/ui/slide_in_box.h"
#include "calendar/controls/location_suggestions_view.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/controls/quick_add_preview.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/screen/week_toolbar.h"
#include "data/testing/quest_store_fixture.h"
#include "location/fake_location_service.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using namespace std::chrono_literals;

// All places share the same coordinates, so tests tell them apart by name.
Place placeNamed(const QString& name) {
  Place p;
  p.name = name;
  p.address = name + QStringLiteral(", France");
  p.latitude = 45.76;
  p.longitude = 4.83;
  return p;
}

QList<PlaceCompletion> suggestions(const QStringList& titles) {
  QList<PlaceCompletion> out;
  for (const QString& t : titles) out.append({t, QStringLiteral("France"), {}});
  return out;
}

// The toolbar over a quest store in virtual time and a location service
// that answers when told.
struct Bar {
  // The order of the members matters. The state needs the fixture's clock, and the toolbar needs
  // the state and the window. Destruction runs the other way, so the window deletes the toolbar,
  // its child, while the state, the location service and the store still exist.
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeLocationService location;
  WeekCalendarState state{f.clock.now(), f.clock.timeZone()};
  QWidget window;
  WeekToolbar* toolbar = new WeekToolbar(
      state, f.preferences, [this] { return f.clock.now(); }, &window);
  NLQuickField* field = toolbar->quickAddField();
  // Filled in the constructor body, because the search does not exist until the toolbar has both a
  // store and a location service.
  QuickAddPlaces* places;

  Bar() {
    f.loadWeek();
    toolbar->setStore(store);
    toolbar->setLocationService(&location);
    places = toolbar->quickAddPlaces();
    window.resize(1200, 120);
    toolbar->setGeometry(0, 0, 1200, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    // The toolbar ignores text typed while the field is not focused, so without the active window
    // and this focus the tests would see no preview and no search.
    field->setFocus();
    settle();
  }
  // Key by key, letters outside ASCII included.
  void type(const QString& text) {
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  void erase(int n) {
    for (int i = 0; i < n; ++i) QTest::keyClick(field, Qt::Key_Backspace);
  }
  // Types the sentence, lets the search run and answers it with `titles`;
  // "Lyon" resolves to `lyon`.
  void suggest(const QString& sentence, const QStringList& titles,
               const QString& lyon = QStringLiteral("Lyon")) {
    // Registered before the typing, so the place is known by the time anything asks to resolve
    // "Lyon".
    location.places.insert(QStringLiteral("Lyon"), placeNamed(lyon));
    type(sentence);
    // Exactly the delay of the search. The sentence needs at least two letters of place words, or
    // there is no query to answer.
    f.scheduler.advance(250ms);
    location.answer(suggestions(titles));
  }
  void settle() {
    f.idle();
    QCoreApplication::processEvents();
  }
};

}  // namespace

// The fixture's clock stands on 17 March 2025, so "demain" is the 18th. The anchor is converted to
// the calendar's zone first, as the same instant can fall on another date elsewhere.
TEST(WeekToolbarQuickAdd, ThePageFollowsTheParsedDayAndAMonthTurnsIntoAWeek) {
  Bar bar;
  bar.state.setViewMode(CalViewMode::month);
  bar.type(QStringLiteral("Réunion demain 10h"));
  EXPECT_EQ(bar.state.anchor().toTimeZone(bar.state.zone()).date(), QDate(2025, 3, 18));
  EXPECT_EQ(bar.state.viewMode(), CalViewMode::week);
  EXPECT_TRUE(bar.toolbar->quickAddDropDown()->isOpen());
  EXPECT_EQ(bar.toolbar->quickAddPreview()->title(), QStringLiteral("Réunion"));
}

// The card names the calendar the event will go to: the one a "/" hint
// names, else the default calendar chosen in the settings.
TEST(WeekToolbarQuickAdd, ThePreviewNamesTheCalendarTheEventGoesTo) {
  Bar bar;
  bar.f.calendars->setCalendars(
      {calendarNamed("work", "Travail"), calendarNamed("home", "Maison"), calendarNamed("own", "Perso")});
  bar.f.preferences.set(QuestStore::defaultCalendarKey, QStringLiteral("own"));
  const auto calendarRow = [&bar] {
    for (const auto& row : bar.toolbar->quickAddPreview()->rows())
      if (row.id == QLatin1String("cal")) return row.text;
    return QStringLiteral("<none>");
  };
  bar.type(QStringLiteral("Sport demain 15h /trav"));
  EXPECT_EQ(calendarRow(), QStringLiteral("Travail"));
  // Six characters are the space, the slash and "trav"; what remains is a sentence without a hint.
  bar.erase(6);
  EXPECT_EQ(calendarRow(), QStringLiteral("Perso"));
  QTest::keyClick(bar.field, Qt::Key_Return);
  bar.settle();
  ASSERT_EQ(bar.f.calendars->allEvents().size(), 1);
  // The created event must land in the calendar that the preview named just before Return.
  EXPECT_EQ(bar.f.calendars->allEvents().first().calendarId, QStringLiteral("own"));
}

TEST(WeekToolbarQuickAdd, PlaceWordsAreSearchedAQuarterSecondAfterTheLastKey) {
  Bar bar;
  bar.type(QStringLiteral("Sport demain 15h à L"));
  // A single letter is too short to search, so even a full second brings no query.
  bar.f.scheduler.advance(1s);
  EXPECT_TRUE(bar.location.queries.isEmpty());
  bar.type(QStringLiteral("y"));
  // One millisecond short of the delay, which pins the boundary: nothing at 249, the query at 250.
  bar.f.scheduler.advance(249ms);
  EXPECT_TRUE(bar.location.queries.isEmpty());
  bar.f.scheduler.advance(1ms);
  EXPECT_EQ(bar.location.queries, QStringList{"Ly"});
  bar.location.answer(suggestions({"Lyon", "Lyon 2e", "Lyon 3e", "Lyon 7e", "Lyons-la-Forêt", "Lys"}));
  // Six completions are answered but four are listed.
  EXPECT_EQ(bar.toolbar->locationSuggestions()->rowCount(), 4);
  EXPECT_TRUE(bar.field->captureArrows());
  // Back to one letter: nothing searched, the list empties.
  bar.erase(1);
  bar.f.scheduler.advance(1s);
  EXPECT_EQ(bar.location.queries, QStringList{"Ly"});
  EXPECT_FALSE(bar.places->listVisible());
  EXPECT_TRUE(bar.location.completions().isEmpty());
}

// With nothing selected, Up goes to the last row, 3. Down then wraps to 0, walks to 3 and wraps to
// 0 again, never reaching the two completions that are not listed.
TEST(WeekToolbarQuickAdd, ArrowsWrapOverTheFourListedSuggestionsAndResolveThem) {
  Bar bar;
  for (const QString& t : QStringList{"Lyon", "Lyon 2e", "Lyon 3e", "Lyon 7e"})
    bar.location.places.insert(t, placeNamed(t));
  bar.type(QStringLiteral("Sport demain 15h à Ly"));
  bar.f.scheduler.advance(250ms);
  bar.location.answer(suggestions({"Lyon", "Lyon 2e", "Lyon 3e", "Lyon 7e", "Lyons-la-Forêt", "Lys"}));
  const struct {
    Qt::Key key;
    int selected;
  } steps[] = {{Qt::Key_Up, 3},   {Qt::Key_Down, 0}, {Qt::Key_Down, 1},
               {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 0}};
  for (const auto& s : steps) {
    QTest::keyClick(bar.field, s.key);
    EXPECT_EQ(bar.places->selected(), s.selected);
  }
  ASSERT_TRUE(bar.places->selectedPlace());
  EXPECT_EQ(bar.places->selectedPlace()->name, QStringLiteral("Lyon"));
  // The arrows resolve a place without marking it as picked, unlike a click.
  EXPECT_FALSE(bar.places->picked());
  // The arrows were taken by the list, so the text cursor has not left the end of the sentence.
  EXPECT_EQ(bar.field->textCursor().position(), bar.field->text().size());
}

// No arrow is pressed here: the sentence says only "Ly", and Return itself resolves the first
// suggestion.
TEST(WeekToolbarQuickAdd, ReturnCreatesWithTheFirstSuggestionsPlaceAndTurnsThePage) {
  Bar bar;
  bar.suggest(QStringLiteral("Sport à Ly le 30 juin 15h"), {"Lyon", "Lyon 2e"});
  QTest::keyClick(bar.field, Qt::Key_Return);
  // Checked before settling, because the field must empty at once and not wait for the event to be
  // created.
  EXPECT_TRUE(bar.field->text().isEmpty());
  EXPECT_TRUE(bar.field->hasFocus());
  bar.settle();
  const QList<StoreEvent> events = bar.f.calendars->allEvents();
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events.first().title, QStringLiteral("Sport"));
  EXPECT_EQ(bar.location.resolved, QStringList{"Lyon"});
  EXPECT_TRUE(events.first().geo.has_value());
  EXPECT_EQ(bar.state.anchor().toTimeZone(bar.state.zone()),
            QDateTime(QDate(2025, 6, 30), QTime(15, 0), bar.state.zone()));
}

TEST(WeekToolbarQuickAdd, APickedPlaceStaysWhileTheWordsGrowFromIt) {
  Bar bar;
  bar.suggest(QStringLiteral("Sport demain 15h à Lyon"), {"Lyon", "Lyon 2e"});
  const QRect first = bar.toolbar->locationSuggestions()->rowRect(0);
  QTest::mouseClick(bar.toolbar->locationSuggestions(), Qt::LeftButton, {}, first.center());
  ASSERT_TRUE(bar.places->selectedPlace());
  EXPECT_TRUE(bar.places->picked());
  EXPECT_FALSE(bar.places->listVisible());
  // The words become "Lyon centre", which still begins with the picked name. The place stays, and
  // a full second passes without a second query.
  bar.type(QStringLiteral(" centre"));
  bar.f.scheduler.advance(1s);
  EXPECT_TRUE(bar.places->selectedPlace());
  EXPECT_EQ(bar.location.queries, QStringList{"Lyon"});
  // The preview shows the picked place's name, not the longer words typed after it.
  EXPECT_EQ(bar.toolbar->quickAddPreview()->rows().at(1).text, QStringLiteral("Lyon"));
  // Seven characters for " centre" and two for "on". "Ly" no longer covers the picked name, so the
  // place is dropped and a new search starts.
  bar.erase(9);  // back to "à Ly"
  EXPECT_FALSE(bar.places->selectedPlace());
  bar.f.scheduler.advance(250ms);
  EXPECT_EQ(bar.location.queries, (QStringList{"Lyon", "Ly"}));
}

TEST(WeekToolbarQuickAdd, EscapeKeepsTheTextAndForgetsSuggestionsAndPlace) {
  Bar bar;
  bar.suggest(QStringLiteral("Sport demain 15h à Lyon"), {"Lyon"});
  // Selects and resolves a place first, so that Escape has something to forget.
  QTest::keyClick(bar.field, Qt::Key_Down);
  ASSERT_TRUE(bar.places->selectedPlace());
  QTest::keyClick(bar.field, Qt::Key_Escape);
  EXPECT_EQ(bar.field->text(), QStringLiteral("Sport demain 15h à Lyon"));
  EXPECT_FALSE(bar.places->selectedPlace());
  EXPECT_TRUE(bar.location.completions().isEmpty());
  EXPECT_TRUE(bar.places->lastQuery().isEmpty());
  // The sentence is still there, and refreshDropDown() closes over a sentence only when the field
  // is no longer active.
  EXPECT_FALSE(bar.toolbar->quickAddDropDown()->isOpen());
}

TEST(WeekToolbarQuickAdd, BlankOrUnreadableSentencesCreateNothing) {
  Bar bar;
  bar.type(QStringLiteral("   "));
  QTest::keyClick(bar.field, Qt::Key_Return);
  // submitQuickAdd() returns on a blank sentence before it empties the field, so the three spaces
  // stay.
  EXPECT_EQ(bar.field->text(), QStringLiteral("   "));
  bar.field->setText(QString());
  bar.type(QStringLiteral("Bonjour"));
  QTest::keyClick(bar.field, Qt::Key_Return);
  bar.settle();
  // "Bonjour" is not blank, so it is submitted and the field empties, although the store then
  // creates nothing and explains why in its status line.
  EXPECT_TRUE(bar.field->text().isEmpty());
  EXPECT_TRUE(bar.f.calendars->allEvents().isEmpty());
  // The spaces inside the French quotation marks are no-break ones, written as escapes because
  // they look like ordinary spaces.
  EXPECT_TRUE(bar.store.statusLine().startsWith(QStringLiteral("Je n'ai pas compris «\u00A0Bonjour\u00A0».")))
      << bar.store.statusLine().toStdString();
}

TEST(WeekToolbarQuickAdd, CtrlReturnOpensTheCardWithThePlaceWordsNotThePickedPlace) {
  Bar bar;
  // "Lyon" resolves to a place with a different name, so the check below can tell the typed words
  // from the picked place.
  bar.suggest(QStringLiteral("Sport demain 15h à Lyon"), {"Lyon"}, QStringLiteral("Lyon Part-Dieu"));
  bar.places->pick(0);
  ASSERT_TRUE(bar.places->selectedPlace());
  QTest::keyClick(bar.field, Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(bar.state.editor());
  ASSERT_TRUE(bar.state.editor()->parsed);
  EXPECT_EQ(bar.state.editor()->parsed->location, QStringLiteral("Lyon"));
  EXPECT_TRUE(bar.field->text().isEmpty());
  EXPECT_TRUE(bar.f.calendars->allEvents().isEmpty());
}

TEST(WeekToolbarQuickAdd, CtrlReturnOnAnUnreadableSentenceTakesItAsTheTitleAtTheNextHalfHour) {
  Bar bar;
  bar.type(QStringLiteral("Bonjour"));
  bar.toolbar->openParsedEditorFromQuick();
  ASSERT_TRUE(bar.state.editor() && bar.state.editor()->parsed);
  EXPECT_EQ(bar.state.editor()->parsed->title, QStringLiteral("Bonjour"));
  EXPECT_EQ(bar.state.editor()->parsed->start,
            QuestEditView::defaultStart(bar.f.clock.now(), bar.state.zone()));
  // Without the keyboard the command does nothing.
  bar.state.dismissEditor();
  // Losing the focus clears the toolbar's active flag, which is what makes the command do nothing
  // even with a readable sentence in the field.
  bar.field->clearFocus();
  bar.field->setText(QStringLiteral("Sport demain"));
  bar.toolbar->openParsedEditorFromQuick();
  EXPECT_FALSE(bar.state.editor());
}

TEST(WeekToolbarQuickAdd, AResolutionThatComesBackAfterTheWordsChangedIsDropped) {
  Bar bar;
  // Keeps the resolution started by Down pending until release(), so the words can change in
  // between.
  bar.location.holdResolves = true;
  bar.suggest(QStringLiteral("Sport demain 15h à Lyon"), {"Lyon"});
  QTest::keyClick(bar.field, Qt::Key_Down);
  bar.erase(2);  // "à Ly": other words
  bar.location.release();
  bar.settle();
  EXPECT_FALSE(bar.places->selectedPlace());
}

// The drop-down comes down from under the field as it fades in, and its
// list of places likewise, on the list's spring (0.3 s, 0.85); both go back
// up the same way, and without motion they come and go at once. Once all is
// still the tick stops.
TEST(WeekToolbarQuickAdd, TheDropDownAndItsPlacesComeAndGoOnTheirSpring) {
  const Spring spring = WeekToolbar::kDropSpring;
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    // Set before the bar is built, so each pass runs wholly with or wholly without motion.
    DesktopMotion::overrideForTesting(motion);
    Bar bar;
    qint64 now = 0;
    // The tick reads `now` by reference: moving time takes a change of `now` followed by
    // advance().
    AnimationTick tick([&now] { return now; });
    bar.toolbar->setAnimationTick(&tick);
    DropDownLayer* drop = bar.toolbar->quickAddDropDown();
    SlideInBox* places = bar.toolbar->locationSuggestionsBox();
    QWidget* content = bar.toolbar->quickAddPreview()->parentWidget();
    const auto still = [&] {
      // Two seconds are far beyond the 0.3 s spring, so a tick still running afterwards means that
      // some movement never ended.
      now += 2000;
      tick.advance();
      QCoreApplication::processEvents();  // the layouts the last frame asked for
      EXPECT_FALSE(tick.isRunning());
    };
    // `box` at 60 ms of its move: as far as the spring has come (or gone),
    // its content slid in from above and fading.
    const auto midway = [&](qreal presence, bool coming, SlideInBox* box) {
      // Without motion there is no halfway state to look at.
      if (!motion) return;
      EXPECT_NEAR(presence, 0, 1e-9);
      now += 60;
      tick.advance();
      QCoreApplication::processEvents();
      const qreal expected = coming ? spring.value(0.06) : 1 - spring.value(0.06);
      const qreal p = box ? box->presence() : drop->presence();
      EXPECT_NEAR(p, expected, 1e-6);
      QWidget* inner = box ? box->content() : content;
      // The content starts a full height above its place and ends at 0: at a presence of 0.25 and
      // a height of 80 it stands at -60.
      EXPECT_EQ(inner->y(), qRound((p - 1) * inner->sizeHint().height()));
      ASSERT_NE(inner->graphicsEffect(), nullptr);
      EXPECT_TRUE(box ? box->isVisible() : drop->isVisible());
    };

    bar.type(QStringLiteral("Sport demain 15h"));
    EXPECT_TRUE(drop->isOpen());
    midway(drop->presence(), true, nullptr);
    still();
    EXPECT_EQ(drop->presence(), 1);
    EXPECT_EQ(content->y(), 0);
    // The fade's effect exists only during the move and is gone once the content is at rest.
    EXPECT_EQ(content->graphicsEffect(), nullptr);

    bar.type(QStringLiteral(" à Ly"));
    bar.f.scheduler.advance(250ms);
    bar.location.answer(suggestions({"Lyon", "Lyon 2e"}));
    EXPECT_TRUE(places->isShown());
    midway(places->presence(), true, places);
    still();
    EXPECT_TRUE(bar.toolbar->locationSuggestions()->isVisible());
    // At rest the box is exactly as tall as its list, so nothing is cut off.
    EXPECT_EQ(places->height(), bar.toolbar->locationSuggestions()->sizeHint().height());

    // Picked, the list goes with its places; emptied, the whole drop-down.
    bar.places->pick(0);
    EXPECT_FALSE(places->isShown());
    // refreshDropDown() gives the list new places only while it is listed, so the rows do not
    // vanish before the fade has ended.
    EXPECT_EQ(bar.toolbar->locationSuggestions()->rowCount(), 2) << "the list leaves as it was";
    midway(1 - places->presence(), false, places);
    still();
    // Closing happens in two stages: isShown() turns false at once, while the widget stays visible
    // until the movement is over.
    EXPECT_FALSE(places->isVisible());
    bar.field->selectAll();
    QTest::keyClick(bar.field, Qt::Key_Backspace);
    EXPECT_FALSE(drop->isOpen());
    midway(1 - drop->presence(), false, nullptr);
    still();
    EXPECT_FALSE(drop->isVisible());
  }
  // The override is global, so it is lifted for the tests that run after this one in the same
  // process.
  DesktopMotion::overrideForTesting(std::nullopt);
}

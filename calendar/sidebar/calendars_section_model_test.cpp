/*
 * Checks the section's rules on plain values, with no store, widget or event loop. Two fixed sets
 * feed the menu and label tests, and small literal lists feed those on rows, colours and the fold.
 * Whole structures are compared through their equality operators, so a change to any compared
 * field of an expected row or menu entry fails here. The expected texts are the French ones.
 */
#include "calendar/sidebar/calendars_section_model.h"

#include <gtest/gtest.h>

using namespace CalendarsSection;
using Kind = MenuItem::Kind;

namespace {

const CalendarSet work{"S1", "Travail", "💼", {"cal-work"}};
const CalendarSet home{"S2", "Maison", "🏠", {"cal-home", "cal-kids"}};

// Reduces a menu to its sequence of kinds, so that a missing or misplaced entry shows up apart
// from a wrong title or symbol.
QList<Kind> kinds(const QList<MenuItem>& items) {
  QList<Kind> out;
  for (const MenuItem& i : items) out.append(i.kind);
  return out;
}

}  // namespace

TEST(CalendarsSection, FactionMenuItemsFollowTheSetsAndTheActiveOne) {
  struct Case {
    const char* name;
    QList<CalendarSet> sets;
    std::optional<QString> active;
    QList<MenuItem> expected;
  };
  const MenuItem separator{Kind::separator, {}, {}, std::nullopt};
  const MenuItem newFaction{Kind::newFaction, "Nouvelle faction…", "plus", std::nullopt};
  // The three cases cover the menu's optional parts: without sets there is one separator and no
  // delete entry, with an active set both appear, and with a stale identifier the sets are listed
  // but nothing is checked.
  const Case cases[] = {
      {"no set", {}, std::nullopt, {{Kind::all, "Toutes", "checkmark", std::nullopt}, separator, newFaction}},
      {"a set active",
       {work, home},
       QString("S1"),
       {{Kind::all, "Toutes", "globe", std::nullopt},
        separator,
        {Kind::set, "💼 Travail", "checkmark", QString("S1")},
        {Kind::set, "🏠 Maison", "flag", QString("S2")},
        separator,
        newFaction,
        {Kind::deleteSet, "Supprimer «\u00A0Travail\u00A0»", "trash", QString("S1")}}},
      // An active identifier that names no set checks nothing and deletes nothing.
      {"a lost set",
       {home},
       QString("gone"),
       {{Kind::all, "Toutes", "globe", std::nullopt},
        separator,
        {Kind::set, "🏠 Maison", "flag", QString("S2")},
        separator,
        newFaction}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<MenuItem> items = menuItems(c.sets, c.active);
    EXPECT_EQ(kinds(items), kinds(c.expected));
    EXPECT_EQ(items, c.expected);
  }
}

TEST(CalendarsSection, MenuLabelShowsTheActiveSetOrTheGlobe) {
  EXPECT_EQ(menuLabel({work, home}, QString("S2")), (MenuLabel{"🏠", "Maison"}));
  EXPECT_EQ(menuLabel({work, home}, std::nullopt), (MenuLabel{"🌍", "Toutes"}));
  // A stale identifier gives the same label as no identifier, although the menu's check marks
  // differ between the two.
  EXPECT_EQ(menuLabel({work, home}, QString("gone")), (MenuLabel{"🌍", "Toutes"}));
  EXPECT_EQ(activeSet({work, home}, QString("S1")), work);
  EXPECT_EQ(activeSet({}, QString("S1")), std::nullopt);
}

TEST(CalendarsSection, RowsKeepTheStoreOrderAndSayWhatAClickWillDo) {
  StoreCalendar a{"cal-a", "agenda", "#FF0000"};
  StoreCalendar b{"cal-b", "Boulot", std::nullopt};
  // "cal-elsewhere" belongs to no calendar given, so it must neither add a row nor change one: two
  // calendars in, two rows out.
  const QList<CalendarRow> list = rows({a, b}, {"cal-b", "cal-elsewhere"});
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0], (CalendarRow{"cal-a", "agenda", QString("#FF0000"), false}));
  EXPECT_EQ(list[1], (CalendarRow{"cal-b", "Boulot", std::nullopt, true}));
  EXPECT_EQ(list[0].tooltip(), "Masquer ce calendrier");
  EXPECT_EQ(list[1].tooltip(), "Afficher ce calendrier");
  // A hidden identifier of no listed calendar does not count against the visible ones.
  EXPECT_EQ(visibleCount({a, b}, {"cal-b", "cal-elsewhere"}), 1);
}

TEST(CalendarsSection, TheFoldIsOpenUnlessStored) {
  EXPECT_FALSE(isCollapsed(std::nullopt));
  EXPECT_TRUE(isCollapsed(true));
  EXPECT_EQ(headerChevron(true), "chevron.right");
  EXPECT_EQ(headerChevron(false), "chevron.down");
  EXPECT_EQ(headerTooltip(true), "Afficher les calendriers");
  EXPECT_EQ(headerTooltip(false), "Réduire les calendriers");
}

TEST(CalendarsSection, ConnectedCalendarRowsKeepTheirColourOnlyWhenItIsSixHexDigits) {
  // The accepted texts come back unchanged, with or without "#". "+abcde" has the right length and
  // is refused for its sign alone, which a number parser might accept; the last text has six
  // full-width characters and is refused for not being ASCII.
  const struct {
    const char* colorHex;
    std::optional<QString> kept;
  } colours[] = {
      {"#4285F4", QString("#4285F4")},
      {"0078d4", QString("0078d4")},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"+abcde", std::nullopt},
      {"#GG0000", std::nullopt},
      {"", std::nullopt},
      {"#４２８５Ｆ４", std::nullopt},
  };
  for (const auto& c : colours)
    EXPECT_EQ(strictColorHex(QString::fromUtf8(c.colorHex)), c.kept) << c.colorHex;

  const IntegrationCalendarSource google{"integration:google-calendar:work", "Travail (Google)",
                                         "google-calendar", "#4285F4"};
  // "bleu" is no hexadecimal colour, and its row must still be made, only without a colour.
  const IntegrationCalendarSource odd{"integration:other:x", "Autre", "other", "bleu"};
  const QList<IntegrationRow> list = integrationRows({google, odd}, {"integration:other:x"});
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0], (IntegrationRow{google.id, google.title, QString("#4285F4"), false}));
  EXPECT_EQ(list[1], (IntegrationRow{odd.id, "Autre", std::nullopt, true}));
  EXPECT_EQ(list[0].tooltip(), "Masquer ce calendrier intégré");
  EXPECT_EQ(list[1].tooltip(), "Afficher ce calendrier intégré");
}

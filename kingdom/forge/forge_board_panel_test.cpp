/*
 * Checks the board panel and the ticket chip against invented tickets. The panel tests build a
 * real panel, hand it inputs with `setInputs` and read back what it lists; where presses matter,
 * recording actions gather what it asks for. `chipsText` folds the filter bar into one string, so
 * a case can be written as the text a person would read. The chip test needs no widget: it calls
 * the chip's static functions and compares pixels painted into an image.
 */
#include "kingdom/forge/forge_board_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/ui/theme.h"

#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/forge_ticket_chip.h"
#include "kingdom/forge/testing/forge_menu_text.h"
#include "kingdom/forge/testing/forge_test_person.h"

namespace {

// The id feeds every other field: "7" gives the identifier "ENG-7" and the title "Title 7". No
// state name is set here, so the column a ticket shows in comes from the section it is put into.
LinearIssue boardTicket(const char* id) {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QStringLiteral("ENG-") + issue.id;
  issue.title = QStringLiteral("Title ") + issue.id;
  return issue;
}

// Columns without tickets stay in the list, in board order. The panel needs them to show a chip at
// 0 and to let a filter name an empty column.
QList<ForgeBoardSection> sections(QList<LinearIssue> active, QList<LinearIssue> done) {
  return {{ForgeTicketColumn::backlog, {}},
          {ForgeTicketColumn::active, std::move(active)},
          {ForgeTicketColumn::review, {}},
          {ForgeTicketColumn::done, std::move(done)}};
}

// "Tout 5* Backlog 0 ...": each chip's title and count, a star when active.
QString chipsText(const ForgeBoardPanel& panel) {
  QStringList chips;
  for (const ForgeBoardFilterChip* chip : panel.filterChips())
    chips.append(QStringLiteral("%1 %2%3").arg(chip->title()).arg(chip->count()).arg(chip->active() ? "*" : ""));
  return chips.join(QLatin1Char(' '));
}

}  // namespace

// The same board of 3 active and 2 done tickets goes through each kind of filter: none, a filled
// column, an empty column and a name that fits no column.
TEST(ForgeBoardPanel, SectionsChipsAndTotalsFollowTheFilter) {
  const QList<ForgeBoardSection> board =
      sections({boardTicket("1"), boardTicket("2"), boardTicket("3")}, {boardTicket("4"), boardTicket("5")});
  // In `chips` the star marks the active chip. "nowhere" has no star at all, not even on "Tout":
  // an unknown filter lists nothing and is not treated as no filter.
  const struct {
    std::optional<QString> filter;
    const char* chips;
    const char* headings;
    qsizetype ticketChips;
    bool empty;
  } cases[] = {
      {std::nullopt, "Tout 5* Backlog 0 En cours 3 Review 0 Livré 2", "En cours 3|Livré 2", 5, false},
      {"active", "Tout 5 Backlog 0 En cours 3* Review 0 Livré 2", "En cours 3", 3, false},
      {"review", "Tout 5 Backlog 0 En cours 3 Review 0* Livré 2", "", 0, true},
      {"nowhere", "Tout 5 Backlog 0 En cours 3 Review 0 Livré 2", "", 0, true},
  };
  for (const auto& c : cases) {
    // A fresh panel for each case, so nothing laid out for the previous filter can pass for this
    // one's result. No action is given because nothing is pressed here.
    ForgeBoardPanel panel({});
    // The values fill `Inputs` by position: scope title, person, members, team flag, sections,
    // filter, selected ticket, followed ticket. A field inserted in the struct shifts all that
    // follow it.
    panel.setInputs({QStringLiteral("Zoé"), QStringLiteral("zoe"), {}, false, board, c.filter, {}, {}});
    const QString label = c.filter.value_or("none");
    EXPECT_EQ(chipsText(panel), QString::fromUtf8(c.chips)) << label.toStdString();
    EXPECT_EQ(panel.sectionHeadings().join(QLatin1Char('|')), QString::fromUtf8(c.headings)) << label.toStdString();
    EXPECT_EQ(panel.ticketChips().size(), c.ticketChips) << label.toStdString();
    EXPECT_EQ(panel.emptyText(), c.empty ? QStringLiteral("Aucun ticket ici.") : QString()) << label.toStdString();
    // Stays 3 + 2 = 5 even for "review", where no ticket is listed.
    EXPECT_EQ(panel.totalText(), QStringLiteral("5 tickets")) << "the total counts every section";
  }
}

TEST(ForgeBoardPanel, EveryPressAsksTheForgeEvenForWhatIsAlreadyShown) {
  // Each action appends a line here, so one comparison at the end proves what was asked, in which
  // order, and that nothing else was. It is declared before the panel because the actions hold it
  // by reference.
  QStringList asked;
  ForgeBoardPanel::Actions actions;
  actions.onSelectScope = [&](const ForgeBoardScope& scope) {
    asked.append(scope.isTeam ? QStringLiteral("team") : QStringLiteral("person ") + scope.personID);
  };
  actions.onSelectColumn = [&](const std::optional<QString>& id) {
    asked.append(QStringLiteral("column ") + id.value_or(QStringLiteral("all")));
  };
  actions.onOpen = [&](const LinearIssue& issue) { asked.append(QStringLiteral("open ") + issue.id); };
  actions.onToggleFollow = [&](const LinearIssue& issue) { asked.append(QStringLiteral("follow ") + issue.id); };
  actions.onClose = [&] { asked.append(QStringLiteral("close")); };
  ForgeBoardPanel panel(actions);
  // Three tickets and the user's own mark are what the menu row "Zoé · moi — 3" is made from.
  KingdomLivePerson zoe =
      forgeTestPerson("zoe", {boardTicket("1"), boardTicket("2"), boardTicket("3")}, true);
  zoe.name = QStringLiteral("Zoé");
  KingdomLivePerson bob = forgeTestPerson("bob", {boardTicket("4"), boardTicket("5")});
  bob.name = QStringLiteral("Bob");
  panel.setInputs({QStringLiteral("Toute l'équipe"),
                   std::nullopt,
                   {zoe, bob},
                   true,
                   sections({boardTicket("1")}, {}),
                   QStringLiteral("active"),
                   QStringLiteral("1"),
                   QStringLiteral("1")});

  EXPECT_EQ(panel.scopeSwitch()->symbol(), QStringLiteral("person.3.fill"));
  // The tick stands on the checked row and the bar parts the first section from the second.
  EXPECT_EQ(forgeMenuText(panel.scopeSwitch()->menuSections()),
            QStringLiteral("✓Toute l'équipe | Zoé · moi — 3 Bob — 2"));
  const QList<ChoiceList::Section> menu = panel.scopeSwitch()->menuSections();
  // Picks the team, which is the scope already shown, then Bob, the last row of the second
  // section.
  menu.first().choices.first().pick();
  menu.last().choices.last().pick();
  // Chips stand as "Tout", then the columns in board order, so index 2 is "En cours" and index 0
  // clears the filter, recorded as "all".
  panel.filterChips()[2]->click();  // the active one
  panel.filterChips()[0]->click();
  ForgeTicketChip* chip = panel.ticketChips().value(0);
  // `value(0)` gives null on an empty list; the assertion ends the test before the pointer is
  // used.
  ASSERT_TRUE(chip);
  // Ticket "1" is both the selected and the followed one in the inputs above.
  EXPECT_TRUE(chip->inputs().flags.highlighted && chip->inputs().flags.selected && chip->inputs().flags.followed);
  chip->pressAt(ForgeTicketChip::boxRect(chip->rect()).center());
  chip->pressAt(ForgeTicketChip::mainRect(chip->rect()).center());
  // This point belongs to neither the box nor the main part, so the expected list goes straight
  // from "open 1" to "close".
  chip->pressAt(QPointF(chip->width() - 2, 1));  // the inset
  panel.pressClose();
  EXPECT_EQ(asked, QStringList({"team", "person bob", "column active", "column all", "follow 1", "open 1", "close"}));

  // The same panel takes a second set of inputs, which must replace the scope, the filter and the
  // tickets of the first. The menu still says 3 and 2: those counts come from the members, not
  // from the empty board.
  panel.setInputs({QStringLiteral("Zoé · moi"), QStringLiteral("zoe"), {zoe, bob}, false, sections({}, {}),
                   std::nullopt, {}, {}});
  EXPECT_EQ(panel.scopeSwitch()->symbol(), QStringLiteral("person.crop.circle.fill"));
  EXPECT_EQ(forgeMenuText(panel.scopeSwitch()->menuSections()),
            QStringLiteral("Toute l'équipe | ✓Zoé · moi — 3 Bob — 2"));
  EXPECT_EQ(chipsText(panel), QStringLiteral("Tout 0* Backlog 0 En cours 0 Review 0 Livré 0"));
  EXPECT_EQ(panel.emptyText(), QStringLiteral("Aucun ticket ici."));
  panel.filterChips()[0]->click();
  EXPECT_EQ(asked.last(), QStringLiteral("column all")) << "a chip at 0 still presses";
}

TEST(ForgeTicketChip, TheIdentifierColumnTooltipsAndTheLooksOfItsFlags) {
  ForgeTicketChip::Inputs inputs;
  inputs.issue = boardTicket("7");
  inputs.questName = QStringLiteral("La quête");
  inputs.tint = Theme::ember;
  EXPECT_EQ(ForgeTicketChip::naturalWidth(inputs) - [&] {
    inputs.showsIdentifier = false;
    return ForgeTicketChip::naturalWidth(inputs);
  }(), 48) << "without the identifier the title follows the dot";
  EXPECT_EQ(ForgeTicketChip::boxToolTip(inputs.issue, true), QStringLiteral("Désépingler ENG-7"));
  EXPECT_EQ(ForgeTicketChip::boxToolTip(inputs.issue, false), QStringLiteral("Épingler ENG-7"));

  // The card's colour at its left edge, between the box and the rim.
  const auto background = [&](ForgeTicketChipFlags flags) {
    inputs.flags = flags;
    // Each painting starts from the same size and the same black, so a differing pixel can come
    // only from the flags.
    QImage image(200, 27, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    ForgeTicketChip::paint(painter, QRectF(0, 0, 200, 27), inputs, nullptr);
    // The painter lets go of the image before its pixels are read.
    painter.end();
    // Row 13 is the middle of the 27 pixel height.
    return image.pixelColor(3, 13);
  };
  // The flags go by position: highlighted, selected, followed.
  const QColor plain = background({false, false, false});
  EXPECT_EQ(background({false, true, false}), plain) << "selected alone changes only the dot";
  EXPECT_NE(background({true, false, false}), plain);

  // Following ticks the box and nothing else; selecting turns the dot into a page and nothing else.
  const QRectF chip(0, 0, 200, 27);
  // Rounded outwards to whole pixels, so edge pixels that are partly covered take part in the
  // comparison.
  const QRect box = ForgeTicketChip::boxRect(chip).toAlignedRect();
  const QRect dot = QRectF(ForgeTicketChip::mainRect(chip).topLeft(), QSizeF(10, 19)).toAlignedRect();
  const auto drawn = [&](ForgeTicketChipFlags flags, QRect part) {
    inputs.flags = flags;
    QImage image(200, 27, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    ForgeTicketChip::paint(painter, chip, inputs, nullptr);
    painter.end();
    return image.copy(part);
  };
  // Each flag is held against the plain chip in both parts: its own part must differ and the other
  // must match pixel for pixel.
  EXPECT_NE(drawn({false, false, true}, box), drawn({false, false, false}, box));
  EXPECT_EQ(drawn({false, false, true}, dot), drawn({false, false, false}, dot));
  EXPECT_NE(drawn({false, true, false}, dot), drawn({false, false, false}, dot));
  EXPECT_EQ(drawn({false, true, false}, box), drawn({false, false, false}, box));
}

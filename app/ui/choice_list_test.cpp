// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "app/ui/choice_list.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "app/ui/overlay_host.h"

namespace {

struct Picks {
  QStringList made;
  QList<ChoiceList::Section> sections(const QStringList& agenda, const QStringList& tasks) {
    QList<ChoiceList::Section> out{{QStringLiteral("Agenda"), {}}, {QStringLiteral("Tâches"), {}}};
    for (const QString& title : agenda) out[0].choices.append({title, [this, title] { made.append(title); }});
    for (const QString& title : tasks) out[1].choices.append({title, [this, title] { made.append(title); }});
    return out;
  }
};

}  // namespace

TEST(ChoiceList, ReadsItsSectionsAndCutsWhatIsTooLong) {
  Picks picks;
  const QString endless = QStringLiteral("Revue ") + QString(110, u'a');
  ChoiceList list(picks.sections({QStringLiteral("Point & bilan"), endless}, {QStringLiteral("Pain")}));
  const QStringList shown = list.shownTexts();
  ASSERT_EQ(shown.size(), 5);
  EXPECT_EQ(shown.at(0), "Agenda");
  EXPECT_EQ(shown.at(1), "Point & bilan");
  EXPECT_TRUE(shown.at(2).endsWith(QChar(0x2026)));
  EXPECT_LT(shown.at(2).size(), endless.size());
  EXPECT_EQ(list.choiceTitle(1), endless);
  EXPECT_EQ(shown.at(3), "Tâches");
  EXPECT_EQ(list.choiceCount(), 3);
}

TEST(ChoiceList, TheKeysMoveThroughTheChoicesAndPickOne) {
  Picks picks;
  ChoiceList list(
      picks.sections({QStringLiteral("Relire"), QStringLiteral("Appeler")}, {QStringLiteral("Pain")}));
  QSignalSpy picked(&list, &ChoiceList::picked);
  EXPECT_EQ(list.highlighted(), 0);
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Down);  // the last stays
  EXPECT_EQ(list.highlighted(), 2);
  QTest::keyClick(&list, Qt::Key_Up);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(picks.made, QStringList{"Appeler"});
  EXPECT_EQ(picked.count(), 1);
  QTest::keyClick(&list, Qt::Key_Home);
  QTest::keyClick(&list, Qt::Key_Space);
  EXPECT_EQ(picks.made, (QStringList{"Appeler", "Relire"}));
}

// Over its window it stays within the window's height, scrolling the rest,
// and a pick or Escape closes it.
TEST(ChoiceList, OverAWindowItFitsItAndClosesOnAPick) {
  QWidget window;
  window.resize(500, 400);
  auto* anchor = new QPushButton(QStringLiteral("…"), &window);
  anchor->setGeometry(20, 20, 30, 24);
  window.show();
  Picks picks;
  QStringList many;
  for (int i = 0; i < 60; ++i) many.append(QStringLiteral("Réunion %1").arg(i));
  ChoiceList* list = ChoiceList::popOver(anchor, picks.sections(many, {}));
  OverlayHost* host = window.findChild<OverlayHost*>();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->isShowing(list));
  EXPECT_LE(list->height(), window.height() - 2 * ChoiceList::kWindowMargin);
  EXPECT_TRUE(
      window.rect().contains(list->geometry().translated(list->mapTo(&window, QPoint()) - list->pos())));
  list->pick(41);
  EXPECT_EQ(picks.made, QStringList{"Réunion 41"});
  EXPECT_FALSE(host->isShowing(list));

  list = ChoiceList::popOver(anchor, picks.sections(many, {}));
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(host->isShowing(list));
  EXPECT_EQ(picks.made.size(), 1);
}

// A choice that cannot be taken is drawn but skipped by the keys and never
// picked; a section without a heading after another stands below a hairline.
TEST(ChoiceList, AChoiceThatCannotBeTakenIsPassedOverAndNeverPicked) {
  QStringList made;
  const auto choice = [&](const char* title, bool enabled) {
    return ChoiceList::Choice{QString::fromUtf8(title),
                              [&made, title] { made.append(QString::fromUtf8(title)); },
                              QStringLiteral("circle"), enabled};
  };
  ChoiceList list({{{}, {choice("Aucun workspace", false), choice("Alpha", true)}},
                   {{}, {choice("Chargement…", false), choice("Ajouter", true)}}});
  EXPECT_EQ(list.shownTexts(), (QStringList{"Aucun workspace", "Alpha", "Chargement…", "Ajouter"}));
  EXPECT_EQ(list.sizeHint().height(),
            4 * ChoiceList::kRowHeight + ChoiceList::kDividerHeight + 2 * ChoiceList::kPadding);
  EXPECT_EQ(list.highlighted(), 1);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.highlighted(), 3);
  QTest::keyClick(&list, Qt::Key_Up);
  QTest::keyClick(&list, Qt::Key_Home);
  EXPECT_EQ(list.highlighted(), 1);
  list.pick(0);
  list.pick(2);
  EXPECT_TRUE(made.isEmpty());
  QTest::keyClick(&list, Qt::Key_End);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(made, QStringList{"Ajouter"});
}

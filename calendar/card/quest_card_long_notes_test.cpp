// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_model.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"

namespace {

// Minutes pasted whole into an event by another client: a valid DESCRIPTION
// of 615 KB, folded at 75 octets as the standard asks, and what it says.
struct LongMinutes {
  QString text;
  QByteArray file;

  LongMinutes() {
    QByteArray escaped;
    for (int n = 0; escaped.size() < 615 * 1024; ++n) {
      const QByteArray line = "Point " + QByteArray::number(n) + " du compte rendu de la revue trimestrielle";
      text += QString::fromUtf8(line) + u'\n';
      escaped += line + "\\n";
    }
    text.chop(1);
    escaped.chop(2);
    const QByteArray property = "DESCRIPTION:" + escaped;
    QByteArray folded = property.left(75) + "\r\n";
    for (qsizetype at = 75; at < property.size(); at += 74) folded += ' ' + property.mid(at, 74) + "\r\n";
    file =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre//Agenda//FR\r\nBEGIN:VEVENT\r\n"
        "UID:revue-trimestrielle@autre.example\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Revue trimestrielle\r\n"
        "LOCATION:Salle 4\r\nDTSTART;TZID=Europe/Paris:20250318T100000\r\n"
        "DTEND;TZID=Europe/Paris:20250318T110000\r\n" +
        folded + "END:VEVENT\r\nEND:VCALENDAR\r\n";
  }
};

// The lines of a file without the two stamps every write renews.
QList<QByteArray> unstamped(const QByteArray& text) {
  QList<QByteArray> out;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("DTSTAMP:") && !line.startsWith("LAST-MODIFIED:")) out.append(line);
  return out;
}

}  // namespace

// The inspector's card of an event with a huge description shows its whole
// frame (day, place, chips, buttons) and the notes' beginning with a word
// that they were cut; its form holds the description whole, and a save of
// another field leaves it in the file byte for byte.
TEST(QuestCardLongNotes, AHugeDescriptionIsCutOnTheCardAndKeptWholeByTheForm) {
  const LongMinutes minutes;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("travail/revue.ics"));
  QDir().mkpath(dir.filePath(QStringLiteral("travail")));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(minutes.file);
  }
  std::unique_ptr<VdirEventStore> calendars = parisCalendarStore(dir.path());
  QuestStoreFixture f;
  f.make(*calendars);
  f.loadWeek();
  ASSERT_EQ(f.store->quests().size(), 1);

  // In the inspector, where the card scrolls.
  QWidget window;
  window.resize(1000, 800);
  new OverlayHost(&window);
  auto* panel = new InspectorPanel(
      *f.store, f.preferences, f.clock.timeZone(), [&f] { return f.clock.now(); }, &window);
  panel->setGeometry(700, 0, InspectorPanel::panelWidth, 800);
  window.show();
  panel->showQuest(f.store->quests().first());
  QCoreApplication::processEvents();
  QuestCard* card = panel->card();

  QStringList texts;
  for (const ThemedText* text : card->findChildren<ThemedText*>()) texts.append(text->text());
  EXPECT_TRUE(texts.contains(QStringLiteral("Salle 4")));
  EXPECT_TRUE(texts.contains(QStringLiteral("10:00–11:00  ·  1 h")));
  const auto notes = std::find_if(texts.cbegin(), texts.cend(), [](const QString& t) {
    return t.startsWith(QStringLiteral("Point 0 du"));
  });
  ASSERT_NE(notes, texts.cend());
  EXPECT_LE(notes->size(), QuestCardModel::kShownNotesLength + 1);
  EXPECT_TRUE(notes->endsWith(u'…'));
  EXPECT_TRUE(minutes.text.startsWith(notes->chopped(1)));
  const QWidget* cut = card->findChild<QWidget*>(QStringLiteral("questCard.notesCut"));
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->isVisibleTo(card));
  QAbstractButton* edit = card->findChild<QAbstractButton*>(QStringLiteral("questCard.edit"));
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->isVisibleTo(card));
  // The card is as tall as what it shows, no more: scrolled to its end, the
  // inspector shows its buttons.
  EXPECT_LT(card->height(), 2000);
  QScrollArea* scroll = qobject_cast<QScrollArea*>(card->parentWidget()->parentWidget());
  ASSERT_TRUE(scroll);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const QRect shown(card->mapFrom(scroll->viewport(), QPoint()), scroll->viewport()->size());
  EXPECT_TRUE(shown.contains(QRect(edit->mapTo(card, QPoint()), edit->size())));

  edit->click();
  QCoreApplication::processEvents();
  const QPlainTextEdit* form = card->findChild<QPlainTextEdit*>(QStringLiteral("questCard.notes"));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->toPlainText(), minutes.text);
  card->findChild<QLineEdit*>(QStringLiteral("questCard.title"))
      ->setText(QStringLiteral("Revue du trimestre"));
  card->findChild<QAbstractButton*>(QStringLiteral("questCard.save"))->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.idle();

  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QList<QByteArray> wanted = unstamped(minutes.file);
  wanted.replace(wanted.indexOf("SUMMARY:Revue trimestrielle\r"), "SUMMARY:Revue du trimestre\r");
  EXPECT_TRUE(unstamped(in.readAll()) == wanted);
  delete panel;
}

#pragma once
// The calendar folder of testdata/agenda, copied for one test, and a quest
// store over it (the clock on Monday 17 March 2025 at 10:00 in Paris, no
// window loaded). All in Paris time:
//   travail/garde.ics   "Garde de nuit", Monday 17 March 22:00 to 02:00;
//   travail/conge.ics   "Congé", all day Tuesday 18 March;
//   travail/reunion.ics "Réunion", Tuesday 18 March 10:00-11:00, "Salle B";
//   travail/hebdo.ics   "Point hebdo", Mondays 09:00-09:30 from 3 March, 4 times;
//   perso/yoga.ics      "Yoga", Tuesday 18 March 18:00-19:00;
//   perso/fevrier.ics   "Week-end", all day 28 February to 2 March;
//   perso/cinq-a.ics    "Piscine", Wednesday 5 March 08:00-09:00;
//   perso/cinq-b.ics    "Dîner", Wednesday 5 March 20:00-22:00;
//   perso/ecole.ics     "Journée pédagogique", all day 5 March;
//   perso/salon.ics     "Salon", all day 30 March to 2 April.

#include <QTemporaryDir>
#include <memory>

#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"

struct AgendaCalendar {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> calendars;
  QuestStoreFixture f;

  AgendaCalendar() {
    const QDir from((KELVARA_DATA_TESTDATA + QStringLiteral("/agenda")));
    for (const QString& calendar : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      copyCalendar(QDir(from.filePath(calendar)), dir.filePath(calendar));
    calendars = parisCalendarStore(dir.path());
  }

  QuestStore& make() { return f.make(*calendars); }

  // The agenda's rows as "title@start" in Paris time ("Congé@2025-03-18 jour"
  // for an all-day row).
  static QStringList rows(const QList<QuestStore::AgendaItem>& items) {
    QStringList out;
    for (const QuestStore::AgendaItem& i : items) {
      const QDateTime local = i.date.toTimeZone(QTimeZone("Europe/Paris"));
      out.append(i.quest.rawTitle + u'@' +
                 local.toString(i.allDay ? QStringLiteral("yyyy-MM-dd 'jour'")
                                         : QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    return out;
  }
};

#pragma once
// A calendar folder for the shot programs, written on the spot as a sync
// tool leaves one: "Salon du livre", whole days from Friday 21 to Sunday 23
// March 2025, and "Point d'équipe", 09:30 to 09:45 on weekdays from Monday
// 17 March until 18 December 2025, both in Paris. The quest store of a
// QuestStoreFixture (whose clock stands on 17 March 2025) reads it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"

struct WholeDaysFolder {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> calendars;

  WholeDaysFolder() {
    const QString folder = dir.filePath(QStringLiteral("travail"));
    QDir().mkpath(folder);
    write(folder, QStringLiteral("displayname"), "Travail");
    write(folder, QStringLiteral("salon.ics"),
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
          "UID:salon-2025@example.com\r\nDTSTAMP:20250301T080000Z\r\n"
          "DTSTART;VALUE=DATE:20250321\r\nDTEND;VALUE=DATE:20250324\r\n"
          "SUMMARY:Salon du livre\r\nLOCATION:Porte de Versailles\\, Paris\r\n"
          "END:VEVENT\r\nEND:VCALENDAR\r\n");
    write(folder, QStringLiteral("point.ics"),
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
          "UID:point-2025@example.com\r\nDTSTAMP:20250301T080000Z\r\n"
          "DTSTART;TZID=Europe/Paris:20250317T093000\r\nDTEND;TZID=Europe/Paris:20250317T094500\r\n"
          "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20251218T225959Z\r\n"
          "SUMMARY:Point d'équipe\r\nLOCATION:Salle Lovelace\r\n"
          "END:VEVENT\r\nEND:VCALENDAR\r\n");
    calendars = parisCalendarStore(dir.path());
  }

  // The loaded quest of that title, in the store's week.
  static std::optional<Quest> quest(const QuestStore& store, const QString& title) {
    for (const Quest& q : store.quests() + store.allDayQuests())
      if (q.rawTitle == title) return q;
    return std::nullopt;
  }

 private:
  static void write(const QString& folder, const QString& name, const char* text) {
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(text);
  }
};

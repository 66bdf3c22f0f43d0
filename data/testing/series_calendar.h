#pragma once
// A calendar folder on disk, copied for one test from testdata/series, and a
// quest store over it whose clock stands on Monday 14 December 2026 at noon
// in Paris. The calendar "perso" holds, all in Paris time:
//   lundi.ics     "Point du lundi", every Monday 09:00-10:00 from 5 October
//                 2026, without end;
//   mardi.ics     "Cours du mardi", every Tuesday 09:00-10:00 from 6 October
//                 2026, 20 times (the last on 16 February 2027);
//   dentiste.ics  "Dentiste", once, Wednesday 16 December 2026 14:00-15:00,
//                 at "Cabinet Voltaire".
// `writeOutside` and `removeOutside` play a sync tool changing the files
// behind the store's back: no change notice reaches the store.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/vdir_event_store.h"

struct SeriesCalendar {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> calendars;
  QuestStoreFixture f;

  SeriesCalendar() {
    copyCalendar(QDir((KELVARA_SERIES_TESTDATA + QStringLiteral("/perso"))), folder());
    calendars = parisCalendarStore(dir.path());
    f.clock.setNow(at("2026-12-14T11:00:00Z"));
  }

  // The store, with the window a screen keeps around today loaded.
  QuestStore& make() {
    QuestStore& store = f.make(*calendars);
    QCoro::waitFor(store.ensureWindow(f.clock.now(), 120, 35));
    return store;
  }

  QString folder() const { return dir.filePath(QStringLiteral("perso")); }
  QString path(const QString& name) const { return QDir(folder()).filePath(name); }
  QByteArray read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool exists(const QString& name) const { return QFile::exists(path(name)); }

  void writeOutside(const QString& name, const QByteArray& text) const {
    QSaveFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    ASSERT_TRUE(file.commit());
  }
  // The file as it is with `from` replaced by `to` (which must be there).
  void editOutside(const QString& name, const QByteArray& from, const QByteArray& to) const {
    QByteArray text = read(name);
    ASSERT_TRUE(text.contains(from)) << from.constData();
    writeOutside(name, text.replace(from, to));
  }
  void removeOutside(const QString& name) const { ASSERT_TRUE(QFile::remove(path(name))); }

  // The loaded quest of that title starting at that instant.
  Quest quest(const QString& title, const char* start) const {
    for (const Quest& q : f.store->quests() + f.store->allDayQuests())
      if (q.rawTitle == title && q.startDate == Instant::fromDateTime(at(start))) return q;
    ADD_FAILURE() << "no quest " << title.toStdString() << " at " << start;
    return {};
  }
};

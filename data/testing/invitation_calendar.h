#pragma once
// A calendar folder on disk, copied for one test from testdata/invitations,
// and the calendar store over it (Paris time). In the calendar "work":
//   kickoff.ics   "Lancement du projet", Tuesday 4 March 2025 09:00-10:00 UTC;
//                 attendees chef@exemple.fr (chair, accepted),
//                 Moi@Perso.fr and collegue@exemple.fr (awaiting an answer)
//   weekly.ics    "Point hebdo", Mondays 14:00-14:30 UTC from 3 March 2025, 4
//                 times; attendees chef@exemple.fr and moi@orga.example
//   stranger.ics  "Réunion des autres", 5 March: none of the user's addresses
// In the calendar "shared" (made read-only by readOnlyShared()):
//   board.ics     "Conseil", 6 March 09:00 UTC, attendee moi@perso.fr

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

#include "platform/event_store/vdir_event_store.h"

struct InvitationCalendar {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> store;

  InvitationCalendar() {
    for (const char* calendar : {"work", "shared"}) {
      const QDir from((KELVARA_DATA_TESTDATA + QStringLiteral("/invitations/")) + QLatin1String(calendar));
      QDir().mkpath(dir.filePath(QLatin1String(calendar)));
      for (const QString& name : from.entryList(QDir::Files)) {
        const QString to = dir.filePath(QLatin1String(calendar) + u'/' + name);
        QFile::copy(from.filePath(name), to);
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
      }
    }
    VdirEventStore::Options options;
    options.root = dir.path();
    options.zone = QTimeZone("Europe/Paris");
    options.watch = false;
    store = std::make_unique<VdirEventStore>(options);
  }

  QString path(const QString& relative) const { return dir.filePath(relative); }
  QByteArray read(const QString& relative) const {
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void readOnlyShared() {
    QFile::setPermissions(path(QStringLiteral("shared/board.ics")), QFile::ReadOwner);
    QFile::setPermissions(path(QStringLiteral("shared")), QFile::ReadOwner | QFile::ExeOwner);
    store->reset();
  }

  // The occurrence of the file that starts at that instant.
  StoreEvent occurrence(const QString& relative, const QDateTime& start) const {
    for (const StoreEvent& e : store->events(start.addDays(-1), start.addDays(1)))
      if (e.identifier == relative && e.start == start) return e;
    ADD_FAILURE() << "no occurrence of " << relative.toStdString();
    return {};
  }

  // Through libical, every VEVENT of the file: its RECURRENCE-ID ("" for
  // the master, else as written) -> attendee address -> PARTSTAT.
  QMap<QString, QMap<QString, QString>> partstats(const QString& relative) const {
    QMap<QString, QMap<QString, QString>> out;
    icalcomponent* root = icalparser_parse_string(read(relative).constData());
    if (!root) return out;
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
      QString rid;
      if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
        rid = QString::fromUtf8(icaltime_as_ical_string(icalproperty_get_recurrenceid(p)));
      QMap<QString, QString>& attendees = out[rid];
      for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ATTENDEE_PROPERTY); p;
           p = icalcomponent_get_next_property(c, ICAL_ATTENDEE_PROPERTY)) {
        icalparameter* stat = icalproperty_get_first_parameter(p, ICAL_PARTSTAT_PARAMETER);
        attendees.insert(
            QString::fromUtf8(icalproperty_get_attendee(p)),
            stat ? QString::fromUtf8(icalparameter_enum_to_string(icalparameter_get_partstat(stat)))
                 : QString());
      }
    }
    icalcomponent_free(root);
    return out;
  }
};

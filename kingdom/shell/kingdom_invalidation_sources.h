#pragma once
// The stores whose every change rebuilds the kingdom's snapshot, in the
// order the coordinator is bound with them. A store not made yet is left out.

#include <QList>
#include <QObject>

struct KingdomInvalidationSources {
  QObject* store = nullptr;
  QObject* reminders = nullptr;
  QObject* vault = nullptr;
  QObject* linear = nullptr;
  QObject* todoist = nullptr;
  QObject* pipeline = nullptr;
  QObject* googleCalendar = nullptr;
  QObject* guild = nullptr;
  QObject* questBoardSeen = nullptr;
  QObject* identity = nullptr;
  QObject* territoryOverrides = nullptr;
  QObject* campaigns = nullptr;

  QList<QObject*> list() const {
    QList<QObject*> sources;
    for (QObject* source : {store, reminders, vault, linear, todoist, pipeline, googleCalendar, guild, questBoardSeen,
                            identity, territoryOverrides, campaigns}) {
      if (source) sources.append(source);
    }
    return sources;
  }
};

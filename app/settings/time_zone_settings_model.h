#pragma once
// The secondary time zones as the "Fuseaux" tab edits them: the switch, up
// to three zones picked among the common ones with a label each, the hour
// cursor and the working hours. Every change is written at once; the model
// keeps nothing of its own.

#include <QObject>

#include "platform/preferences/preferences.h"
#include "rules/calendar/tt_zone_list.h"

class TimeZoneSettingsModel : public QObject {
  Q_OBJECT

 public:
  // An inclusive range of hours.
  struct Hours {
    int lowest = 0;
    int highest = 0;
    bool operator==(const Hours&) const = default;
  };

  explicit TimeZoneSettingsModel(Preferences& preferences, QObject* parent = nullptr);

  bool enabled() const;
  void setEnabled(bool on);
  // Only the switch shows while it is off; the zones and hours are kept.
  bool showsDetails() const { return enabled(); }

  QList<TTZone> zones() const;
  // Below three zones.
  bool canAddZone() const;
  // New York with no label, after the others.
  void addZone();
  // Outside the list: nothing.
  void removeZone(int index);
  // Outside the list: empty, and writing does nothing.
  QString zoneId(int index) const;
  void setZoneId(int index, const QString& id);
  QString zoneLabel(int index) const;
  void setZoneLabel(int index, const QString& label);

  // The zones offered, in order, labelled in the current language.
  static QList<TTZone> choices();
  // The zone's place among the choices; -1 for an identifier none offers.
  int choiceIndex(int index) const;

  bool scrubber() const;
  void setScrubber(bool on);

  // The stored hours (the labels show them as they are) and the ranges the
  // steppers offer, which keep the start before the end within 0 to 24.
  int workStart() const;
  int workEnd() const;
  Hours startRange() const;
  Hours endRange() const;
  // One step within the stepper's range.
  void stepWorkStart(int delta);
  void stepWorkEnd(int delta);
  // "9 h"
  static QString hourText(int hour);

 signals:
  void changed();

 private:
  void store(const TTZoneList& list);

  Preferences& preferences_;
};

#pragma once
// The asks for the whole roster of inhabitants: the realm map's piles send
// them, and the archives answer by opening on their inhabitants. One object,
// owned by the kingdom home, handed to both.

#include <QObject>

class KingdomRosterRequests : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void openRoster();
};

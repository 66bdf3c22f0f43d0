#pragma once
// vdirsyncer between one calendar folder and one server calendar, with its
// own configuration and status folder: the link a user sets up between the
// calendar store's folder and a CalDAV server.

#include <QString>
#include <QUrl>

class VdirsyncerPair {
 public:
  // `folder` holds the configuration, the status and a home for the
  // program; `conflictResolution` is vdirsyncer's own ("a wins", "b wins"),
  // side a being the local folder and side b the server.
  VdirsyncerPair(const QString& folder, const QString& localCalendar, const QUrl& serverCalendar,
                 const QString& conflictResolution, int timeoutMs);

  static QString program();

  // Each runs vdirsyncer to its end (or its time-out) without a terminal and
  // with nothing to read: a question would end it rather than hang. True
  // when it succeeded; output() then tells what it did.
  bool discover();
  bool sync();
  QString output() const { return output_; }

 private:
  bool run(const QString& command);

  QString folder_;
  int timeoutMs_;
  QString output_;
};

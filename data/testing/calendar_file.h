#pragma once
// Calendar files as the stores' tests write them into a folder.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>

namespace CalendarFileText {

inline void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

// A VCALENDAR around these content lines (one or more components), CRLF-ended.
inline QByteArray calendarFile(const QByteArrayList& components) {
  const QByteArrayList head{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Kelvara//test//FR"};
  return (head + components + QByteArrayList{"END:VCALENDAR"}).join("\r\n") + "\r\n";
}

}  // namespace CalendarFileText

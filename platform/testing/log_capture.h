#pragma once
// Every message Qt would print, kept while it lives (one at a time).

#include <QStringList>
#include <QtGlobal>

class LogCapture {
 public:
  LogCapture() {
    lines_ = {};
    previous_ = qInstallMessageHandler(&LogCapture::keep);
  }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  static const QStringList& lines() { return lines_; }

 private:
  static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { lines_.append(message); }
  static inline QStringList lines_;
  QtMessageHandler previous_ = nullptr;
};

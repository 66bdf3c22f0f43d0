#pragma once
// Text typed into a widget one key at a time, as the keyboard sends it: the
// shot programs build with the screens' precompiled headers, which QtTest's
// key functions cannot follow.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void typeInto(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const int key = c.unicode() < 0x7f ? c.toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

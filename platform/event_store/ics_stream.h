#pragma once
// Reading lists back from the store's index with a bound: a damaged or
// forged count must never make a read allocate more than the bytes left in
// the file could hold.

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QString>

namespace IcsStream {

// How every stream of the index is set: Qt 6.4's encodings, little-endian
// like the machines it runs on (nothing to swap on reading).
inline void prepare(QDataStream& stream) {
  stream.setVersion(QDataStream::Qt_6_4);
  stream.setByteOrder(QDataStream::LittleEndian);
}

// A text as the index keeps it: UTF-8 (a calendar's text is mostly ASCII,
// which UTF-16 would double), a null text apart from an empty one.
inline void writeText(QDataStream& out, const QString& text) {
  if (text.isNull()) {
    out << quint32(0xFFFFFFFFu);
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  out << quint32(utf8.size());
  out.writeRawData(utf8.constData(), int(utf8.size()));
}

inline void readText(QDataStream& in, QString& text) {
  quint32 size = 0;
  in >> size;
  text = QString();
  if (in.status() != QDataStream::Ok || size == 0xFFFFFFFFu) return;
  QIODevice* device = in.device();
  if (!device || size > device->bytesAvailable()) {
    in.setStatus(QDataStream::ReadCorruptData);
    return;
  }
  // Most texts are short: read without a buffer of their own.
  char small[256];
  QByteArray large;
  char* bytes = small;
  if (size > sizeof small) {
    large.resize(qsizetype(size));
    bytes = large.data();
  }
  if (in.readRawData(bytes, int(size)) != int(size)) {
    in.setStatus(QDataStream::ReadPastEnd);
    return;
  }
  text = QString::fromUtf8(bytes, qsizetype(size));
}

template <class T>
void readList(QDataStream& in, QList<T>& list) {
  list.clear();
  quint32 small = 0;
  in >> small;
  qint64 count = small;
  if (small == 0xFFFFFFFEu) {
    in >> count;
  } else if (small == 0xFFFFFFFFu) {
    count = -1;
  }
  QIODevice* device = in.device();
  // Every element takes at least one byte.
  if (in.status() != QDataStream::Ok || count < 0 || !device || count > device->bytesAvailable()) {
    in.setStatus(QDataStream::ReadCorruptData);
    return;
  }
  for (qint64 i = 0; i < count; ++i) {
    T value{};
    in >> value;
    if (in.status() != QDataStream::Ok) {
      list.clear();
      return;
    }
    list.append(std::move(value));
  }
}

}  // namespace IcsStream

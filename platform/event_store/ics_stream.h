#pragma once
// Reading lists back from the store's index with a bound: a damaged or
// forged count must never make a read allocate more than the bytes left in
// the file could hold.

#include <QDataStream>
#include <QIODevice>
#include <QList>

namespace IcsStream {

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

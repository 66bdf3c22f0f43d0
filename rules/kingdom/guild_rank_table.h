#pragma once
// The guild's rank titles by least level, ascending.

#include <QList>

namespace Guild {

struct Rank {
  qint64 minimumLevel;
  const char* title;  // UTF-8
};

const QList<Rank>& ranks();

}  // namespace Guild

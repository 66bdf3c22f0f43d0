#pragma once
// A task a linked service delivers through the integration pipeline, as a
// row of the household task map.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct KingdomProductiveItem {
  QString id;  // "pipeline:" + the pipeline item's id
  QString kind;
  QStringList placements;
  QString title;
  std::optional<QDateTime> due;  // the item's start, else its due date
  qint64 xp = 0;
  qint64 gold = 0;
  QString providerID;
  QString providerName;
  QString sourceLabel;
  std::optional<QString> url;
  bool canComplete = false;  // the item offers a "complete" action
  bool canOpen = false;      // the item has a URL

  bool operator==(const KingdomProductiveItem&) const = default;
};

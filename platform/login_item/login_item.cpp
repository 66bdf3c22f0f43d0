/*
 * Turns a failed switch into a logged warning, so callers handle no error.
 */
#include "platform/login_item/login_item.h"

#include <QDebug>

void LoginItem::set(bool enabled) {
  const FileStatus status = setEnabled(enabled);
  if (!status.ok()) qWarning().noquote() << QStringLiteral("LoginItem toggle failed: ") + status.error;
}

#pragma once
// Saving through the desktop's save dialog (in the user's pictures folder),
// copying through the desktop's clipboard. Needs a running GUI application.

#include "platform/share/image_share.h"

class DesktopImageShare : public ImageShare {
 protected:
  std::optional<QString> chooseSavePath(const QString& proposedFileName) override;
  bool putOnClipboard(const QImage& image, const QString& text) override;
};

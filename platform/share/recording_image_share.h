#pragma once
// An image share for tests: the save "dialog" answers with a path set
// beforehand (none: cancelled), the clipboard is a pair of fields.

#include <QStringList>

#include "platform/share/image_share.h"

class RecordingImageShare : public ImageShare {
 public:
  // The path the next save writes to; absent: the user cancels.
  std::optional<QString> savePath;
  // False: no clipboard takes the data.
  bool clipboardAvailable = true;

  const QStringList& proposedNames() const { return proposedNames_; }
  const QImage& clipboardImage() const { return clipboardImage_; }
  const QString& clipboardText() const { return clipboardText_; }

 protected:
  std::optional<QString> chooseSavePath(const QString& proposedFileName) override {
    proposedNames_.append(proposedFileName);
    return savePath;
  }
  bool putOnClipboard(const QImage& image, const QString& text) override {
    if (!clipboardAvailable) return false;
    clipboardImage_ = image;
    clipboardText_ = text;
    return true;
  }

 private:
  QStringList proposedNames_;
  QImage clipboardImage_;
  QString clipboardText_;
};

#pragma once
// Handing a picture to the user. The desktop has no share sheet: the picture
// is saved as a PNG where the user chooses (a save dialog proposes a name),
// or copied to the clipboard with its message as text.
//
// The file is written atomically: a failed write leaves neither a partial
// file nor a changed previous one. The proposed name comes from outside text
// (the character's name), so it is reduced to one plain file name first.

#include <QImage>
#include <QString>
#include <optional>

class ImageShare {
 public:
  struct Outcome {
    enum class Kind { saved, copied, cancelled, failed };
    Kind kind = Kind::cancelled;
    QString path;   // saved: the file written
    QString error;  // failed: what went wrong, for the user
  };

  virtual ~ImageShare() = default;

  // Asks where to save, proposing `title` as a file name, then writes the
  // image there as a PNG.
  Outcome save(const QImage& image, const QString& title);
  // Puts the image and `message` (as text) on the clipboard.
  Outcome copy(const QImage& image, const QString& message);

  // `title` as one file name ending in ".png": no folder separators, no
  // "..", no control characters, no leading dot or trailing blanks, at
  // most 120 characters before the extension; "Kelvara.png" when nothing
  // is left.
  static QString proposedFileName(const QString& title);
  // The image as PNG bytes at `path`, readable by others (it is made to be
  // shared), written atomically. Empty error on success.
  static QString writePng(const QImage& image, const QString& path);

 protected:
  // The path the user chose, absent when they cancelled.
  virtual std::optional<QString> chooseSavePath(const QString& proposedFileName) = 0;
  // False when no clipboard took the data.
  virtual bool putOnClipboard(const QImage& image, const QString& text) = 0;
};

#include "platform/share/desktop_image_share.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QStandardPaths>

#include "rules/core/loc.h"

std::optional<QString> DesktopImageShare::chooseSavePath(const QString& proposedFileName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  QFileDialog dialog(QApplication::activeWindow(), Loc::string("Enregistrer l'image", "Enregistrer l'image"),
                     folder, Loc::string("Image PNG (*.png)", "Image PNG (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.selectFile(proposedFileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

bool DesktopImageShare::putOnClipboard(const QImage& image, const QString& text) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  data->setImageData(image);
  data->setText(text);
  clipboard->setMimeData(data, QClipboard::Clipboard);
  return true;
}

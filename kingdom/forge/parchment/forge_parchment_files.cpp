/*
 * Makes a chip for each attachment that has an address, in list order, and keeps it in chips_.
 */
#include "kingdom/forge/parchment/forge_parchment_files.h"

#include <QVBoxLayout>

#include "kingdom/forge/parchment/forge_attachment_file_chip.h"

ForgeParchmentFiles::ForgeParchmentFiles(const QList<LinearIssueAttachment>& attachments, UrlOpener* opener,
                                         QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const LinearIssueAttachment& attachment : attachments) {
    // Must come before the address is read below. Skipped entries make chips() shorter, so its
    // indexes may differ from the attachments'.
    if (!attachment.url) continue;
    auto* chip = new ForgeAttachmentFileChip(*attachment.url, attachment.title, opener, this);
    chips_.append(chip);
    column->addWidget(chip, 0, Qt::AlignLeft);
  }
}

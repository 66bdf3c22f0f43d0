// metadata TEXT-FILE: what the readers of the event-notes metadata block find.
#include <QFile>
#include <QJsonObject>

#include "rules/calendar/kelvara_event_metadata.h"
#include "tools/kelvara-dev/command.h"

namespace {

// Runs three readers over the same unchanged text: taking the blocks out for cleanNotes yields a
// separate string, so it can't hide them from the other two. A file that can't be opened counts as
// a usage error.
int runMetadata(kelvara_dev::Invocation& call) {
  const QString path = call.argument(0, QStringLiteral("TEXT-FILE"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw kelvara_dev::UsageError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  }
  const QString notes = QString::fromUtf8(file.readAll());

  // This and linkedItem start as null, so the printed object has both members even when the notes
  // hold no such block.
  QJsonValue displayTitle = QJsonValue::Null;
  if (const auto title = KelvaraEventMetadata::displayTitle(notes)) {
    displayTitle =
        QJsonObject{{"realTitle", title->realTitle}, {"eventTitleIsQuestName", title->eventTitleIsQuestName}};
  }
  QJsonValue linkedItem = QJsonValue::Null;
  if (const auto item = KelvaraEventMetadata::linkedItem(notes)) linkedItem = toJson(*item);

  call.printJson(QJsonObject{{"displayTitle", displayTitle},
                             {"linkedItem", linkedItem},
                             {"cleanNotes", KelvaraEventMetadata::removingMetadataBlocks(notes)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("metadata", "metadata TEXT-FILE", runMetadata)

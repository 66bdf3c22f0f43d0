// note-links: what the quest card finds in an event's notes (on stdin): the
// notes row's text, the screenshots, the page worth a preview and the Linear
// ticket.
#include <QJsonArray>
#include <QJsonObject>

#include "rules/calendar/notes_sanitizer.h"
#include "rules/calendar/quest_detail_links.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Works on two forms of the notes: the images and the shown text come from the sanitized form,
// while the preview is chosen from the notes as they were read, together with both URL options.
int runNoteLinks(Invocation& call) {
  if (!call.positional.isEmpty()) throw UsageError(QStringLiteral("the notes come on stdin"));
  std::optional<QUrl> ekURL;
  if (const std::optional<QString> text = call.optionalOption(QStringLiteral("ek-url"))) {
    // StrictMode refuses a malformed URL, where the default tolerant mode would try to repair it,
    // so a typing mistake gives an error and not a different link.
    const QUrl parsed(*text, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isEmpty())
      throw UsageError(QStringLiteral("--ek-url takes a URL: \"%1\" is none").arg(*text));
    ekURL = parsed;
  }
  // Unlike --ek-url, this stays plain text and is not checked here.
  const std::optional<QString> eventURL = call.optionalOption(QStringLiteral("event-url"));
  const QString notes = call.readStdin();
  const QString displayed = NotesSanitizer::sanitizedForDisplay(notes);

  QJsonArray images;
  for (const QUrl& url : QuestDetailLinks::extractImageURLs(displayed))
    images.append(url.toString(QUrl::FullyEncoded));
  QJsonObject out{{QStringLiteral("shownNotes"), QuestDetailLinks::notesWithoutImageReferences(displayed)},
                  {QStringLiteral("images"), images}};
  // previewURL and linearURL are left out when nothing is found, whereas images is present even as
  // an empty array.
  if (const auto preview = QuestDetailLinks::previewURL(ekURL, eventURL, notes))
    out.insert(QStringLiteral("previewURL"), preview->toString(QUrl::FullyEncoded));
  if (const auto linear = QuestDetailLinks::linearURL(ekURL))
    out.insert(QStringLiteral("linearURL"), linear->toString(QUrl::FullyEncoded));
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("note-links", "note-links [--event-url TEXT] [--ek-url URL]  (notes on stdin)",
                    runNoteLinks)

}  // namespace kelvara_dev

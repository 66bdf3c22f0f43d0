// clean-notes: event notes on stdin -> the text shown to the user.
#include "rules/calendar/notes_sanitizer.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runCleanNotes(kelvara_dev::Invocation& call) {
  call.out << NotesSanitizer::sanitizedForDisplay(call.readStdin()) << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("clean-notes", "clean-notes  (notes on stdin)", runCleanNotes)

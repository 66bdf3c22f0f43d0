// graphemes TEXT: the number of user-perceived characters of a text.
#include "rules/core/text.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runGraphemes(kelvara_dev::Invocation& call) {
  call.out << Text::graphemeCount(call.argument(0, QStringLiteral("TEXT"))) << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("graphemes", "graphemes TEXT", runGraphemes)

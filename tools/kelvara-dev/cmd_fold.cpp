// fold TEXT: the locale-free fold of a text (accents off, lower case).
#include "rules/core/text.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runFold(kelvara_dev::Invocation& call) {
  call.out << Text::fold(call.argument(0, QStringLiteral("TEXT"))) << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("fold", "fold TEXT", runFold)

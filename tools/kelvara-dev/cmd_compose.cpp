// compose --mode MODE --archetype ID --seed SEED TITLE: the quest name the
// title composer makes.
#include <QStringList>

#include "rules/quest/archetypes.h"
#include "rules/quest/title_composer.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/mode_option.h"

namespace {

// Turns the options and the title into one quest name, printed as a line of plain text. The
// archetype is resolved from its id before composing, and an unknown id ends the command with a
// UsageError rather than falling back silently.
Archetype archetypeOption(const kelvara_dev::Invocation& call) {
  const QString id = call.option(QStringLiteral("archetype"));
  if (auto archetype = Archetypes::withId(id)) return *archetype;
  // The fallback's id is compared separately, so it is accepted even when withId does not find it.
  const Archetype fallback = Archetypes::fallback();
  if (id == fallback.id) return fallback;
  throw kelvara_dev::UsageError(QStringLiteral("unknown archetype \"%1\"").arg(id));
}

int runCompose(kelvara_dev::Invocation& call) {
  const RPGMode mode = kelvara_dev::modeOption(call);
  const Archetype archetype = archetypeOption(call);
  const QString seed = call.option(QStringLiteral("seed"));
  // The title is read last, so a bad mode or archetype is reported before a missing title.
  call.out << TitleComposer::composeQuestName(call.argument(0, QStringLiteral("TITLE")), archetype, seed,
                                              mode)
           << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("compose", "compose --mode MODE --archetype ID --seed SEED TITLE", runCompose)

// invitees, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

TEST(InviteesCommand, OneLinePerInviteeEachOnce) {
  // The second line repeats the first address in another case, so it is dropped and the first
  // spelling is kept. "bureau" has no address and is skipped without an error.
  const dev_run::Outcome got =
      dev_run::run({QStringLiteral("invitees")},
                   "\xC3\x89quipe <Equipe@Example.org>\nequipe@example.org\nbureau; salle@x.fr\n");
  EXPECT_EQ(got.status, 0) << got.err.toStdString();
  EXPECT_EQ(got.out, QByteArray("{\"email\":\"Equipe@Example.org\"}\n{\"email\":\"salle@x.fr\"}\n"));
  EXPECT_EQ(dev_run::run({QStringLiteral("invitees")}, "nobody\n").out, QByteArray());
}

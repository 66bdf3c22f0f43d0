// pkce-challenge: a PKCE verifier on stdin -> its S256 challenge on stdout.
#include "rules/core/text.h"
#include "rules/linear/linear_oauth_pkce.h"
#include "tools/kelvara-dev/command.h"

namespace {

// Trims first, because a piped verifier often ends in a newline, which is outside the allowed
// alphabet and would fail the check. Only a valid verifier is hashed, so bad input prints no
// challenge.
int runPkceChallenge(kelvara_dev::Invocation& call) {
  const QString verifier = Text::trimWhitespaceAndNewlines(call.readStdin());
  if (!LinearOAuthPKCE::isValidVerifier(verifier)) {
    throw kelvara_dev::UsageError(QStringLiteral("a verifier is 43 to 128 of A-Z a-z 0-9 - . _ ~"));
  }
  call.out << LinearOAuthPKCE::challenge(verifier) << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("pkce-challenge", "pkce-challenge  (a PKCE verifier on stdin)", runPkceChallenge)

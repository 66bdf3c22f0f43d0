// inline-markdown: the runs of the text on standard input, as a ticket's
// description or comment is shown, each with only the formats it carries:
// [{"text","strong"?,"emphasis"?,"strike"?,"code"?,"link"?}].
#include "rules/core/inline_markdown.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runInlineMarkdown(kelvara_dev::Invocation& call) {
  // Written member by member: the members keep the order above.
  QByteArray out("[");
  bool first = true;
  for (const InlineMarkdown::Run& run : InlineMarkdown::runs(call.readStdin())) {
    out += first ? "{\"text\":" : ",{\"text\":";
    first = false;
    Json::appendQuoted(out, run.text);
    if (run.strong) out += ",\"strong\":true";
    if (run.emphasis) out += ",\"emphasis\":true";
    if (run.strike) out += ",\"strike\":true";
    if (run.code) out += ",\"code\":true";
    if (run.link) {
      out += ",\"link\":";
      Json::appendQuoted(out, *run.link);
    }
    out += '}';
  }
  out += "]\n";
  call.writeBytes(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("inline-markdown", "inline-markdown < text", runInlineMarkdown)

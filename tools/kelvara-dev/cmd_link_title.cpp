// link-title: the texts of a link chip, from the link alone (no network): its
// badge letter, host label and title, the page's title given by
// --metadata-title.
#include <QJsonObject>

#include "rules/calendar/link_display.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

int runLinkTitle(Invocation& call) {
  if (call.positional.size() > 1) throw UsageError(QStringLiteral("give one URL"));
  const QUrl url(call.argument(0, QStringLiteral("URL")));
  if (!url.isValid() || url.isRelative()) throw UsageError(QStringLiteral("not an absolute URL"));
  const std::optional<QString> given = call.optionalOption(QStringLiteral("metadata-title"));
  const std::optional<QString> pageTitle = given ? LinkDisplay::pageTitle(*given) : std::nullopt;
  call.printJson(QJsonObject{{QStringLiteral("badge"), LinkDisplay::badgeLetter(url)},
                             {QStringLiteral("host"), LinkDisplay::hostLabel(url)},
                             {QStringLiteral("title"), LinkDisplay::displayTitle(url, pageTitle)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("link-title", "link-title [--metadata-title TEXT] URL", runLinkTitle)

}  // namespace kelvara_dev

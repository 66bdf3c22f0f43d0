// classify TITLE: the archetype a title classifies into and its folded form.
#include <QJsonObject>

#include "rules/quest/classifier.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runClassify(kelvara_dev::Invocation& call) {
  const QString title = call.argument(0, QStringLiteral("TITLE"));
  call.printJson(
      QJsonObject{{"archetypeId", Classifier::classify(title).id}, {"folded", Classifier::normalize(title)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("classify", "classify TITLE", runClassify)

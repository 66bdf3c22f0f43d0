#pragma once
// The "--lang fr|en" option: the language the command's texts are in.

#include <QString>

#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {

// "fr" when absent; throws UsageError for anything but fr or en.
QString languageOption(const Invocation& call);

}  // namespace kelvara_dev

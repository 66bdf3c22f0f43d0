/*
 * Defines the shell's logging category, which Qt's filter rules match as "kelvara.shell".
 */
#include "app/shell_log.h"

Q_LOGGING_CATEGORY(shellLog, "kelvara.shell")

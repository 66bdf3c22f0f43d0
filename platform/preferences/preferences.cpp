#include "platform/preferences/preferences.h"

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_preferences.cpp"

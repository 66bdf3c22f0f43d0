#include "platform/notifications/notification_server.h"

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_notification_server.cpp"

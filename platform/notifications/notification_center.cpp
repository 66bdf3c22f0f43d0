#include "platform/notifications/notification_center.h"

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_notification_center.cpp"

#include "platform/event_store/event_store.h"

EventStoreError::EventStoreError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind(kind), message(message) {}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_event_store.cpp"

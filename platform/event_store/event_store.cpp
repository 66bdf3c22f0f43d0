#include "platform/event_store/event_store.h"

EventStoreError::EventStoreError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind(kind), message(message) {}

#include "platform/cloud_kv/cloud_key_value_store.h"

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_cloud_key_value_store.cpp"

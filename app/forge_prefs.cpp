#include "app/forge_prefs.h"

namespace ForgePrefs {

QKeySequence defaultHotKey() { return QKeySequence(Qt::ALT | Qt::Key_Space); }

bool enabled(const Preferences& preferences) { return preferences.boolValue(enabledKey).value_or(true); }

QKeySequence hotKey(const Preferences& preferences) {
  const QKeySequence stored = QKeySequence::fromString(preferences.stringValue(hotKeyKey).value_or(QString()),
                                                       QKeySequence::PortableText);
  if (stored.isEmpty() || stored[0].key() == Qt::Key_unknown) return defaultHotKey();
  return QKeySequence(stored[0]);
}

QString storedText(const QKeySequence& keys) {
  if (keys.isEmpty()) return {};
  return QKeySequence(keys[0]).toString(QKeySequence::PortableText);
}

}  // namespace ForgePrefs

#pragma once
// The colour scheme from the desktop's settings portal
// (org.freedesktop.portal.Settings, "org.freedesktop.appearance"), read at
// creation and followed while the app runs. Without a session bus or a
// portal it reports no preference.

#include <QDBusVariant>

#include "platform/color_scheme/system_color_scheme.h"

class PortalColorScheme : public SystemColorScheme {
  Q_OBJECT

 public:
  explicit PortalColorScheme(QObject* parent = nullptr);
  ColorScheme current() const override { return scheme_; }

 private slots:
  void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  ColorScheme scheme_ = ColorScheme::noPreference;
};

#pragma once
// The desktop's light or dark preference, which the app follows while the
// user's appearance setting is "system".

#include <QObject>
#include <QVariant>

enum class ColorScheme { noPreference, dark, light };

class SystemColorScheme : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual ColorScheme current() const = 0;

 signals:
  void changed(ColorScheme scheme);
};

// A preference set by hand: for tests, and for desktops that have none.
class FixedColorScheme : public SystemColorScheme {
  Q_OBJECT

 public:
  explicit FixedColorScheme(ColorScheme scheme = ColorScheme::noPreference, QObject* parent = nullptr)
      : SystemColorScheme(parent), scheme_(scheme) {}

  ColorScheme current() const override { return scheme_; }
  void set(ColorScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    emit changed(scheme_);
  }

 private:
  ColorScheme scheme_;
};

// The settings portal's "color-scheme" value (1 dark, 2 light, anything else
// no preference), also when it comes wrapped in variants as older portals
// send it.
ColorScheme colorSchemeFromPortalValue(const QVariant& value);

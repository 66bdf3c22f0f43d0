// What kelvara-dev loads before any command runs. Scripts start it once per
// question (a calendar listing, a quick-add parse), so every library it
// loads is paid in resident memory by each of them: the libraries of the
// interface and of the desktop (widgets, sound, position, the session bus),
// relocated at start, cost a year's listing 5 MB of its 50.
#include <elf.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cstring>

namespace {

// The libraries the program asks the loader for (its DT_NEEDED entries).
QStringList loadedLibrariesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray elf = file.readAll();
  Elf64_Ehdr header;
  if (size_t(elf.size()) < sizeof header) return {};
  std::memcpy(&header, elf.constData(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return {};
  const auto section = [&](qsizetype n) {
    Elf64_Shdr s{};
    const qsizetype at = qsizetype(header.e_shoff) + n * qsizetype(sizeof s);
    if (at + qsizetype(sizeof s) <= elf.size()) std::memcpy(&s, elf.constData() + at, sizeof s);
    return s;
  };
  QStringList names;
  for (qsizetype n = 0; n < header.e_shnum; ++n) {
    const Elf64_Shdr dynamic = section(n);
    if (dynamic.sh_type != SHT_DYNAMIC) continue;
    const Elf64_Shdr strings = section(dynamic.sh_link);
    for (qsizetype at = qsizetype(dynamic.sh_offset);
         at + qsizetype(sizeof(Elf64_Dyn)) <= qsizetype(dynamic.sh_offset + dynamic.sh_size); at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      std::memcpy(&entry, elf.constData() + at, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      const qsizetype name = qsizetype(strings.sh_offset + entry.d_un.d_val);
      if (entry.d_tag == DT_NEEDED && name < elf.size()) names.append(QString::fromLatin1(elf.constData() + name));
    }
  }
  return names;
}

// A command that uses one QObject of a library (a store, a model) must not
// bring the library's widgets and desktop services with it. The
// meta-objects of a library are compiled together in one unit, and linking
// one of them links them all: a class the tool uses has its own compiled in
// its source file instead (`#include "moc_<header>.cpp"` at the end).
TEST(DevToolLibraries, LeavesTheInterfaceAndDesktopLibrariesUnloaded) {
  for (const QString& program : {QString(KELVARA_DEV_PATH), QString(KELVARA_DEV_FULL_PATH)}) {
    const QStringList loaded = loadedLibrariesOf(program);
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Core.so.6"))) << loaded.join(u' ').toStdString();
    for (const char* library : {"libQt6Widgets.so.6", "libQt6Svg.so.6", "libQt6Multimedia.so.6",
                                "libQt6Positioning.so.6", "libQt6DBus.so.6", "libsecret-1.so.0"}) {
      EXPECT_FALSE(loaded.contains(QLatin1String(library))) << library << " in " << program.toStdString();
    }
  }
}

// A status bar lists the week from a fresh process every minute: the
// program it starts loads the calendar store's libraries and nothing else
// (each further one costs every start its loading and relocation).
TEST(DevToolLibraries, CalendarCommandsLoadOnlyTheCalendarStoresLibraries) {
  const QStringList allowed{QStringLiteral("libQt6Core.so.6"),     QStringLiteral("libical.so.3"),
                            QStringLiteral("libstdc++.so.6"),      QStringLiteral("libm.so.6"),
                            QStringLiteral("libgcc_s.so.1"),       QStringLiteral("libc.so.6"),
                            QStringLiteral("ld-linux-x86-64.so.2")};
  const QStringList loaded = loadedLibrariesOf(KELVARA_DEV_PATH);
  ASSERT_FALSE(loaded.isEmpty());
  for (const QString& library : loaded) EXPECT_TRUE(allowed.contains(library)) << library.toStdString();
}

// The app's start: the sound libraries (Qt Multimedia, the sound server's
// client and its codecs, thirteen in all) are loaded with the sound module
// at the first clip, not before main; libsecret with the keychain's module
// at the first secret; OpenSSL at the first update checked.
TEST(AppLibraries, LeaveSoundSecretsAndSignaturesToTheirFirstUse) {
  const QStringList loaded = loadedLibrariesOf(KELVARA_APP_PATH);
  ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets.so.6"))) << loaded.join(u' ').toStdString();
  for (const char* library : {"libQt6Multimedia", "libsecret", "libgio", "libcrypto"})
    EXPECT_TRUE(loaded.filter(QLatin1String(library)).isEmpty()) << library << " in " << loaded.join(u' ').toStdString();
}

}  // namespace

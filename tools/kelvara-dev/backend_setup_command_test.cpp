// kelvara-dev backend-setup takes the sign-up value from standard input or a
// file, never from the command line. Run without a session bus, so that the
// secret store is out of reach: a value that was read gets as far as it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A well-shaped value: 64 hexadecimal characters, in upper case. The leak checks lower both sides,
// so a copy printed in lower case is caught too.
constexpr const char* kSignup = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";

struct Outcome {
  int status;
  QByteArray out;
  QByteArray err;
};

// Runs the command once with its configuration and data folders under home, away from the user's
// own. The caller keeps home across runs, so it can check afterwards what they left there.
Outcome setup(const QTemporaryDir& home, const QStringList& options, const QByteArray& input) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  // Nothing creates this socket, so a connection to the session bus fails and the secret store
  // cannot be reached.
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
             QStringLiteral("unix:path=") + home.filePath("no-bus"));
  process.setProcessEnvironment(env);
  process.start(KELVARA_DEV_PATH,
                QStringList{QStringLiteral("backend-setup"), QStringLiteral("--url"),
                            QStringLiteral("http://127.0.0.1:8787")} +
                    options);
  process.write(input);
  // Closing the channel gives the command an end of input. Without it, a read to the end would
  // wait until the timeout, above all in the case with no input.
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(BackendSetupCommand, TheSignupValueComesFromStandardInputOrAFileNeverTheCommandLine) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString file = home.filePath(QStringLiteral("signup"));
  const QString shortFile = home.filePath(QStringLiteral("short"));
  for (const auto& [path, text] :
       {std::pair{file, QByteArray(kSignup) + "\n"}, std::pair{shortFile, QByteArray("ab12\n")}}) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  // The three messages show how far a run got: stopped at the option, stopped at the shape of the
  // value, or past both and up to the store.
  const QByteArray refused = "--signup is not taken";
  const QByteArray misshapen = "64 hexadecimal characters expected";
  const QByteArray reachedTheStore = "the secret store did not keep the sign-up value";
  const struct {
    const char* what;
    QStringList options;
    QByteArray input;
    QByteArray error;
  } cases[] = {
      {"on the command line", {QStringLiteral("--signup"), QString::fromLatin1(kSignup)}, {}, refused},
      {"on the command line, beside a file",
       {QStringLiteral("--signup=") + kSignup, "--signup-file", file},
       {},
       refused},
      {"on standard input", {}, QByteArray(kSignup) + "\r\n", reachedTheStore},
      {"in a file", {QStringLiteral("--signup-file"), file}, "ignored", reachedTheStore},
      {"too short on standard input", {}, "ab12", misshapen},
      {"too short in a file", {QStringLiteral("--signup-file"), shortFile}, {}, misshapen},
      {"nothing on standard input", {}, {}, misshapen},
      {"a file that is not there",
       {QStringLiteral("--signup-file"), home.filePath("absent")},
       {},
       "cannot read"},
  };
  // Even a good value ends with status 1, since the store is out of reach, so the message is what
  // tells the cases apart. The good values end in "\r\n" or "\n" and still reach the store: the
  // line ending does not count among the 64 characters.
  for (const auto& c : cases) {
    const Outcome got = setup(home, c.options, c.input);
    EXPECT_EQ(got.status, 1) << c.what;
    EXPECT_TRUE(got.err.contains(c.error)) << c.what << ": " << got.err.constData();
    // A refusal must not repeat the value either, not even when it was given on the command line.
    EXPECT_FALSE(got.err.toLower().contains(QByteArray(kSignup).toLower())) << c.what;
    EXPECT_FALSE(got.out.toLower().contains(QByteArray(kSignup).toLower())) << c.what;
  }
  // Nothing reached the preferences.
  EXPECT_FALSE(QDir(home.filePath(QStringLiteral("config"))).exists());
}

}  // namespace

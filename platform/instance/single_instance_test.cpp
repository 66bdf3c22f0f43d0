#include "platform/instance/single_instance.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <optional>
#include <thread>

namespace {

struct SingleInstanceTest : ::testing::Test {
  QTemporaryDir dir;
  QString name() const { return dir.filePath(QStringLiteral("instance")); }
};

TEST_F(SingleInstanceTest, ASecondLaunchForwardsItsUrls) {
  SingleInstance primary(name());
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  QSignalSpy received(&primary, &SingleInstance::messageReceived);

  const QUrl callback(QStringLiteral("kelvara://todoist/backend/callback?connected=1"));
  SingleInstance::Role secondRole = SingleInstance::Role::failed;
  // The second launch blocks while it talks, as a separate process would.
  std::thread second([&] {
    SingleInstance launch(name());
    secondRole = launch.start({callback, QUrl(QStringLiteral("https://example.com"))});
  });
  ASSERT_TRUE(received.wait(5000));
  second.join();
  EXPECT_EQ(secondRole, SingleInstance::Role::forwarded);
  EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{callback});
}

TEST_F(SingleInstanceTest, ALaunchWithoutUrlsAsksToBeShown) {
  SingleInstance primary(name());
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  QSignalSpy received(&primary, &SingleInstance::messageReceived);
  std::thread second([&] { SingleInstance(name()).start({}); });
  ASSERT_TRUE(received.wait(5000));
  second.join();
  EXPECT_TRUE(received.first().first().value<QList<QUrl>>().isEmpty());
}

TEST_F(SingleInstanceTest, ASocketLeftBehindIsTakenOver) {
  // What a crashed instance leaves: the socket's file with nobody listening.
  QFile leftover(name());
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  SingleInstance primary(name());
  EXPECT_EQ(primary.start({}, 200), SingleInstance::Role::primary);
}

TEST_F(SingleInstanceTest, ALaunchAfterCloseBecomesTheRunningInstance) {
  SingleInstance primary(name());
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  primary.close();
  EXPECT_FALSE(QFile::exists(name()));
  SingleInstance next(name());
  EXPECT_EQ(next.start({}, 200), SingleInstance::Role::primary);
}

// Sets an environment variable (or removes it) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<QByteArray>& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
    value ? qputenv(name, *value) : qunsetenv(name);
  }
  ~ScopedEnv() { saved_ ? qputenv(name_, *saved_) : qunsetenv(name_); }

 private:
  const char* name_;
  std::optional<QByteArray> saved_;
};

int modeOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Without a private runtime folder the socket once lay in the shared temporary
// folder, where another user could bind its name first.
TEST(SingleInstanceName, LiesInAFolderOnlyTheUserCanEnter) {
  QTemporaryDir tmp;
  const QString own = tmp.filePath(QStringLiteral("kelvara-%1").arg(geteuid()));
  const QString runtime = tmp.filePath("runtime");
  QDir().mkpath(runtime);
  const ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
  const auto nameWith = [](const std::optional<QByteArray>& runtimeDir) {
    const ScopedEnv xdg("XDG_RUNTIME_DIR", runtimeDir);
    return SingleInstance::defaultServerName();
  };

  EXPECT_EQ(nameWith(std::nullopt), own + "/kelvara-instance");
  EXPECT_EQ(modeOf(own), 0700);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(nameWith(QFile::encodeName(runtime)), runtime + "/kelvara-instance");
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                     QFile::WriteOther | QFile::ExeOther);
  EXPECT_EQ(nameWith(QFile::encodeName(runtime)), own + "/kelvara-instance") << "a shared runtime folder";
  EXPECT_EQ(nameWith("relative/runtime"), own + "/kelvara-instance");

  // Another user made the folder first, open to all, or as a link to a
  // folder of theirs: no single instance rather than a shared socket.
  ASSERT_TRUE(QDir(own).removeRecursively());
  ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
  QString problem;
  {
    const ScopedEnv xdg("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(SingleInstance::defaultServerName(&problem), QString());
  }
  EXPECT_TRUE(problem.contains(own)) << problem.toStdString();
  EXPECT_EQ(modeOf(own), 0777) << "a folder found is never changed";
  EXPECT_EQ(SingleInstance(QString()).start({}), SingleInstance::Role::failed);

  ASSERT_TRUE(QDir(own).removeRecursively());
  ASSERT_TRUE(QFile::link(runtime, own));
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(nameWith(std::nullopt), QString()) << "a link";

  if (geteuid() == 0) {
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    EXPECT_EQ(nameWith(std::nullopt), QString()) << "owned by another user";
  }
}

// Listens on `path` as another user, in a child process, and reports how
// many bytes the first connection sent (-1: no connection within 5 s).
class OtherUsersListener {
 public:
  explicit OtherUsersListener(const QString& path) {
    int ready[2];
    if (::pipe(result_) != 0 || ::pipe(ready) != 0) return;
    const QByteArray native = QFile::encodeName(path);
    child_ = ::fork();
    if (child_ == 0) {
      // Only system calls from here on: the parent has threads.
      ::close(ready[0]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
      if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          ::listen(server, 4) != 0)
        ::_exit(3);
      const char up = 'r';
      if (::write(ready[1], &up, 1) != 1) ::_exit(4);
      int received = -1;
      pollfd wait{server, POLLIN, 0};
      if (::poll(&wait, 1, 5000) == 1) {
        const int connection = ::accept(server, nullptr, nullptr);
        received = 0;
        char buffer[4096];
        pollfd in{connection, POLLIN, 0};
        while (::poll(&in, 1, 5000) == 1) {
          const ssize_t got = ::read(connection, buffer, sizeof buffer);
          if (got <= 0) break;
          received += int(got);
        }
      }
      if (::write(result_[1], &received, sizeof received) != sizeof received) ::_exit(5);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(result_[1]);
    char up = 0;
    listening_ = child_ > 0 && ::read(ready[0], &up, 1) == 1;
    ::close(ready[0]);
  }
  ~OtherUsersListener() {
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
    ::close(result_[0]);
  }

  bool listening() const { return listening_; }
  int bytesReceived() {
    int received = -2;
    if (::read(result_[0], &received, sizeof received) != sizeof received) return -2;
    return received;
  }

 private:
  pid_t child_ = -1;
  int result_[2] = {-1, -1};
  bool listening_ = false;
};

// Whoever listens on the name first got the URLs, which can carry an
// authorisation code: a launch now sends them only to its own user's instance.
TEST_F(SingleInstanceTest, UrlsGoOnlyToAnInstanceOfTheSameUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
  OtherUsersListener other(name());
  ASSERT_TRUE(other.listening());

  SingleInstance launch(name());
  const SingleInstance::Role role =
      launch.start({QUrl(QStringLiteral("kelvara://todoist/backend/callback?code=secret"))}, 2000);
  EXPECT_NE(role, SingleInstance::Role::forwarded);
  const int received = other.bytesReceived();
  EXPECT_LE(received, 0) << "the other user's listener received the URLs";
}

}  // namespace

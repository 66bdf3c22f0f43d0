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
#include <QTest>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/clock/manual_scheduler.h"

namespace {

struct SingleInstanceTest : ::testing::Test {
  QTemporaryDir dir;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  QString name() const { return dir.filePath(QStringLiteral("instance")); }
};

TEST_F(SingleInstanceTest, ASecondLaunchForwardsItsUrls) {
  SingleInstance primary(name(), scheduler);
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  QSignalSpy received(&primary, &SingleInstance::messageReceived);

  const QUrl callback(QStringLiteral("kelvara://todoist/backend/callback?connected=1"));
  SingleInstance::Role secondRole = SingleInstance::Role::failed;
  // The second launch blocks while it talks, as a separate process would.
  std::thread second([&] {
    SingleInstance launch(name(), scheduler);
    secondRole = launch.start({callback, QUrl(QStringLiteral("https://example.com"))});
  });
  ASSERT_TRUE(received.wait(5000));
  second.join();
  EXPECT_EQ(secondRole, SingleInstance::Role::forwarded);
  EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{callback});
}

TEST_F(SingleInstanceTest, ALaunchWithoutUrlsAsksToBeShown) {
  SingleInstance primary(name(), scheduler);
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  QSignalSpy received(&primary, &SingleInstance::messageReceived);
  std::thread second([&] { SingleInstance(name(), scheduler).start({}); });
  ASSERT_TRUE(received.wait(5000));
  second.join();
  EXPECT_TRUE(received.first().first().value<QList<QUrl>>().isEmpty());
}

// A connection to `path` that does not wait: its descriptor, or -1 when the
// listener's queue is full or nobody listens.
int connectWithoutWaiting(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// A socket file at `path` with a listener that never takes a connection.
int bindAndListen(const QString& path, int backlog) {
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int openFiles() {
  return int(QDir(QStringLiteral("/proc/self/fd"))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                 .size());
}

// The other end closed the connection.
bool hungUp(int fd) {
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, 0) != 1) return false;
  char byte;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

ino_t inodeOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SingleInstanceTest, ASocketLeftBehindIsTakenOver) {
  // What a crashed instance leaves: the socket's file with nobody listening
  // (or, as older versions could leave, any file at its name).
  for (const bool socketFile : {false, true}) {
    QFile::remove(name());
    if (socketFile) {
      const int gone = bindAndListen(name(), 1);
      ASSERT_GE(gone, 0);
      ::close(gone);
    } else {
      QFile leftover(name());
      ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    SingleInstance primary(name(), scheduler);
    EXPECT_EQ(primary.start({}, 200), SingleInstance::Role::primary) << socketFile;
  }
}

// A flooded instance once answered no connect in time, and the next launch
// removed its socket and ran a second instance over the same files.
TEST_F(SingleInstanceTest, ALaunchTakesNoSocketOverWhileSomeoneListensThere) {
  const int listener = bindAndListen(name(), 0);
  ASSERT_GE(listener, 0);
  std::vector<int> queued;
  for (int fd; (fd = connectWithoutWaiting(name())) >= 0 && queued.size() < 64;) queued.push_back(fd);
  const ino_t socketFile = inodeOf(name());

  SingleInstance launch(name(), scheduler);
  EXPECT_EQ(launch.start({}, 200), SingleInstance::Role::unanswered);
  EXPECT_EQ(inodeOf(name()), socketFile) << "the live listener's socket was replaced";
  for (const int fd : queued) ::close(fd);
  ::close(listener);
}

// 1,056 connections that never ended once used up the app's 1,024 files.
TEST_F(SingleInstanceTest, IdleConnectionsAreFewAtOnceAndEndAtTheirDeadline) {
  SingleInstance primary(name(), scheduler);
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  const int before = openFiles();
  std::vector<int> flood;
  for (int i = 0; i < 200; ++i) {
    const int fd = connectWithoutWaiting(name());
    if (fd >= 0) flood.push_back(fd);
  }
  ASSERT_GT(int(flood.size()), SingleInstance::kMaxOpenConnections + SingleInstance::kMaxWaitingConnections);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return primary.openConnections() >= SingleInstance::kMaxOpenConnections; }));
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(primary.openConnections(), SingleInstance::kMaxOpenConnections);
  // The instance's share of the files: Qt accepts one more while the waiting
  // ones are at their limit, and the event loop may open one or two of its own.
  const int held = openFiles() - before - int(flood.size());
  EXPECT_LE(held, SingleInstance::kMaxOpenConnections + SingleInstance::kMaxWaitingConnections + 3);
  const auto hungUpCount = [&] { return int(std::count_if(flood.begin(), flood.end(), hungUp)); };
  EXPECT_EQ(hungUpCount(), 0);

  scheduler.advance(SingleInstance::kConnectionDeadline);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hungUpCount() >= SingleInstance::kMaxOpenConnections; }));
  // The ones that waited take the free places.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return primary.openConnections() == SingleInstance::kMaxOpenConnections; }));
  for (const int fd : flood) ::close(fd);
  ASSERT_TRUE(QTest::qWaitFor([&] { return primary.openConnections() == 0; }));

  // A launch gets through once the flood is over.
  QSignalSpy received(&primary, &SingleInstance::messageReceived);
  std::thread second([&] { SingleInstance(name(), scheduler).start({}); });
  EXPECT_TRUE(received.wait(5000));
  second.join();
}

TEST_F(SingleInstanceTest, ALaunchAfterCloseBecomesTheRunningInstance) {
  SingleInstance primary(name(), scheduler);
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  primary.close();
  EXPECT_FALSE(QFile::exists(name()));
  SingleInstance next(name(), scheduler);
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
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  EXPECT_EQ(SingleInstance(QString(), scheduler).start({}), SingleInstance::Role::failed);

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

  SingleInstance launch(name(), scheduler);
  const SingleInstance::Role role =
      launch.start({QUrl(QStringLiteral("kelvara://todoist/backend/callback?code=secret"))}, 2000);
  EXPECT_NE(role, SingleInstance::Role::forwarded);
  const int received = other.bytesReceived();
  EXPECT_LE(received, 0) << "the other user's listener received the URLs";
}

}  // namespace

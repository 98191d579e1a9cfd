// One running copy per executable path.
#include "platform/InstanceGuard.h"

#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// Both guards share one lock folder from QTemporaryDir. The second guard for the same executable
// path is refused and is not the running instance, and the first guard emits gosterIstendi once as
// the request to come forward.
TEST(InstanceGuard, SecondStartOfTheSameExecutableIsRefusedAndAsksTheFirstForward)
{
    QTemporaryDir dir;
    liste::InstanceGuard first(QStringLiteral("/opt/liste/Liste"), dir.path());
    ASSERT_TRUE(first.tryStart());
    QSignalSpy forward(&first, &liste::InstanceGuard::gosterIstendi);

    liste::InstanceGuard second(QStringLiteral("/opt/liste/Liste"), dir.path());
    EXPECT_FALSE(second.tryStart());
    EXPECT_FALSE(second.isRunningInstance());
    // The request arrives through the event loop, so the spy waits up to 3 s for it.
    EXPECT_TRUE(forward.wait(3000));
    EXPECT_EQ(forward.count(), 1);
}

TEST(InstanceGuard, CopiesInDifferentFoldersBothRun)
{
    QTemporaryDir dir;
    liste::InstanceGuard a(QStringLiteral("/opt/liste/Liste"), dir.path());
    liste::InstanceGuard b(QStringLiteral("/opt/liste2/Liste"), dir.path());
    EXPECT_TRUE(a.tryStart());
    EXPECT_TRUE(b.tryStart());
    // Keys come from the executable path: keyFor drops "." segments, so "/opt/liste/./Liste" gives
    // a's key, but moving a separator changes it.
    EXPECT_NE(a.key(), b.key());
    // Folders that differ only in where a separator sits are still different programs.
    EXPECT_NE(liste::InstanceGuard::keyFor(QStringLiteral("/a/bc/Liste")),
              liste::InstanceGuard::keyFor(QStringLiteral("/ab/c/Liste")));
    EXPECT_EQ(liste::InstanceGuard::keyFor(QStringLiteral("/opt/liste/./Liste")), a.key());
}

TEST(InstanceGuard, EndedOrCrashedRunLetsTheNextStart)
{
    QTemporaryDir dir;
    {
        liste::InstanceGuard ended(QStringLiteral("/opt/liste/Liste"), dir.path());
        // The guard is destroyed at the end of this scope, and that releases the lock for the next
        // start.
        ASSERT_TRUE(ended.tryStart());
    }
    liste::InstanceGuard next(QStringLiteral("/opt/liste/Liste"), dir.path());
    EXPECT_TRUE(next.tryStart());

    // A lock left by a process that no longer exists is taken over.
    liste::InstanceGuard probe(QStringLiteral("/opt/other/Liste"), dir.path());
    // The lock file holds a process id, the program name and the host name on separate lines. A
    // lock naming this host and a process that no longer exists is taken over.
    QFile stale(probe.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999\nListe\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_TRUE(probe.tryStart());
}

TEST(InstanceGuard, LockThatCannotBeCreatedStopsTheStart)
{
    // When the lock cannot be created under the given folder, tryStart throws std::runtime_error
    // instead of returning false.
    liste::InstanceGuard g(QStringLiteral("/opt/liste/Liste"), QStringLiteral("/proc/no-such-place"));
    EXPECT_THROW(g.tryStart(), std::runtime_error);
}

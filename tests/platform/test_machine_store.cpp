// The machine-wide settings store that stands in for the local-machine registry.
#include "common/QtPrinters.h"
#include "common/TestFiles.h"
#include "platform/MachineStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\MSSQLServer\\Client\\ConnectTo");

TEST(FileMachineStore, WritesPersistAndNamesAreCaseInsensitive)
{
    QTemporaryDir dir;
    // The file lies in folders that do not exist yet; writing creates them.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("etc/liste/machine.json")); // folders created
    {
        liste::FileMachineStore store(path);
        ASSERT_TRUE(store.writeString(kKey, QStringLiteral("db.tavo.com.tr,2500"), QStringLiteral("DBMSSOCN,x")));
        // The key with different case and extra leading and trailing backslashes, and the value
        // name in different case, address the same entry, so this write replaces the first value
        // instead of adding a second.
        ASSERT_TRUE(store.writeString(QStringLiteral("\\software\\microsoft\\MSSQLSERVER\\client\\connectto\\"),
                                      QStringLiteral("DB.TAVO.COM.TR,2500"), QStringLiteral("DBMSSOCN,db.tavo.com.tr,2500")));
        // An empty value name writes the key's default value.
        ASSERT_TRUE(store.writeString(QStringLiteral("SOFTWARE\\Tavo"), QString(), QStringLiteral("default value")));
    }
    // A fresh store over the same path reads what the first one wrote, so the values reached the
    // file.
    liste::FileMachineStore again(path);
    EXPECT_EQ(again.readString(kKey, QStringLiteral("db.tavo.com.tr,2500")).value_or(QString()),
              QStringLiteral("DBMSSOCN,db.tavo.com.tr,2500"));
    EXPECT_EQ(again.readString(QStringLiteral("software\\tavo"), QString()).value_or(QString()),
              QStringLiteral("default value"));
    // An unknown value name or an unknown key gives no value rather than an empty string.
    EXPECT_FALSE(again.readString(kKey, QStringLiteral("other")).has_value());
    EXPECT_FALSE(again.readString(QStringLiteral("SOFTWARE\\None"), QStringLiteral("x")).has_value());
    // One value, not two spellings of it.
    EXPECT_EQ(readFileBytes(path).count("DBMSSOCN"), 1);
}

TEST(FileMachineStore, FailuresAreFalseAndLeaveTheFileAlone)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("plain-file"));
    writeFileBytes(file, "x");
    // Each failing write returns false: a path beneath a regular file, an empty path, or a key
    // made only of separators.
    EXPECT_FALSE(liste::FileMachineStore(file + QStringLiteral("/below/store.json")).writeString(kKey, QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(liste::FileMachineStore(QString()).writeString(kKey, QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(liste::FileMachineStore(QDir(dir.path()).filePath(QStringLiteral("s.json")))
                     .writeString(QStringLiteral("\\\\"), QStringLiteral("a"), QStringLiteral("b")));

    // A damaged store is not replaced by one holding only the new value.
    const QString damaged = QDir(dir.path()).filePath(QStringLiteral("damaged.json"));
    // The store is truncated JSON; the write fails, the bytes stay exactly as they were, and
    // reading from it gives no value.
    writeFileBytes(damaged, "{\"SOFTWARE\\\\Keep\": {\"a\": \"b\"");
    EXPECT_FALSE(liste::FileMachineStore(damaged).writeString(kKey, QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_EQ(readFileBytes(damaged), QByteArray("{\"SOFTWARE\\\\Keep\": {\"a\": \"b\""));
    EXPECT_FALSE(liste::FileMachineStore(damaged).readString(QStringLiteral("SOFTWARE\\Keep"), QStringLiteral("a")).has_value());
}

} // namespace

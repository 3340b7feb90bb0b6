// The list of saved files in a download directory: a record cut short by an
// abrupt end costs that record alone, processes saving into one directory
// take turns at the list and never replace each other's files, and what
// ended processes left there is cleared.

#include "main/DownloadFolder.h"
#include "main/SavedFiles.h"
#include "platform/files/Files.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <optional>

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh download directory: its program path, ending in "\".
QString FreshDirectory()
{
    static int count = 0;
    const QString name = QStringLiteral("dl%1").arg(++count);
    QDir().mkpath(name);
    savedfiles::Forget();
    return downloadfolder::Absolute(name, platform::CurDir());
}

// A body received apart for the file name of directory.
platform::Apart Received(const QString& directory, const QString& name, const QByteArray& body)
{
    QDir().mkpath(QStringLiteral("apart"));
    WriteBytes(QStringLiteral("apart/") + name, body);
    const QString linux = QDir::current().absoluteFilePath(QStringLiteral("apart/") + name);
    return platform::Apart{linux, platform::ToLinuxPath(directory + name)};
}

// A process id that no process has.
qint64 EndedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

} // namespace

class TestSavedFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCutRecordCostsItselfAlone_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("noted");      // a URL noted for "n.html" after it; "": none
        QTest::addColumn<QStringList>("owners"); // "path key" pairs; key "-": none
        QTest::newRow("whole records")
            << QByteArray("http://h/a\r\na.html\r\nhttp://h/b\r\nb.html\r\n") << QString()
            << QStringList{"a.html h/a", "b.html h/b"};
        QTest::newRow("a record cut after its URL line")
            << QByteArray("http://h/a\r\nhttp://h/b\r\nb.html\r\nhttp://h/c\r\nc.html\r\n")
            << QString() << QStringList{"a.html -", "b.html h/b", "c.html h/c"};
        QTest::newRow("a record cut in its URL line, then one noted")
            << QByteArray("http://h/a\r\na.html\r\nhttp://h/") << QStringLiteral("http://h/n")
            << QStringList{"a.html h/a", "n.html h/n"};
        QTest::newRow("a record cut in its path line, then one noted")
            << QByteArray("http://h/a\r\na.html\r\nhttp://h/b\r\nb.ht")
            << QStringLiteral("http://h/n") << QStringList{"a.html h/a", "n.html h/n"};
        QTest::newRow("a list of URLs without a scheme")
            << QByteArray("h/a\r\na.html\r\nh/b\r\nb.html\r\n") << QStringLiteral("h/n")
            << QStringList{"a.html h/a", "b.html h/b", "n.html h/n"};
    }

    void aCutRecordCostsItselfAlone()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, noted);
        QFETCH(QStringList, owners);
        const QString directory = FreshDirectory();
        WriteBytes(platform::ToLinuxPath(directory + savedfiles::ListName), list);
        if (!noted.isEmpty())
            QCOMPARE(savedfiles::Note(directory, noted, directory + QStringLiteral("n.html")), 0);
        // Read as it stands, and read whole again by the next run.
        for (int run = 0; run < 2; ++run) {
            for (const QString& pair : owners) {
                const QString key = pair.section(QLatin1Char(' '), 1);
                QCOMPARE(savedfiles::OwnerOf(directory, directory + pair.section(' ', 0, 0)),
                         key == QLatin1String("-") ? QString() : key);
            }
            savedfiles::Forget();
        }
    }

    void processesTakeTurns_data()
    {
        QTest::addColumn<QString>("recordedFor"); // whose the list says a.html is
        QTest::addColumn<bool>("placed");
        QTest::newRow("a file of the same URL") << "http://h/a" << true;
        QTest::newRow("a file of the same URL over https") << "https://H/a" << true;
        QTest::newRow("a file another URL's record claims") << "http://h/a.html" << false;
    }

    // Another process saved a.html meanwhile: a fetch of http://h/a puts its
    // file there only when the list names that URL. A list written anew
    // waits until no other process holds the lock.
    void processesTakeTurns()
    {
        QFETCH(QString, recordedFor);
        QFETCH(bool, placed);
        const QString directory = FreshDirectory();
        const QString list = platform::ToLinuxPath(directory + savedfiles::ListName);
        QByteArray records;
        for (int n = 0; n < 100; ++n)
            records += "http://h/old\r\nold.html\r\n";
        WriteBytes(list, records);
        WriteBytes(platform::ToLinuxPath(directory + QStringLiteral("a.html")), "another's");
        {
            const platform::FolderLock other(directory, platform::FolderLock::Wait::Yes);
            QVERIFY(other.held());
            QCOMPARE(savedfiles::OwnerOf(directory, directory + QStringLiteral("old.html")),
                     QStringLiteral("h/old"));
            QCOMPARE(ReadBytes(list), records);
            QFile append(list);
            QVERIFY(append.open(QIODevice::Append));
            append.write(recordedFor.toUtf8() + "\r\na.html\r\n");
        }
        int error = -1;
        QString failed;
        const savedfiles::Placing placing = savedfiles::Place(
            directory, QStringLiteral("http://h/a"), directory + QStringLiteral("a.html"),
            Received(directory, QStringLiteral("a.html"), "its own"), error, failed);
        QCOMPARE(placing, placed ? savedfiles::Placing::Placed : savedfiles::Placing::Claimed);
        QCOMPARE(ReadBytes(platform::ToLinuxPath(directory + QStringLiteral("a.html"))),
                 QByteArray(placed ? "its own" : "another's"));
        savedfiles::Forget();
        QCOMPARE(savedfiles::OwnerOf(directory, directory + QStringLiteral("a.html")),
                 savedfiles::UrlKey(placed ? QStringLiteral("http://h/a") : recordedFor));
        // Written anew once nobody held the lock: one record a path.
        QVERIFY(ReadBytes(list).count("old.html") == 1);
    }

    void leftOversCleared_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("locked"); // another process writes the list anew
        QTest::addColumn<bool>("cleared");
        const QString part = QStringLiteral(".kelpa-part-%1");
        QTest::newRow("an ended process's part folder")
            << part.arg(EndedProcess()) << false << true;
        QTest::newRow("this process's part folder")
            << part.arg(QCoreApplication::applicationPid()) << false << false;
        QTest::newRow("a running process's part folder") << part.arg(1) << false << false;
        QTest::newRow("a folder named so by a site") << ".kelpa-part-x" << false << false;
        QTest::newRow("a copy of the list written anew") << "..kelpa-files.a1B2c3" << false << true;
        QTest::newRow("a copy of the list being written")
            << "..kelpa-files.a1B2c3" << true << false;
        QTest::newRow("a file named so by a site") << "..kelpa-files.a1B2c3x" << false << false;
    }

    void leftOversCleared()
    {
        QFETCH(QString, name);
        QFETCH(bool, locked);
        QFETCH(bool, cleared);
        const QString directory = FreshDirectory();
        const QString path = platform::ToLinuxPath(directory) + QLatin1Char('/') + name;
        if (name.startsWith(QLatin1String(".kelpa-part-"))) {
            QDir().mkpath(path);
            WriteBytes(path + QStringLiteral("/.kelpa-part"), "half");
        } else {
            WriteBytes(path, "records");
        }
        {
            std::optional<platform::FolderLock> other;
            if (locked)
                other.emplace(directory, platform::FolderLock::Wait::Yes);
            downloadfolder::ClearLeftOvers(directory);
        }
        QCOMPARE(!QFileInfo::exists(path), cleared);
    }
};

KELPA_TEST_MAIN(TestSavedFiles)
#include "test_saved_files.moc"

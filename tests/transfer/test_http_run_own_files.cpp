// A run whose download directory is the working folder, without
// subdirectories: a server that names its files after the program's own
// files (work lists, settings, log, lock file, example task, the record of
// the run's folder, the list a repeated list run reads, the index page and
// the e-mail list, made empty at the run's start) gets numbered names, and
// the program's files keep their content.

#include "main/SavedFiles.h"
#include "main/WorkLists.h"
#include "tests/support/TestMain.h"
#include "tests/transfer/HttpRunFixture.h"

#include <QDirIterator>

using namespace testsupport;
using namespace KELPA;

namespace {

const QStringList OwnNames{
    QStringLiteral("LINKS0.INP"), QStringLiteral("LINKS1.INP"),  QStringLiteral("COMPLETE.ENP"),
    QStringLiteral("KELPA.GOT"),  QStringLiteral("KELPA.NOT"),   QStringLiteral("KELPA.INI"),
    QStringLiteral("kelpa.log"),  QStringLiteral("KELPA.TMP"),   QStringLiteral("KELPA.BAK"),
    QStringLiteral("~.TMP"),      QStringLiteral("_Index.html"), QStringLiteral("MailTo.txt"),
    QStringLiteral("TEST.TSK"),   QStringLiteral("KELPA.DIR"),   QStringLiteral("repeat.txt")};

// The files of the working folder holding a server's words.
QStringList FilesFromTheServer()
{
    QStringList files;
    QDirIterator it(QDir::currentPath(), QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (ReadFile(file).contains("from the server"))
            files.append(it.fileName());
    }
    files.sort();
    return files;
}

void BrowsingRows()
{
    QTest::addColumn<int>("localBrowsing");
    QTest::newRow("pages as received") << 0;
    QTest::newRow("local browsing") << 1;
}

const QByteArray Settings = "Language=english\r\n";

// A run of that many levels into the working folder itself.
void PrepareOwnFolderRun(int levels, int localBrowsing)
{
    PrepareRun(QString(), levels);
    Directory.clear();
    LocalBrowsing = int16_t(localBrowsing);
    eMailAddresses = 1;
    Timeout = 10;
    WriteFile(QStringLiteral("KELPA.INI"), Settings);
}

} // namespace

class TestHttpRunOwnFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartOnce(); }

    void serverNeverWritesOverTheProgramsFiles_data() { BrowsingRows(); }

    void serverNeverWritesOverTheProgramsFiles()
    {
        QFETCH(int, localBrowsing);
        PrepareOwnFolderRun(2, localBrowsing);

        HttpTestServer server;
        QByteArray index = "<html>";
        SitePages pages;
        for (const QString& name : OwnNames) {
            const QByteArray path = "/" + name.toLatin1();
            index += "<a href=\"" + path + "\">" + path + "</a>\n";
            pages.append({path, "<html>" + path + " from the server</html>"});
        }
        pages.append({"/index.html", index + "</html>"});
        ServeSite(server, pages);
        FormHTTP::Instance().Text1->setText(
            QString::fromLatin1("http://" + server.url("/index.html")));
        QVERIFY(!StartRun());

        QCOMPARE(GotRecords(), int(OwnNames.size()) + 1);
        QCOMPARE(ReadFile(QStringLiteral("KELPA.INI")), Settings);
        const QStringList saved = FilesFromTheServer();
        QCOMPARE(saved.size(), OwnNames.size());
        for (const QString& file : saved)
            QVERIFY2(!OwnNames.contains(file, Qt::CaseInsensitive) && !worklists::IsOwnFile(file) &&
                         !worklists::IsDownloadListFile(QString(), file),
                     qPrintable(file));
        QVERIFY(Log().contains("LINKS0(1).INP"));

        // Each link of the saved start page leads to the file saved for it.
        if (localBrowsing == 1) {
            const QString page = QString::fromLatin1(ReadFile(QStringLiteral("index.html")));
            for (const QString& name : OwnNames) {
                const qsizetype shown =
                    page.indexOf(QLatin1Char('/') + name + QLatin1String("</a>"));
                QVERIFY(shown > 0);
                const qsizetype open = page.lastIndexOf(QLatin1String("href=\""), shown) + 6;
                const QString link = page.mid(open, page.indexOf(QLatin1Char('"'), open) - open);
                QVERIFY2(ReadFile(link).contains("/" + name.toLatin1() + " from the server"),
                         qPrintable(name + QStringLiteral(" -> ") + link));
            }
        }
    }

    void givenNamesAreWishes_data() { BrowsingRows(); }

    // The names an input list gives pass the checks of the names the run
    // makes: the program's own files, a file no fetch recorded (the task, the
    // list being read), a name an earlier record took, a name that would
    // leave its place. Each URL gets a file of its own.
    void givenNamesAreWishes()
    {
        QFETCH(int, localBrowsing);
        PrepareOwnFolderRun(1, localBrowsing);
        WriteFile(QStringLiteral("site.tsk"), "TaskURL=x\r\n");

        HttpTestServer server;
        const QStringList given{QStringLiteral("KELPA.INI"),    QStringLiteral("site.tsk"),
                                QStringLiteral("KELPA.INP"),    QStringLiteral("KELPA.LOG"),
                                QStringLiteral("_Index.html"),  QStringLiteral("MailTo.txt"),
                                QStringLiteral(".kelpa-files"), QStringLiteral("same.html"),
                                QStringLiteral("same.html"),    QStringLiteral("a\\same.html"),
                                QStringLiteral(".."),           QStringLiteral("..\\..\\up.html")};
        QByteArray list;
        for (qsizetype i = 0; i < given.size(); ++i) {
            const QByteArray path = "/p" + QByteArray::number(i);
            server.setAnswer(path, HttpAnswer::page("<html>" + path + " from the server</html>"));
            list += "http://" + server.url(path) + "\r\n" + given[i].toUtf8() + "\r\n";
        }
        WriteFile(QStringLiteral("KELPA.INP"), list);
        FormKelpa::Instance().CheckListe->setChecked(true);
        QVERIFY(!StartRun());

        QCOMPARE(GotRecords(), int(given.size()));
        QCOMPARE(FilesFromTheServer().size(), given.size());
        QCOMPARE(ReadFile(QStringLiteral("KELPA.INI")), Settings);
        QCOMPARE(ReadFile(QStringLiteral("site.tsk")), QByteArray("TaskURL=x\r\n"));
        QCOMPARE(ReadFile(QStringLiteral("KELPA.INP")), list);
        QVERIFY(!ReadFile(savedfiles::ListName).contains("from the server"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("../up.html")));
    }
};

KELPA_TEST_MAIN(TestHttpRunOwnFiles)
#include "test_http_run_own_files.moc"

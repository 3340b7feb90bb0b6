// Naming against the disk and the work lists: taken names are numbered,
// empty files give their names up, the download directory is made absolute
// and created, the transfer window and the preview windows are kept informed.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/Naming.h"
#include "main/RunNames.h"
#include "main/SavedFiles.h"
#include "platform/files/Files.h"
#include "preview/FileList.h"
#include "preview/FormPreview.h"
#include "tests/support/TestMain.h"
#include "texts/Sprache.h"
#include "transfer/FormHTTP.h"

#include <QLineEdit>
#include <QTest>

using namespace KELPA;

namespace {

// Writes through the platform file layer, so paths are program paths with backslashes, as the
// naming code sees them. A failed QCOMPARE returns from Put alone, and the calling test goes on
// already marked failed.
void Put(const QString& programPath, const QByteArray& bytes)
{
    const int number = platform::FreeFile();
    QCOMPARE(platform::Open(programPath, platform::OpenMode::Output, number), 0);
    platform::PutBytes(number, bytes);
    platform::Close(number);
}

// Appends one two-line record, URL then file name. This is the record form the work lists are read
// in when names are checked.
void PutRecord(const QString& list, const QString& url, const QString& name)
{
    const int number = platform::FreeFile();
    QCOMPARE(platform::Open(list, platform::OpenMode::Append, number), 0);
    platform::PrintLine(number, url);
    platform::PrintLine(number, name);
    platform::Close(number);
}

// Naming reads the global Link and leaves its result in the globals FileName and LocalFileName,
// which the tests compare afterwards.
void Name(const QString& link, naming::Mode mode = naming::Mode::Fetch)
{
    Link = link;
    FormKelpa::Instance().NamenGeben(mode);
}

} // namespace

class TestNamingDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // English texts are loaded because captions such as the preview's "Preview (1 Files, ...)"
        // are compared word for word.
        TexteLaden(QStringLiteral("english"));
        FormKelpa::Instance();
    }

    void init()
    {
        // The counter gives each test its own folder (dl1, dl2, ...), so a file put by one test
        // never takes a name in another.
        static int folder = 0;
        Directory = QStringLiteral("dl%1").arg(++folder);
        // Makes the fresh folder absolute and creates it, so Directory + "page.html" below is a
        // full path.
        FormKelpa::Instance().CacheVerzeichnis();
        // Doublette reads these lists for taken names, so a record left by an earlier test would
        // shift the expected numbers.
        for (const char* list : {"LINKS0.INP", "LINKS1.INP", "KELPA.GOT", "COMPLETE.ENP"})
            platform::Kill(QString::fromLatin1(list));
        NextListFile = QStringLiteral("LINKS0.INP");
        LinkListFile = QStringLiteral("LINKS1.INP");
        SubDirectories = 0;
        LongFilenames = 1;
        ContinueSearch = 0;
        TransferStarted = 0;
        NameAltered = 0;
        StartDirectory.clear();
    }

    void cacheDirectory_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected"); // "*" stands for the current directory
        // HOME is turned into a backslash path so it can follow the Z: drive letter like any other
        // program path.
        const QString home =
            qEnvironmentVariable("HOME").replace(QLatin1Char('/'), QLatin1Char('\\'));
        QTest::newRow("default") << "cache"
                                 << "*\\cache\\";
        QTest::newRow("empty") << ""
                               << "*\\";
        QTest::newRow("backslash") << "\\"
                                   << "*\\";
        QTest::newRow("relative with backslash") << "\\rel\\x"
                                                 << "*\\rel\\x\\";
        QTest::newRow("relative path") << "a\\b\\"
                                       << "*\\a\\b\\";
        QTest::newRow("drive C, trailing backslash") << "C:\\naming\\a\\b\\"
                                                     << "C:\\naming\\a\\b\\";
        QTest::newRow("drive C, no trailing backslash") << "C:\\naming2\\a\\b"
                                                        << "C:\\naming2\\a\\b\\";
        QTest::newRow("drive Z") << "Z:" + home + "\\zform\\x\\"
                                 << "Z:" + home + "\\zform\\x\\";
    }

    void cacheDirectory()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        // The current directory is known only at run time, so the "*" rows get it here; for
        // example, "a\\b\\" expects CurDir() + "\\a\\b\\".
        expected.replace(QLatin1Char('*'), platform::CurDir());
        Directory = setting;
        FormKelpa::Instance().CacheVerzeichnis();
        QCOMPARE(Directory, expected);
        // The setting is created on disk as well as made absolute.
        QVERIFY(platform::DirExists(Directory));
    }

    // The list is pointed at the new directory and made visible; the window
    // itself is not shown by it.
    void previewShowsDirectory()
    {
        FormPreview& preview = FormPreview::Instance();
        preview.Load();
        QCOMPARE(PreviewOpen, int16_t(1));
        // The list is hidden first, so the check below proves that CacheVerzeichnis made it
        // visible again.
        preview.ShowFileList(false);
        Directory = QStringLiteral("shown");
        platform::MkDir(Directory);
        Put(QStringLiteral("shown\\one.txt"), "x");
        FormKelpa::Instance().CacheVerzeichnis();
        QCOMPARE(preview.Caption(),
                 QStringLiteral("Preview (1 Files, ") + Directory + QLatin1Char(')'));
        QVERIFY(!preview.DateiListe->isHidden());
        QVERIFY(!preview.Visible());
        preview.Unload();
    }

    void takenNamesAreNumbered()
    {
        // The file needs content, because an empty file does not block its name (see
        // emptyFilesBlockNothing).
        Put(Directory + "page.html", "x");
        Name(QStringLiteral("http://host/page.html"));
        QCOMPARE(FileName, QStringLiteral("page(1).html"));
        QCOMPARE(LocalFileName, Directory + "page(1).html");
        // The run gave page(1).html to that URL; another URL of the same name
        // gets the next number, and the first its name again.
        Put(Directory + "page(1).html", "x");
        Name(QStringLiteral("http://other/page.html"));
        QCOMPARE(FileName, QStringLiteral("page(2).html"));
        Name(QStringLiteral("http://host/page.html"));
        QCOMPARE(FileName, QStringLiteral("page(1).html"));
    }

    void numberedNameTakenAgain()
    {
        Put(Directory + "page(1).html", "x");
        FileName = QStringLiteral("page(1).html");
        int16_t mode = 0;
        // An already numbered name gets its number raised: page(1) becomes page(2), not
        // page(1)(1).
        FormKelpa::Instance().Doublette(mode);
        QCOMPARE(FileName, QStringLiteral("page(2).html"));
        QCOMPARE(mode, int16_t(0));
    }

    void emptyFilesBlockNothing()
    {
        // A zero-byte file at the name leaves the name free.
        Put(Directory + "page.html", QByteArray());
        Name(QStringLiteral("http://host/page.html"));
        QCOMPARE(FileName, QStringLiteral("page.html"));
        Put(Directory + "page.html", "x");
        Put(Directory + "page(1).html", QByteArray());
        int16_t mode = 0;
        FormKelpa::Instance().Doublette(mode);
        QCOMPARE(FileName, QStringLiteral("page(1).html"));
        // The empty page(1).html is gone once its name has been given out.
        QVERIFY(!platform::FileExists(LocalFileName));
    }

    void takenNameKeptWhenNotFetching()
    {
        Put(Directory + "page.html", "x");
        // In Inline mode the existing file keeps its name instead of being numbered.
        Name(QStringLiteral("http://host/page.html"), naming::Mode::Inline);
        QCOMPARE(FileName, QStringLiteral("page.html"));
        // While a search is being completed, the file already saved for this URL is named again
        // without a number.
        ContinueSearch = 1;
        Name(QStringLiteral("http://host/page.html"));
        QCOMPARE(FileName, QStringLiteral("page.html"));
        // Another URL's file is not taken, not even by a completion.
        runnames::Forget();
        savedfiles::Note(Directory, QStringLiteral("http://host/other"), Directory + "page.html");
        Name(QStringLiteral("http://host/page.html"));
        QCOMPARE(FileName, QStringLiteral("page(1).html"));
    }

    // The index page and the e-mail list in the download directory are the
    // run's own, even while empty (the e-mail list is made at a run's start)
    // or while a search is completed; elsewhere their names are free.
    void downloadListsAreNotTaken_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("continueSearch");
        QTest::addColumn<QString>("expected");
        // The download directory's own lists are taken even while empty, and a differing letter
        // case (_index.HTML, _Index.html) still counts. The last row, MailTo.htm, is not such a
        // list and stays free.
        QTest::newRow("empty e-mail list")
            << "http://host/MailTo.txt" << QByteArray() << 0 << "MailTo(1).txt";
        QTest::newRow("index page while completing")
            << "http://host/_index.HTML" << QByteArray("<p>") << 1 << "_index(1).HTML";
        QTest::newRow("no such file yet")
            << "http://host/_Index.html" << QByteArray() << -1 << "_Index(1).html";
        QTest::newRow("other name")
            << "http://host/MailTo.htm" << QByteArray() << 0 << "MailTo.htm";
    }
    void downloadListsAreNotTaken()
    {
        QFETCH(QString, link);
        QFETCH(QByteArray, content);
        QFETCH(int, continueSearch);
        QFETCH(QString, expected);
        // The own name is the link's last path segment, e.g. "MailTo.txt".
        const QString ownName = link.section(QLatin1Char('/'), -1);
        if (continueSearch >= 0)
            Put(Directory + ownName, content);
        // A value of -1 only means that no file is put; the flag itself is clamped to 0.
        ContinueSearch = int16_t(std::max(continueSearch, 0));
        Name(link);
        QCOMPARE(FileName, expected);
        if (continueSearch >= 0)
            QCOMPARE(platform::FileExists(Directory + ownName), true);
        // With subdirectories the file goes into the host's folder, where these names carry no
        // special meaning.
        SubDirectories = 1;
        Name(link);
        QCOMPARE(FileName, ownName); // in the host's folder
    }

    void shortNamesNumbered()
    {
        LongFilenames = 0;
        Put(Directory + "index.htm", "x");
        Name(QStringLiteral("http://host/index.htm"));
        // In short-name mode the stem and the number fill eight characters: "index" + "__" + "1".
        QCOMPARE(FileName, QStringLiteral("index__1.htm"));
        QCOMPARE(LocalFileName, Directory + "index__1.htm");
    }

    void namesInWorkListsAreTaken()
    {
        PutRecord(NextListFile, QStringLiteral("http://a/1"), QStringLiteral("page(1).html"));
        PutRecord(LinkListFile, QStringLiteral("http://a/2"), QStringLiteral("page(2).html"));
        PutRecord(QStringLiteral("KELPA.GOT"), QStringLiteral("http://a/3"),
                  QStringLiteral("page(3).html"));
        PutRecord(QStringLiteral("COMPLETE.ENP"), QStringLiteral("http://a/4"),
                  QStringLiteral("PAGE(5).html")); // the same name to the file layer
        PutRecord(QStringLiteral("COMPLETE.ENP"), QStringLiteral("http://a/4"),
                  QStringLiteral("page(4).html"));
        FileName = QStringLiteral("page.html");
        NameAltered = 1;
        // Numbers 1 to 5 are all taken across the four lists, PAGE(5) included, so the first free
        // one is 6. Afterwards both mode and NameAltered are reset to 0.
        int16_t mode = 1;
        FormKelpa::Instance().Doublette(mode);
        QCOMPARE(FileName, QStringLiteral("page(6).html"));
        QCOMPARE(mode, int16_t(0));
        QCOMPARE(NameAltered, int16_t(0));

        mode = 1;
        LongFilenames = 0;
        FileName = QStringLiteral("page.htm");
        PutRecord(QStringLiteral("KELPA.GOT"), QStringLiteral("http://a/5"),
                  QStringLiteral("page___1.htm"));
        FormKelpa::Instance().DoubletteKurz(mode);
        // "page" + "___" + "2" keeps the eight-character form, one past the page___1 listed in
        // KELPA.GOT.
        QCOMPARE(FileName, QStringLiteral("page___2.htm"));
    }

    void subdirectoryNamesAreUniqueByPath()
    {
        SubDirectories = 1;
        Link = QStringLiteral("http://host/sub/page.html");
        FileName = QStringLiteral("page.html");
        int16_t mode = 1;
        FormKelpa::Instance().Doublette(mode);
        // With subdirectories, a name is checked only within the link's own host\sub folder, where
        // nothing is taken yet.
        QCOMPARE(FileName, QStringLiteral("page.html"));
        QCOMPARE(mode, int16_t(0));

        NameAltered = 1;
        // With NameAltered set and FileDirectory cleared, the same call numbers the name and
        // rebuilds the folder from the link's host and path.
        FileDirectory.clear();
        mode = 1;
        FormKelpa::Instance().Doublette(mode);
        QCOMPARE(FileName, QStringLiteral("page(1).html"));
        QCOMPARE(LocalFileName, Directory + "host\\sub\\page(1).html");
    }

    void transferWindowShowsTheLink()
    {
        QLineEdit* text1 = FormHTTP::Instance().Text1;
        text1->clear();
        Name(QStringLiteral("host/x.html"));
        QCOMPARE(text1->text(), QStringLiteral("http://host/x.html"));
        text1->clear();
        Name(QStringLiteral("http://host"), naming::Mode::SubDirOnly);
        QCOMPARE(Link, QStringLiteral("http://host/"));
        // SubDirOnly only completes a bare host with "/" and leaves the transfer window untouched.
        QVERIFY(text1->text().isEmpty());
        TransferStarted = 1;
        Name(QStringLiteral("host/y.html"));
        // Once a transfer has started, naming no longer writes to the box.
        QVERIFY(text1->text().isEmpty());
    }

    void startDirectoryIsTheFirstNamed()
    {
        SubDirectories = 1;
        Name(QStringLiteral("http://first/a.html"));
        Name(QStringLiteral("http://second/b.html"));
        // Only the first link named sets StartDirectory; the second host's folder does not replace
        // it.
        QCOMPARE(StartDirectory, QStringLiteral("first\\"));
    }
};

KELPA_TEST_MAIN(TestNamingDisk)
#include "test_naming_disk.moc"

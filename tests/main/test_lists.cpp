// Start modes and input lists: loading and counting a list, the option New,
// and a run in list mode.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/forms/Handlers.h"
#include "platform/msgbox/MsgBox.h"
#include "settings/FormOptions.h"
#include "tests/main/RunFixture.h"
#include "tests/support/ChooseScript.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"

using namespace testsupport;
using namespace KELPA;

// Qt Test cases for the main form's start modes, which load a URL list and set the shared run
// globals. Each case calls PrepareRun with a start URL. Where needed it writes list files into the
// working directory and scripts any message boxes and file choosers it expects. It then ticks a
// box or option and lets that handler do the work. The case compares UrlsLeft, ContinueSearch,
// ListFile, the HTTP form's boxes, files on disk and the log. The scripts are verified only after
// the click, so an unexpected or missing dialog fails the case.
class TestLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot once before the first test function, so the shared start-up is done
    // a single time for every case below.
    void initTestCase() { StartOnce(); }

    void loadingAList_data()
    {
        QTest::addColumn<QString>("mode"); // "list": KELPA.INP; "continue": KELPA.NOT
        // Raw bytes written as the list file, or the marker "<missing>", which writes no file so
        // the load has nothing to read.
        QTest::addColumn<QByteArray>("list");
        // Expected UrlsLeft after the click; -1 means the handler left the value the test planted.
        QTest::addColumn<int>("urlsLeft");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        // Empty means the list is expected to load; otherwise the text the log must end with after
        // the failure.
        QTest::addColumn<QString>("logLine");

        const QString a = Url(QStringLiteral("a.html"));
        // Records gives the URL-line and name-line pairs that the raw rows below spell out, so two
        // pairs count 2, Text1 shows the first URL and Text2 its name.
        QTest::newRow("two records")
            << "list" << Records({"a.html", "b.html"}) << 2 << a << "a.html"
            << "";
        // Pairs are (a URL, a.html), (blank, x) and (b URL, b); the pair whose URL line is blank
        // is skipped, leaving 2.
        QTest::newRow("blank URL lines are not counted")
            << "list"
            << QByteArray("http://site/a.html\r\na.html\r\n  \r\nx\r\nhttp://site/b.html\r\nb\r\n")
            << 2 << a << "a.html"
            << "";
        // Continue mode reads KELPA.NOT; the name keeps only what follows its last slash or
        // backslash, so "sub\dir/a2.html" shows as "a2.html".
        QTest::newRow("a name with directories keeps its last part")
            << "continue" << QByteArray("http://site/a.html\r\nsub\\dir/a2.html\r\n") << 1 << a
            << "a2.html"
            << "";
        // A URL's bytes are asked as they are, as a page's, whatever the
        // list's encoding.
        QTest::newRow("a URL in Windows-1252")
            << "list"
            << QByteArray("http://site/fran\xE7"
                          "ais.html\r\nf.html\r\n")
            << 1 << Url(QStringLiteral("fran%E7ais.html")) << "f.html"
            << "";
        // The URL's surrounding blanks are trimmed, and the empty name line is filled from the
        // URL's last part, "a.html".
        QTest::newRow("an empty name is given one")
            << "continue" << QByteArray("  http://site/a.html  \r\n\r\n") << 1 << a << "a.html"
            << "";
        // Leaving list mode counts the start URL box again.
        QTest::newRow("a missing input list") << "list" << QByteArray("<missing>") << 1 << ""
                                              << ""
                                              << "KELPA.INP not found!";
        // Continue mode reports COMPLETE.ENP even though it reads KELPA.NOT. With KELPA.NOT
        // absent, UrlsLeft keeps the planted -1, and no COMPLETE.ENP is created.
        QTest::newRow("continue without KELPA.NOT")
            << "continue" << QByteArray("<missing>") << -1 << ""
            << ""
            << "COMPLETE.ENP not found!";
        // A list without a first URL gives the start URL back, counted.
        QTest::newRow("an input list without a first URL")
            << "list" << QByteArray("\r\nx.html\r\n") << 1 << ""
            << ""
            << "Error KELPA.INP!";
        // Unlike the input-list case no chooser opens here; the Continue option is left unticked
        // instead.
        QTest::newRow("a completion list without a first URL")
            << "continue" << QByteArray("\r\nx.html\r\n") << 1 << ""
            << ""
            << "Error COMPLETE.ENP!";
    }

    void loadingAList()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, list);
        QFETCH(int, urlsLeft);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, logLine);
        PrepareRun(QStringLiteral("http://other/"), 1);
        FormKelpa& form = FormKelpa::Instance();
        FormHTTP& http = FormHTTP::Instance();
        // Planting -1 tells apart a handler that never counts from one that counts zero.
        UrlsLeft = -1;
        const bool listMode = mode == QLatin1String("list");
        if (list != "<missing>")
            WriteFile(listMode ? QStringLiteral("KELPA.INP") : QStringLiteral("KELPA.NOT"), list);
        MsgBoxScript boxes;
        // An input list without a first URL lets the user choose another.
        ChooseScript choosers;
        // Only this row opens a chooser; scripting a cancel makes the load fail, and the title and
        // "*.inp" filter must match too.
        if (logLine == QLatin1String("Error KELPA.INP!"))
            choosers.expectCancel().withTitle(LanguageText[68]).withFilter(QStringLiteral("*.inp"));
        // Ticking fires the handler, and the results are compared right after it, so the load
        // finishes inside this call.
        if (listMode)
            form.CheckListe->setChecked(true);
        else
            form.OptionContinue->setChecked(true);
        KELPA_VERIFY_CHOOSERS(choosers);

        // An empty log line marks the rows where the list loads.
        const bool loaded = logLine.isEmpty();
        QCOMPARE(UrlsLeft, urlsLeft);
        if (loaded) {
            QCOMPARE(http.Text1->text(), text1);
            QCOMPARE(http.Text2->text(), text2);
            // A loaded list locks the start URL box and its file chooser button, so the URL can't
            // be edited during list work.
            QVERIFY(!http.Text1->isEnabled());
            QVERIFY(!http.CommandChooseFile->isEnabled());
            QCOMPARE(ContinueSearch, int16_t(1));
            QCOMPARE(ListFile,
                     listMode ? QStringLiteral("KELPA.INP") : QStringLiteral("COMPLETE.ENP"));
        } else {
            QVERIFY(Log().endsWith(logLine.toUtf8() + "\r\n"));
            QCOMPARE(http.Text1->text(), QStringLiteral("http://other/"));
        }
        // The list box stays ticked only after a successful load in list mode; continue mode and
        // every failure leave it unticked.
        QCOMPARE(form.CheckListe->isChecked(), loaded && listMode);
        if (logLine == QLatin1String("Error COMPLETE.ENP!"))
            QVERIFY(!form.OptionContinue->isChecked());
        if (logLine == QLatin1String("COMPLETE.ENP not found!"))
            QVERIFY(!QFile::exists(QStringLiteral("COMPLETE.ENP")));
        // Every row, failed or not, must leave ListLoadFailed at 0.
        QCOMPARE(ListLoadFailed, int16_t(0));
        KELPA_VERIFY_MSGBOXES(boxes);
    }

    // The rows show that "ab" counts as no start URL, "abc" as one, and blanks around the text are
    // ignored.
    void newSearchCountsTheStartUrl_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<int>("urlsLeft");
        QTest::newRow("ab") << "ab" << 0;
        QTest::newRow("abc") << "abc" << 1;
        QTest::newRow("blanks around ab") << "  ab  " << 0;
    }

    void newSearchCountsTheStartUrl()
    {
        QFETCH(QString, text1);
        QFETCH(int, urlsLeft);
        PrepareRun(text1, 1);
        FormKelpa& form = FormKelpa::Instance();
        FormHTTP::Instance().Text2->setText(QStringLiteral("x.html"));
        FormHTTP::Instance().Text2->setEnabled(false);
        // A count of 7 that no row expects proves option New recounts from the start URL box.
        UrlsLeft = 7;
        // Clearing first makes the check below a change of state; Qt emits toggled only when the
        // state changes.
        platform::ClearOption(form.OptionNew);
        form.OptionNew->setChecked(true);
        QCOMPARE(UrlsLeft, urlsLeft);
        QCOMPARE(ContinueSearch, int16_t(0));
        // New empties the name box and unlocks it again.
        QVERIFY(FormHTTP::Instance().Text2->text().isEmpty());
        QVERIFY(FormHTTP::Instance().Text2->isEnabled());
    }

    // List mode fetches the records of the input file, names them by the
    // list's rule, leaves the input file as it was and consumes the link list.
    void listModeRun()
    {
        PrepareRun(QString(), 1);
        FormKelpa& form = FormKelpa::Instance();
        // The input holds c.html with an empty name, a pair whose URL line is blank, and d.html
        // named "sub\d2.html".
        const QByteArray input =
            "http://site/c.html\r\n\r\n\r\n\r\nhttp://site/d.html\r\nsub\\d2.html\r\n";
        WriteFile(QStringLiteral("KELPA.INP"), input);
        MsgBoxScript boxes;
        TransferDouble transfer(LevelSite());
        form.CheckListe->setChecked(true);
        QVERIFY(!StartRun());
        KELPA_VERIFY_MSGBOXES(boxes);
        // e.html is not in the input, yet it is expected among the fetches, after c and d.
        QCOMPARE(transfer.fetched, Urls({"c.html", "d.html", "e.html"}));
        // The input file must come back byte for byte after the run.
        QCOMPARE(ReadFile(QStringLiteral("KELPA.INP")), input);
        // The first-level link list is left existing but empty.
        QCOMPARE(ReadFile(QStringLiteral("LINKS0.INP")), QByteArray());
        // d is stored under its host folder with the last part of its listed name.
        QCOMPARE(ReadFile(QStringLiteral("site/d2.html")), QByteArray("<html>d</html>"));
        // KELPA.GOT records each loaded file: c and e in the Records form, d with its listed name
        // d2.html.
        QCOMPARE(ReadFile(QStringLiteral("KELPA.GOT")),
                 Records({"c.html"}) + "http://site/d.html\r\nd2.html\r\n" + Records({"e.html"}));
        // The run ends outside list mode, with the box unticked and ContinueSearch back at 0.
        QVERIFY(!form.CheckListe->isChecked());
        QCOMPARE(ContinueSearch, int16_t(0));
    }

    // An input list without a first URL: the list chosen instead is loaded.
    void anotherListChosenAfterAnEmptyOne()
    {
        PrepareRun(QStringLiteral("http://other/"), 1);
        FormKelpa& form = FormKelpa::Instance();
        // No first URL in KELPA.INP makes the handler offer a chooser, scripted below to return
        // good.inp.
        WriteFile(QStringLiteral("KELPA.INP"), "\r\nx.html\r\n");
        WriteFile(QStringLiteral("good.inp"), Records({"a.html", "b.html"}));
        form.CheckListe->setEnabled(true);
        MsgBoxScript boxes;
        ChooseScript choosers;
        choosers.expectPath(QStringLiteral("good.inp")).withTitle(LanguageText[68]);
        form.CheckListe->setChecked(true);
        KELPA_VERIFY_CHOOSERS(choosers);
        KELPA_VERIFY_MSGBOXES(boxes);
        // The chosen file becomes the input file and is loaded: 2 URLs, first URL in Text1,
        // ChosenPath cleared.
        QCOMPARE(InputFile, QStringLiteral("good.inp"));
        QVERIFY(form.CheckListe->isChecked());
        QCOMPARE(FormHTTP::Instance().Text1->text(), Url(QStringLiteral("a.html")));
        QCOMPARE(UrlsLeft, 2);
        QVERIFY(ChosenPath.isEmpty());
        QCOMPARE(ListLoadFailed, int16_t(0));
        // Unticking leaves the form outside list mode for the following cases.
        form.CheckListe->setChecked(false);
    }

    void aWorkListIsRefusedAsInputList_data()
    {
        // Name given as input file; "<here>" is replaced by the current directory.
        QTest::addColumn<QString>("inputFile");
        // Where the file is actually written; "Complete.enp" against "COMPLETE.ENP" shows the
        // refusal ignores case.
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<bool>("refused");
        QTest::newRow("first level list") << "links0.inp"
                                          << "links0.inp" << true;
        QTest::newRow("second level list") << "LINKS1.INP"
                                           << "LINKS1.INP" << true;
        QTest::newRow("completion list") << "Complete.enp"
                                         << "COMPLETE.ENP" << true;
        QTest::newRow("list of loaded files") << "KELPA.GOT"
                                              << "KELPA.GOT" << true;
        QTest::newRow("list of unfinished work") << "kelpa.not"
                                                 << "KELPA.NOT" << true;
        QTest::newRow("full path into the program folder") << "<here>\\LINKS0.INP"
                                                           << "LINKS0.INP" << true;
        // The same name in a subfolder is the user's own file and is accepted.
        QTest::newRow("same name in another folder") << "lists\\LINKS0.INP"
                                                     << "lists/LINKS0.INP" << false;
    }

    // The program's own lists are emptied and deleted by runs and the exit:
    // list mode refuses them, says why and leaves the file as it was.
    void aWorkListIsRefusedAsInputList()
    {
        QFETCH(QString, inputFile);
        QFETCH(QString, onDisk);
        QFETCH(bool, refused);
        PrepareRun(QString(), 2);
        FormKelpa& form = FormKelpa::Instance();
        // Creates the subfolder the last row writes into.
        QDir().mkpath(QStringLiteral("lists"));
        const QByteArray records = Records({"a.html", "b.html"});
        WriteFile(onDisk, records);
        InputFile = QString(inputFile).replace(QStringLiteral("<here>"), platform::CurDir());
        MsgBoxScript boxes;
        // A refusal shows one message, the input file name followed by LanguageText[470], with one
        // OK button, style 16 and the title "Kelpa".
        if (refused)
            boxes.expect(InputFile + KELPA::LanguageText[470], platform::vbOK)
                .withStyle(16)
                .withTitle(QStringLiteral("Kelpa"));
        form.CheckListe->setEnabled(true);
        form.CheckListe->setChecked(true);
        KELPA_VERIFY_MSGBOXES(boxes);
        QCOMPARE(form.CheckListe->isChecked(), !refused);
        // Only an accepted list starts list work (ContinueSearch 1).
        QCOMPARE(ContinueSearch, int16_t(refused ? 0 : 1));
        QCOMPARE(ReadFile(onDisk), records);
        if (!refused)
            return;
        // The refusal text is also written to the log.
        QVERIFY(Log().contains((InputFile + KELPA::LanguageText[470]).toUtf8()));
        // Nor does the exit delete the user's file.
        form.DateienLoeschen();
        QCOMPARE(ReadFile(onDisk), records);
    }

    // Choosing the input file again enters list mode afresh.
    void inputFileLoadedAgain()
    {
        PrepareRun(QString(), 1);
        FormKelpa& form = FormKelpa::Instance();
        // Preset so the reload below has a file to read without a chooser.
        InputFile = QStringLiteral("MINE.INP");
        WriteFile(QStringLiteral("MINE.INP"), Records({"a.html", "b.html", "c.html"}));
        // A disabled but ticked box before the call shows that the reload re-enables it and keeps
        // it ticked.
        form.CheckListe->setEnabled(false);
        form.CheckListe->setChecked(true);
        UrlsLeft = 0;
        // Called directly rather than through a click, as choosing the input file again would.
        form.InputFileLaden();
        QVERIFY(form.CheckListe->isChecked());
        QVERIFY(form.CheckListe->isEnabled());
        QCOMPARE(UrlsLeft, 3);
        QCOMPARE(ListFile, QStringLiteral("MINE.INP"));
        // The tooltip names the loaded file.
        QCOMPARE(form.CheckListe->toolTip(), QStringLiteral("Download URLs listed in MINE.INP"));
    }
};

KELPA_TEST_MAIN(TestLists)
#include "test_lists.moc"

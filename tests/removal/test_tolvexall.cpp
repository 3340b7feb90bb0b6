// The removal program on an installation folder: its two questions, what it
// deletes and leaves, the program group, its last message, and a kelpa that
// still runs there.

#include "platform/files/Files.h"
#include "platform/msgbox/MsgBox.h"
#include "removal/Tolvexall.h"
#include "tests/platform/files/FileTestUtil.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using testsupport::MsgBoxScript;

// Drives removal::Tolvexall against a fake installation under the test home and checks the message
// boxes it shows against MsgBoxScript expectations, which answer each box in turn and are verified
// afterwards. MakeInstallation rebuilds the program folder and the desktop-entry groups under
// XDG_DATA_HOME at the start of each case, so no case sees another's leftovers. The cases cover
// refusing at either question, a full removal with names in another case, the program's own files
// against the user's lists, entries of another installation, a different current directory, a
// group folder that cannot go, the wording of FinalPrompt, and a real kelpa holding a lock in the
// folder. The metatype declaration lets lists of Leftover serve as a column of a data table.
Q_DECLARE_METATYPE(removal::Leftover)

namespace {

// Compared with the shown text as written, so the \r\n pairs are part of what must match.
const QString FirstPrompt =
    QStringLiteral("Welcome to the tolvexall program for Velkaro!\r\n\r\nDo you want to continue?");
// Shown only after Yes to the first question; refusedAnswersDeleteNothing expects it only when its
// second column is nonzero.
const QString SecondPrompt = QStringLiteral(
    "The tolvexall programm will remove Velkaro from your system!\r\n\r\nPress the OK button to "
    "perform the tolvexall. Press the Cancel button to exit the tolvexall.");
// Checked with withTitle on the two questions and on the success box in fullRemoval.
const QString Title = QStringLiteral("Velkaro Tolvexall");

// Root of the desktop entries: the group folders and their .desktop files are created below it.
QString Applications()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
}

// The installation folder with the names given (their case as given), the
// group "Kelpa" with its four items and an unrelated group with a Readme.
QString MakeInstallation(const QStringList& names)
{
    // Every case builds the same folder, which ProgramFolder converts for Tolvexall.
    const QString folder = filetest::home() + QStringLiteral("/Programme/Kelpa");
    // Removing the whole Programme tree and the applications tree first means each case starts
    // from only what it writes here, whatever an earlier case left behind.
    QDir(filetest::home() + QStringLiteral("/Programme")).removeRecursively();
    QDir(Applications()).removeRecursively();
    QDir().mkpath(folder);
    // Each file holds its own name in Latin-1, so none of them is empty.
    for (const QString& name : names)
        filetest::writeBytes(folder + QLatin1Char('/') + name, name.toLatin1());
    // Four entries of the Kelpa group plus Other/Readme, which belongs to an unrelated group;
    // fullRemoval checks that it survives.
    for (const char* item :
         {"Kelpa/Kelpa", "Kelpa/Liesmich", "Kelpa/Lizenz", "Kelpa/Tolvexall", "Other/Readme"}) {
        const QString entry =
            Applications() + QLatin1Char('/') + QLatin1String(item) + QStringLiteral(".desktop");
        // Creates Kelpa and Other before the first entry is written into each.
        QDir().mkpath(QFileInfo(entry).path());
        filetest::writeBytes(entry, "[Desktop Entry]\nType=Application\nName=x\nExec=true\n");
    }
    return folder;
}

// Plain files only, sorted by name, so comparisons against literal lists do not depend on
// directory order; a subfolder such as the KELPA.LOG folder is not listed.
QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The folder in the converted form that Tolvexall and FinalPrompt take; it must name the same
// folder MakeInstallation builds.
QString ProgramFolder()
{
    return platform::FromLinuxPath(filetest::home() + QStringLiteral("/Programme/Kelpa"));
}

// Expected even after a full removal: the box still names the folder itself as left for the user
// to delete.
QString SuccessPrompt()
{
    return QStringLiteral("The program was successfully removed from your system.\r\n\r\nThe "
                          "directory '") +
           ProgramFolder() +
           QStringLiteral("' could not be deleted automatically. You can now delete it manually.");
}

// Answers both questions yes and runs the removal; true when the last box
// was the one telling of success (else its report is printed).
bool RemovedWithSuccess()
{
    // Expectations are met in order: the two answers lead into the removal, and the third box must
    // be the success text.
    MsgBoxScript boxes;
    boxes.expect(FirstPrompt, platform::vbYes);
    boxes.expect(SecondPrompt, platform::vbOK);
    boxes.expect(SuccessPrompt(), platform::vbOK);
    removal::Tolvexall(ProgramFolder(), 1);
    // On a mismatch the script's report is printed before false is returned, so the caller's
    // QVERIFY has a cause in the log.
    if (boxes.verify())
        return true;
    qWarning("%s", qPrintable(boxes.report()));
    return false;
}

// 0 when this process could take the flock on path, EWOULDBLOCK when another holds it.
int TryLock(const QString& path)
{
    // Returns -1 when the file cannot be opened, for instance before kelpa has created it, so the
    // waiting loop in besideRunningKelpa keeps polling; O_CLOEXEC keeps the descriptor out of
    // processes started later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting; a lock this
    // probe does get is dropped by the close below, so probing never holds kelpa off.
    const int result = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace

// Slots with a _data twin run once per row of that table; every case rebuilds its own installation
// through MakeInstallation.
class TestTolvexall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedAnswersDeleteNothing_data()
    {
        // A second answer of 0 means no second box is expected at all, as when No in the first box
        // ends the program.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("No in the first box") << int(platform::vbNo) << 0;
        QTest::newRow("Cancel in the second box")
            << int(platform::vbYes) << int(platform::vbCancel);
    }
    void refusedAnswersDeleteNothing()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        // The folder holds exactly the names RemovedFiles lists, so a refusal that deleted even
        // one of them would shrink the count checked below.
        const QString folder = MakeInstallation(removal::RemovedFiles());
        {
            MsgBoxScript boxes;
            // Styles of the two questions are checked only in this case.
            boxes.expect(FirstPrompt, first).withStyle(260).withTitle(Title);
            if (second != 0)
                boxes.expect(SecondPrompt, second).withStyle(305).withTitle(Title);
            removal::Tolvexall(ProgramFolder(), 1);
            KELPA_VERIFY_MSGBOXES(boxes);
        }
        // The file count is unchanged after refusing.
        QCOMPARE(Files(folder).size(), removal::RemovedFiles().size());
        // All four group entries written by MakeInstallation are still there.
        QCOMPARE(QDir(Applications() + QStringLiteral("/Kelpa")).entryList(QDir::Files).size(), 4);
    }

    // Every listed name goes, whatever its case; missing ones are skipped;
    // what the list does not name stays, and so does another group's Readme.
    void fullRemoval()
    {
        // An English installation after some runs, its names in another case.
        QStringList names = {"KELPA.AVI", "TOLVEX.EXE", "COMCT232.OCX"};
        // Three listed HTML names are left out, so missing names must be skipped; the rest are
        // written lower case, so matching must ignore case, while the three upper-case names above
        // are not in the list and must survive.
        for (const QString& name : removal::RemovedFiles()) {
            if (!QStringList{"LIESMICH.HTM", "KELPA(D).HTM", "LIZENZ.HTM"}.contains(name))
                names.append(name.toLower());
        }
        const QString folder = MakeInstallation(names);
        {
            MsgBoxScript boxes;
            boxes.expect(FirstPrompt, platform::vbYes);
            boxes.expect(SecondPrompt, platform::vbOK);
            // Style 0 and the title are checked on the success box.
            boxes.expect(SuccessPrompt(), platform::vbOK).withStyle(0).withTitle(Title);
            removal::Tolvexall(ProgramFolder(), 1);
            KELPA_VERIFY_MSGBOXES(boxes);
        }
        // Only the names the list does not contain remain.
        QCOMPARE(Files(folder), (QStringList{"COMCT232.OCX", "KELPA.AVI", "TOLVEX.EXE"}));
        // The whole group folder is gone, not just its entries.
        QVERIFY(!QFileInfo::exists(Applications() + QStringLiteral("/Kelpa")));
        QVERIFY(QFileInfo::exists(Applications() + QStringLiteral("/Other/Readme.desktop")));
    }

    // The program's own files go, those a run writes among them; the user's
    // input lists stay. A folder of a listed name stays and is named, and no
    // success is claimed.
    void ownFilesGoUsersStay_data()
    {
        // folder makes the name a directory holding a subfolder instead of a file; gone is whether
        // the name must have vanished afterwards.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("gone");
        QTest::newRow("the record of the unfinished work's folder") << "KELPA.DIR" << false << true;
        QTest::newRow("the record of part files") << "KELPA.PRT" << false << true;
        QTest::newRow("the scratch file") << "~.TMP" << false << true;
        QTest::newRow("the user's input list") << "KELPA.INP" << false << false;
        QTest::newRow("the user's input list, lower case") << "kelpa.inp" << false << false;
        // A directory under a listed name is not deleted, so the last box turns to the incomplete
        // message that names it.
        QTest::newRow("a folder named as the log") << "KELPA.LOG" << true << false;
    }
    void ownFilesGoUsersStay()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(bool, gone);
        const QString path = MakeInstallation({"KELPA.EXE"}) + QLatin1Char('/') + name;
        // The subfolder keeps the directory from being empty.
        QVERIFY(folder ? QDir().mkpath(path + QStringLiteral("/old"))
                       : filetest::writeBytes(path, "x"));
        MsgBoxScript boxes;
        boxes.expect(FirstPrompt, platform::vbYes);
        boxes.expect(SecondPrompt, platform::vbOK);
        // The leftover is named in the listed upper-case form, KELPA.LOG, and the success box is
        // not shown.
        boxes.expect(folder ? QStringLiteral("The program could not be removed completely.\r\n\r\n"
                                             "A folder, not deleted: KELPA.LOG.\r\n\r\nStart the "
                                             "removal again once they can be deleted.")
                            : SuccessPrompt(),
                     platform::vbOK);
        removal::Tolvexall(ProgramFolder(), 1);
        KELPA_VERIFY_MSGBOXES(boxes);
        // QFileInfo::exists is true for a directory as well, so the folder row checks that it
        // stays.
        QCOMPARE(QFileInfo::exists(path), !gone);
    }

    // Entries that start a program in another folder belong to another
    // installation sharing the group: they and the group stay.
    void anotherInstallationsEntriesStay()
    {
        const QString folder = MakeInstallation({"KELPA.EXE"});
        // Rewrites a group entry with a Path line; the entries MakeInstallation writes have none.
        const auto entry = [](const char* item, const QString& path) {
            filetest::writeBytes(Applications() + QStringLiteral("/Kelpa/") + QLatin1String(item) +
                                     QStringLiteral(".desktop"),
                                 "[Desktop Entry]\nType=Application\nName=x\nExec=true\nPath=" +
                                     path.toUtf8() + '\n');
        };
        // Path without and with a trailing slash, both outside the program folder: both entries
        // must stay.
        entry("Kelpa", QStringLiteral("/opt/other kelpa"));
        entry("Tolvexall", QStringLiteral("/opt/other kelpa/"));
        // A Path inside the program folder, trailing slash included, still counts as this
        // installation's, so Liesmich goes; Lizenz, with no Path at all, goes as well.
        entry("Liesmich", folder + QLatin1Char('/'));
        QVERIFY(RemovedWithSuccess());
        // The group folder stays because it still holds the other installation's entries.
        QCOMPARE(QDir(Applications() + QStringLiteral("/Kelpa")).entryList(QDir::Files),
                 (QStringList{"Kelpa.desktop", "Tolvexall.desktop"}));
    }

    // Started from a terminal in another folder, it works on its own folder.
    void otherCurrentDirectoryUntouched()
    {
        // README.HTM exists in both folders, so removing it by a name relative to the current
        // directory would hit the copy in elsewhere.
        const QString folder = MakeInstallation({"KELPA.EXE", "README.HTM"});
        const QString elsewhere = filetest::home() + QStringLiteral("/elsewhere");
        QDir().mkpath(elsewhere);
        for (const char* name : {"README.HTM", "TEST.TSK", "KELPA.INI", "LINKS0.INP"})
            QVERIFY(
                filetest::writeBytes(elsewhere + QLatin1Char('/') + QLatin1String(name), "mine"));
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere));
        QVERIFY(RemovedWithSuccess());
        // Restored so later cases run in the directory they started in.
        QDir::setCurrent(start);
        // All four files in elsewhere survive, README.HTM included.
        QCOMPARE(Files(elsewhere).size(), 4);
        // The program folder is left with no files.
        QCOMPARE(Files(folder), QStringList());
    }

    // What is still there is named: here a group folder that cannot go.
    void leftoversAreNamed()
    {
        // Root can delete from a folder without write permission, so the group would go and the
        // expected box would not appear.
        if (::geteuid() == 0)
            QSKIP("root deletes from a folder it may not write to");
        MakeInstallation({"KELPA.EXE"});
        const QString group = Applications() + QStringLiteral("/Kelpa");
        // Without write permission on the group folder its entries cannot be removed, so the group
        // is left behind.
        QVERIFY(QFile::setPermissions(group, QFile::ReadOwner | QFile::ExeOwner));
        {
            MsgBoxScript boxes;
            boxes.expect(FirstPrompt, platform::vbYes);
            boxes.expect(SecondPrompt, platform::vbOK);
            // No file leftovers, only the group, passed in the converted form that FinalPrompt
            // receives.
            boxes.expect(removal::FinalPrompt(ProgramFolder(), {}, platform::FromLinuxPath(group)),
                         platform::vbOK);
            removal::Tolvexall(ProgramFolder(), 1);
            KELPA_VERIFY_MSGBOXES(boxes);
        }
        // Write permission is given back so the next MakeInstallation can remove the tree.
        QFile::setPermissions(group, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // What is left is named by its cause, each cause on a line of its own.
    void finalPromptNamesCauses_data()
    {
        // Each Leftover pairs a name with a cause; names sharing a cause join one line, separated
        // by commas, in their order in the list.
        QTest::addColumn<QList<removal::Leftover>>("left");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("causes");
        QTest::addColumn<QString>("advice");
        QTest::newRow("read-only folder")
            << QList<removal::Leftover>{{"KELPA.EXE", 70}, {"README.HTM", 70}, {"KELPA.INI", 70}}
            << QString() << "No permission to delete: KELPA.EXE, README.HTM, KELPA.INI."
            << "Start the removal again once they can be deleted.";
        // Any InUse entry puts the running-kelpa line first and turns the advice into closing
        // Kelpa.
        QTest::newRow("running kelpa and others")
            << QList<removal::Leftover>{{"KELPA.EXE", removal::InUse},
                                        {"README.HTM", 70},
                                        {"KELPA.LOG", 57},
                                        {"KELPA.TMP", removal::InUse}}
            << QString()
            << "In use by the Kelpa running there: KELPA.EXE, KELPA.TMP.\r\nNo permission to "
               "delete: README.HTM.\r\nNot deleted (error 57): KELPA.LOG."
            << "Close Kelpa, then start the removal again.";
        // No file leftovers but a group path: the group gets a cause line of its own.
        QTest::newRow("group left") << QList<removal::Leftover>() << "C:\\group"
                                    << "Could not be deleted: C:\\group."
                                    << "Start the removal again once they can be deleted.";
    }
    void finalPromptNamesCauses()
    {
        QFETCH(QList<removal::Leftover>, left);
        QFETCH(QString, group);
        QFETCH(QString, causes);
        QFETCH(QString, advice);
        // Only the causes and the advice vary; the heading and the blank lines between the parts
        // are fixed.
        QCOMPARE(removal::FinalPrompt(ProgramFolder(), left, group),
                 "The program could not be removed completely.\r\n\r\n" + causes + "\r\n\r\n" +
                     advice);
    }

    // A kelpa running in the folder keeps its program and its lock file, and
    // the group keeps the entries that start it and the removal.
    void besideRunningKelpa()
    {
        const QString folder = MakeInstallation({"README.HTM", "KELPA.LOG"});
        // A real kelpa is copied in so it runs from inside the folder being removed.
        QVERIFY(QFile::copy(QStringLiteral(KELPA_PROGRAM), folder + QStringLiteral("/KELPA.EXE")));
        QVERIFY(
            filetest::writeBytes(folder + QStringLiteral("/KELPA.INI"), "Language=english\r\n"));
        QProcess kelpa;
        kelpa.setWorkingDirectory(folder);
        kelpa.start(folder + QStringLiteral("/KELPA.EXE"), {});
        QVERIFY(kelpa.waitForStarted());
        const QString lock = folder + QStringLiteral("/KELPA.TMP");
        // Kelpa takes the flock on KELPA.TMP some time after it starts; polling every 50 ms for up
        // to 60 s waits for it before the removal begins.
        QDeadlineTimer deadline(60000);
        while (TryLock(lock) != EWOULDBLOCK && !deadline.hasExpired())
            QTest::qWait(50);
        // Fails the case if the lock never appeared before the deadline.
        QCOMPARE(TryLock(lock), EWOULDBLOCK);
        {
            MsgBoxScript boxes;
            boxes.expect(FirstPrompt, platform::vbYes);
            boxes.expect(SecondPrompt, platform::vbOK);
            // Only KELPA.EXE and KELPA.TMP are named; README.HTM and KELPA.INI are removed around
            // them.
            boxes.expect(QStringLiteral("The program could not be removed completely.\r\n\r\nIn "
                                        "use by the Kelpa running there: KELPA.EXE, "
                                        "KELPA.TMP.\r\n\r\nClose Kelpa, then start the removal "
                                        "again."),
                         platform::vbOK);
            removal::Tolvexall(ProgramFolder(), 1);
            KELPA_VERIFY_MSGBOXES(boxes);
        }
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/KELPA.EXE")));
        QVERIFY(QFileInfo::exists(lock));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/README.HTM")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/KELPA.INI")));
        // The group keeps the entries that start kelpa and the removal; Liesmich and Lizenz go.
        QCOMPARE(QDir(Applications() + QStringLiteral("/Kelpa")).entryList(QDir::Files),
                 (QStringList{"Kelpa.desktop", "Tolvexall.desktop"}));
        // The removal neither stopped the process nor took its lock away.
        QCOMPARE(kelpa.state(), QProcess::Running);
        QCOMPARE(TryLock(lock), EWOULDBLOCK);
        kelpa.kill(); // SIGKILL to its PID
        // Reaps the killed process so it does not outlive the case.
        kelpa.waitForFinished();
    }
};

KELPA_TEST_MAIN(TestTolvexall)
#include "test_tolvexall.moc"

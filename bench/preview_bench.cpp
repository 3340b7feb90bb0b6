// The program as `kelpa TASK_FILE` runs it, with the preview window following
// the run: with --open, View > Preview opens as soon as the run yields, its
// OnClick box unticked, as a user would open it. Without --open the preview
// stays closed, so both runs differ in the preview only. Every message box
// is answered No: an unattended run never waits.
//
//     preview_bench [--open] TASK_FILE

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/files/Files.h"
#include "platform/msgbox/MsgBox.h"
#include "preview/FormPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bool open = false;
    QString task;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (argument == QLatin1String("--open"))
            open = true;
        else
            task = platform::FromLinuxPath(QFileInfo(argument).absoluteFilePath());
    }
    platform::SetMsgBoxHandler(
        [](const QString&, int, const QString&) { return int(platform::vbNo); });
    QTimer opener;
    opener.setInterval(10);
    QObject::connect(&opener, &QTimer::timeout, [&opener] {
        if (KELPA::Running != 1)
            return;
        opener.stop();
        FormKelpa::Instance().MenuPreview_Click();
        if (KELPA::PreviewOpen == 1)
            FormPreview::Instance().CheckOnClick->setChecked(false);
    });
    if (open)
        opener.start();
    FormKelpa::Instance().MDIForm_Load(task);
    return app.exec();
}

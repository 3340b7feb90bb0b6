// The window base: handlers fired by code, load and unload with the design
// state, twips geometry, modal showing.

#include "platform/forms/Clicks.h"
#include "platform/forms/Form.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/ShownText.h"
#include "platform/forms/Twips.h"
#include "platform/pump/Frames.h"
#include "platform/pump/Pump.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace platform;

namespace {

class FormSample final : public Form {
public:
    // Everything set here, before any handler is hooked, is what the unload test expects to come
    // back: the text "design", Check1 clear and Option1 selected. Setting Text1 before On is
    // hooked is why that first text counts no change.
    FormSample() : Form(Kind::MdiChild, "FormSample")
    {
        Text1 = Control<QLineEdit>(this, "Text1");
        Text1->setText(QStringLiteral("design"));
        Check1 = Control<QCheckBox>(this, "Check1");
        Option1 = Control<QRadioButton>(this, "Option1");
        Option2 = Control<QRadioButton>(this, "Option2");
        Option1->setChecked(true);
        List1 = Control<QListWidget>(this, "List1");
        // Each handler only bumps a counter, so a test can tell exactly how many times a value
        // changed by code reached it.
        On(Text1, &QLineEdit::textChanged, this, &FormSample::Text1_Change);
        On(Check1, &QCheckBox::stateChanged, this, &FormSample::Check1_Click);
        // Option2 is hooked through OnSelected, and the handler test expects only its selection to
        // count, not its deselection.
        OnSelected(Option2, this, &FormSample::Option2_Click);
        On(List1, &QListWidget::currentRowChanged, this, &FormSample::List1_Click);
    }

    QLineEdit* Text1;
    QCheckBox* Check1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QListWidget* List1;
    // Counters read by the tests; loads and unloads are bumped by the load and unload overrides
    // below.
    int changes = 0, clicks = 0, optionClicks = 0, listClicks = 0, loads = 0, unloads = 0;
    // Copied into cancel by Form_QueryUnload; the tests expect a nonzero value to make Unload
    // return false and leave the form loaded.
    int refuseUnload = 0;

    void Text1_Change() { ++changes; }
    void Check1_Click() { ++clicks; }
    void Option2_Click() { ++optionClicks; }
    void List1_Click() { ++listClicks; }

protected:
    // Runs on each load. The unload test expects the list to be emptied back to no rows, so the
    // two rows are added afresh each time rather than piling up.
    void Form_Load() override
    {
        ++loads;
        List1->addItems({QStringLiteral("a"), QStringLiteral("b")});
    }
    void Form_QueryUnload(int& cancel) override { cancel = refuseUnload; }
    void Form_Unload() override { ++unloads; }
};

// Counts the title changes of the widget it filters.
class TitleCounter final : public QObject {
public:
    // Keeps a reference, so the counted int must outlive the filter; in the caption test it is
    // declared first and so is destroyed last.
    explicit TitleCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ++count_;
        // Returning false passes the event on, so the frame still handles its own title change.
        return false;
    }

private:
    int& count_;
};

} // namespace

// Each test builds its own form, so counters and design state start fresh; only the MDI area is
// shared.
class TestForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The area is given to Form once, before any document window is shown, and it lives as a
    // member through all tests.
    void initTestCase()
    {
        area.resize(800, 600);
        Form::SetMdiArea(&area);
        area.show();
    }

    // Load alone, without Show, is enough for the handlers to fire and for List1 to hold the two
    // rows that setCurrentRow(1) needs.
    void handlersRunWhenCodeChangesAValue()
    {
        FormSample form;
        form.Load();
        form.Text1->setText(QStringLiteral("x"));
        form.Text1->setText(QStringLiteral("x")); // no real change: no handler
        // One, not two: the repeated text emits no textChanged, and the design text set in the
        // constructor came before the handler was hooked.
        QCOMPARE(form.changes, 1);
        form.Check1->setChecked(true);
        QCOMPARE(form.clicks, 1);
        form.Option2->setChecked(true); // selects 2, deselects 1
        form.Option1->setChecked(true); // deselecting 2 is no Click of 2
        QCOMPARE(form.optionClicks, 1);
        form.List1->setCurrentRow(1);
        QCOMPARE(form.listClicks, 1);
    }

    // Show loads a form that is not loaded, hence one load here without a Load call.
    void unloadRestoresTheDesignWithoutHandlers()
    {
        FormSample form;
        form.Show();
        QCOMPARE(form.loads, 1);
        QCOMPARE(form.List1->count(), 2);
        form.Text1->setText(QStringLiteral("typed"));
        form.Check1->setChecked(true);
        form.Text1->setEnabled(false);
        const int changes = form.changes;
        QVERIFY(form.Unload());
        QVERIFY(!form.Loaded());
        QVERIFY(!form.Visible());
        QCOMPARE(form.Text1->text(), QStringLiteral("design"));
        QVERIFY(!form.Check1->isChecked());
        QVERIFY(form.Text1->isEnabled());
        QCOMPARE(form.List1->count(), 0);
        // Putting the design text back changes Text1's text, yet the count must not move, because
        // unload restores the design without firing handlers.
        QCOMPARE(form.changes, changes);
        form.Load(); // filled again by its load handler
        QCOMPARE(form.loads, 2);
        QCOMPARE(form.List1->count(), 2);
    }

    // A list's own parts (its scroll bar) follow its rows, not the design:
    // shown again, a list too small for its rows has its scroll bar whole.
    void listKeepsItsScrollBar()
    {
        FormSample form;
        // Set before the first Show, so this small size is part of the design; at 80 by 24 the two
        // rows need the scroll bar.
        form.List1->setGeometry(0, 0, 80, 24);
        // The second pass checks the list after an unload and a fresh load, where the design state
        // must not take the scroll bar away.
        for (int pass = 0; pass < 2; ++pass) {
            form.Show();
            // Lets the list lay out its rows so the scroll bar's visibility and geometry are
            // settled before they are checked.
            QApplication::processEvents();
            const QScrollBar* bar = form.List1->verticalScrollBar();
            QVERIFY(bar->isVisibleTo(form.List1));
            // The bar's bottom-right corner, mapped into the list, must lie inside the list, so
            // the bar is not cut off.
            QVERIFY(form.List1->rect().contains(bar->mapTo(form.List1, bar->rect().bottomRight())));
            form.Unload();
        }
    }

    // "_" and "g" under a selected row's text stay off the row's last line,
    // where they would merge with the list below and "_x" read "x".
    void selectedRowKeepsWhatIsBelowItsText()
    {
        QWidget window;
        auto* list = Control<QListWidget>(&window, "List");
        QPalette palette = list->palette();
        // Blue highlight and white text make the red channel tell them apart: near 0 for the
        // highlight, 255 for the text.
        palette.setColor(QPalette::Highlight, Qt::blue);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        list->setPalette(palette);
        list->setGeometry(0, 0, 200, 100);
        // The empty second row puts another row directly below the selected one.
        list->addItems({QStringLiteral("_Index_g.html"), QString()});
        list->setCurrentRow(0);
        window.show();
        QApplication::processEvents();
        const QRect row = list->visualItemRect(list->item(0));
        const QImage image = list->viewport()->grab().toImage();
        // Every pixel on the selected row's bottom line must read as highlight; a red value of 128
        // or more means text was drawn there.
        for (int x = row.left(); x <= row.right(); ++x)
            QVERIFY2(qRed(image.pixel(x, row.bottom())) < 128,
                     qPrintable(QStringLiteral("text at %1").arg(x)));
    }

    void unloadKeepsTheOwnFlagOfAControlInADisabledFrame()
    {
        Form form(Form::Kind::MdiChild, "FormFramed");
        auto* frame = Control<QGroupBox>(&form, "Frame1");
        // Built directly under the frame rather than through Control, then named.
        auto* text = new QLineEdit(frame);
        text->setObjectName(QStringLiteral("Text2"));
        frame->setEnabled(false); // the design: a frame off, its box on
        form.Show();
        QVERIFY(form.Unload());
        // At this second show the frame is disabled again, so the box reads as disabled; enabling
        // the frame must then enable the box, meaning unload kept the box's own flag rather than
        // the inherited one.
        form.Show();
        frame->setEnabled(true);
        QVERIFY(text->isEnabled());
        QVERIFY(form.Unload());
    }

    void queryUnloadCanCancel()
    {
        FormSample form;
        form.Show();
        // Set after Show, so only the unload is refused; the first Unload must fail and call no
        // Form_Unload.
        form.refuseUnload = 1;
        QVERIFY(!form.Unload());
        QVERIFY(form.Loaded());
        QCOMPARE(form.unloads, 0);
        form.refuseUnload = 0;
        QVERIFY(form.Unload());
        QCOMPARE(form.unloads, 1);
    }

    void childGeometryIsInTwips()
    {
        FormSample form;
        form.Show();
        // Left, top, width and height in twips; at 15 twips a pixel, as the conversion test
        // expects, these are whole pixels: 10, 20, 400 and 300.
        form.MoveTo(150, 300, 6000, 4500);
        QCOMPARE(form.Left(), 150.0);
        QCOMPARE(form.Top(), 300.0);
        QCOMPARE(form.Width(), 6000.0);
        QCOMPARE(form.Height(), 4500.0);
        // 2 and 0 are the states the normal-state test treats as maximised and normal.
        form.SetWindowState(2);
        QCOMPARE(form.WindowState(), 2);
        form.SetWindowState(0);
        QCOMPARE(form.WindowState(), 0);
    }

    // Twips that fall between pixels read back as they were set while the
    // window keeps those pixels; moved or resized, it reads its pixels.
    void placeReadsTheTwipsSet_data()
    {
        // The kind goes through the table as an int and is cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::newRow("document window") << int(Form::Kind::MdiChild);
        QTest::newRow("window of its own") << int(Form::Kind::TopLevel);
    }
    void placeReadsTheTwipsSet()
    {
        QFETCH(int, kind);
        Form form(static_cast<Form::Kind>(kind), "FormPlace");
        form.Show();
        // At 15 twips a pixel, 1300 and 4330 fall between pixels (86.67 and 288.67), so reading
        // the rounded pixels back would give 1305 and 4335; the test expects the twips that were
        // set.
        form.MoveTo(0, 8715, 1300, 4330);
        const QString place = QStringLiteral("%1,%2,%3,%4")
                                  .arg(form.Left())
                                  .arg(form.Top())
                                  .arg(form.Width())
                                  .arg(form.Height());
        QCOMPARE(place, QStringLiteral("0,8715,1300,4330"));
        // Moving only the left must keep the width and height as set, since the size in pixels is
        // unchanged.
        form.SetLeft(7);
        QCOMPARE(form.Left(), 7.0);
        QCOMPARE(form.Width(), 1300.0);
        QCOMPARE(form.Height(), 4330.0);
        // Resized by other means: the pixels hold.
        QWidget* frame = kind == int(Form::Kind::MdiChild) ? form.parentWidget() : &form;
        // Growing by ten pixels through the widget itself: the width now reads the frame's pixels,
        // while the untouched height still reads its set twips.
        frame->resize(frame->width() + 10, frame->height());
        QCOMPARE(form.Width(), ToTwips(frame->frameGeometry().width()));
        QCOMPARE(form.Height(), 4330.0);
    }

    // A document window set to normal keeps its place and size, whether it
    // was normal already or comes back from maximised.
    void normalStateKeepsThePlace_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("normal already") << 0;
        QTest::newRow("from maximised") << 2;
    }
    void normalStateKeepsThePlace()
    {
        QFETCH(int, before);
        FormSample form;
        form.Show();
        // All four values are whole pixels at 15 twips a pixel, so any drift after the state
        // changes would show up as a different number.
        form.MoveTo(150, 300, 6000, 1500);
        // Row 0 sets normal twice; row 2 maximises first, so going back to normal must restore the
        // place set above.
        form.SetWindowState(before);
        form.SetWindowState(0);
        QCOMPARE(form.WindowState(), 0);
        QCOMPARE(form.Left(), 150.0);
        QCOMPARE(form.Top(), 300.0);
        QCOMPARE(form.Width(), 6000.0);
        QCOMPARE(form.Height(), 1500.0);
    }

    void clicksReachOnlyAnEnabledControl_data()
    {
        QTest::addColumn<bool>("controlEnabled");
        QTest::addColumn<bool>("frameEnabled");
        QTest::newRow("enabled") << true << true;
        QTest::newRow("disabled control") << false << true;
        QTest::newRow("control in a disabled frame") << true << false;
    }
    void clicksReachOnlyAnEnabledControl()
    {
        QFETCH(bool, controlEnabled);
        QFETCH(bool, frameEnabled);
        QWidget frame;
        auto* label = new QLabel(QStringLiteral("20 min"), &frame);
        int clicks = 0, doubleClicks = 0;
        // The first callback counts clicks and the second double-clicks, each in its own counter.
        OnClicks(
            label, [&] { ++clicks; }, [&] { ++doubleClicks; });
        label->setEnabled(controlEnabled);
        frame.setEnabled(frameEnabled);
        const QPointF at(2, 2);
        // A press and then a double-click event are sent straight to the label without showing the
        // frame; each should reach its own callback once when both label and frame are enabled.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(label, &event);
        }
        // Disabling either the label or its parent must stop both callbacks.
        const int expected = controlEnabled && frameEnabled ? 1 : 0;
        QCOMPARE(clicks, expected);
        QCOMPARE(doubleClicks, expected);
    }

    void twipConversions_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one pixel") << 15.0 << 1;
        // 7.5 twips is half a pixel and rounds away from zero to 1; -150 gives -10, so negative
        // values scale the same way.
        QTest::newRow("half rounds away") << 7.5 << 1;
        QTest::newRow("screen width") << 12000.0 << 800;
        QTest::newRow("negative") << -150.0 << -10;
    }
    void twipConversions()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(ToPixels(twips), pixels);
    }

    // A text box shown the text it holds keeps its cursor, selection and undo
    // step and fires no change; another text replaces the whole.
    void shownTextOnlyWhenChanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("changes");
        // setSelection(0, 2) leaves "ab" selected with the cursor at 2. The same text keeps both;
        // other text moves the cursor to its end (6, or 0 when emptied) and clears the selection.
        QTest::newRow("same text") << QStringLiteral("abcdef") << 2 << true << 0;
        QTest::newRow("other text") << QStringLiteral("abcdeg") << 6 << false << 1;
        QTest::newRow("emptied") << QString() << 0 << false << 1;
    }
    void shownTextOnlyWhenChanged()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, selected);
        QFETCH(int, changes);
        QLineEdit box(QStringLiteral("abcdef"));
        int changed = 0;
        QObject::connect(&box, &QLineEdit::textChanged, [&changed] { ++changed; });
        box.setSelection(0, 2);
        ShowText(&box, text);
        QCOMPARE(box.text(), text);
        QCOMPARE(box.cursorPosition(), cursor);
        QCOMPARE(box.hasSelectedText(), selected);
        QCOMPARE(changed, changes);
    }

    // Caption() is the caption last set at once; a child window's frame
    // takes a burst of captions as one change and ends showing the last.
    void captionsOfAWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("captions"); // set one after the other, without a yield
        QTest::addColumn<int>("maxShown"); // title changes of the frame for them
        QTest::newRow("document window, one caption") << int(Form::Kind::MdiChild) << 1 << 1;
        // Two hundred captions with no yield may reach a document window's frame as at most two
        // title changes, while a top-level window may take every one.
        QTest::newRow("document window, a burst") << int(Form::Kind::MdiChild) << 200 << 2;
        QTest::newRow("window of its own, a burst") << int(Form::Kind::TopLevel) << 200 << 200;
    }
    void captionsOfAWindow()
    {
        QFETCH(int, kind);
        QFETCH(int, captions);
        QFETCH(int, maxShown);
        Form form(Form::Kind(kind), "FormCaptions");
        form.Show();
        QWidget* frame = kind == int(Form::Kind::MdiChild) ? form.parentWidget() : &form;
        QVERIFY(frame);
        // Let a caption shown before the test be over a frame ago.
        QTest::qWait(2 * FrameIntervalMs);
        int shown = 0;
        // Installed only after the wait, so titles from showing the form are not counted.
        TitleCounter counter(shown);
        frame->installEventFilter(&counter);
        QString last;
        for (int i = 0; i < captions; ++i) {
            last = QStringLiteral("caption %1").arg(i);
            form.SetCaption(last);
            // Caption reads back the new text at once, even while the frame's title still lags
            // behind.
            QCOMPARE(form.Caption(), last);
        }
        // Waits until the frame shows the last caption of the burst.
        QTRY_COMPARE(frame->windowTitle(), last);
        QCOMPARE(form.Caption(), last);
        QVERIFY2(shown >= 1 && shown <= maxShown, qPrintable(QString::number(shown)));
        // The same caption again changes nothing.
        const int before = shown;
        QTest::qWait(2 * FrameIntervalMs);
        form.SetCaption(last);
        QTest::qWait(2 * FrameIntervalMs);
        QCOMPARE(shown, before);
        QCOMPARE(frame->windowTitle(), last);
    }

    void modalShowReturnsWhenUnloaded()
    {
        FormSample form;
        // The timer, owned by the form, unloads it after 50 ms while the modal Show below is still
        // running; Show(true) must return once that happens.
        QTimer::singleShot(50, &form, [&form] { form.Unload(); });
        form.Show(true);
        QVERIFY(!form.Loaded());
    }

    void closeBoxAsksForUnload()
    {
        FormSample form;
        form.Show();
        // A document window's parent is its MDI subwindow; closing it goes through the form's
        // query unload, so a refusal keeps the form loaded.
        auto* frame = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        QVERIFY(frame);
        form.refuseUnload = 1;
        frame->close();
        QVERIFY(form.Loaded());
        form.refuseUnload = 0;
        frame->close();
        QVERIFY(!form.Loaded());
    }

private:
    // A member so it outlives every form; Form holds its address from initTestCase on.
    QMdiArea area;
};

KELPA_TEST_MAIN(TestForms)
#include "test_forms.moc"

// The preview windows' arithmetic: fitting a picture, the zoom label, the
// preview area and control places for a window size, the arrange command,
// F6's snapping, a stored position read back and the caption's folder in
// the room of its title bar.

#include "preview/CaptionFolder.h"
#include "preview/PreviewGeometry.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace preview;

// Registers Layout with the meta-type system so it can be a QTest column type and be read with
// QFETCH.
Q_DECLARE_METATYPE(preview::Layout)

class TestPreviewGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs each _data slot before its test to build the rows.
    void fit_data();
    void fit();
    void zoomLabel_data();
    void zoomLabel();
    void box_data();
    void box();
    void controls_data();
    void controls();
    void widerColumn_data();
    void widerColumn();
    void alignedChild_data();
    void alignedChild();
    void snappedTop_data();
    void snappedTop();
    void storedPlace_data();
    void storedPlace();
    void captionFolder_data();
    void captionFolder();
};

void TestPreviewGeometry::fit_data()
{
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("fitWidth");
    QTest::addColumn<float>("fitHeight");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("percent");
    // Columns: box size, picture size, then the expected fitted size, offset and whole zoom
    // percent.
    QTest::newRow("exactly the box")
        << 2000 << 1500 << 2000.f << 1500.f << 2000.f << 1500.f << 0.f << 0.f << 100;
    // Never enlarged: a picture smaller than the box keeps its size at 100 percent and is centred,
    // left (2000 - 1000) / 2 = 500, top (2000 - 500) / 2 = 750.
    QTest::newRow("smaller, centred")
        << 2000 << 2000 << 1000.f << 500.f << 1000.f << 500.f << 500.f << 750.f << 100;
    // The scale is the smaller ratio, 2000/4000 = 0.5 against 2000/1000 = 2, which gives 2000 by
    // 500 at 50 percent, centred down by 750.
    QTest::newRow("wide: width decides")
        << 2000 << 2000 << 4000.f << 1000.f << 2000.f << 500.f << 0.f << 750.f << 50;
    // 1000/3000 is smaller than 2000/1500, so the result is 500 by 1000 with left 750, and 33.3
    // percent gives 33.
    QTest::newRow("high: height decides")
        << 2000 << 1000 << 1500.f << 3000.f << 500.f << 1000.f << 750.f << 0.f << 33;
    QTest::newRow("tie: width decides")
        << 1000 << 1000 << 3000.f << 3000.f << 1000.f << 1000.f << 0.f << 0.f << 33;
    // 1000/150000 is 0.67 percent, which drops to 0 rather than rounding up; the height 1500
    // scales to 10 and is centred at 495.
    QTest::newRow("zoom below one percent")
        << 1000 << 1000 << 150000.f << 1500.f << 1000.f << 10.f << 0.f << 495.f << 0;
}

void TestPreviewGeometry::fit()
{
    QFETCH(int, boxWidth);
    QFETCH(int, boxHeight);
    QFETCH(float, width);
    QFETCH(float, height);
    const Fit fit = FitPicture(boxWidth, boxHeight, width, height);
    QTEST(fit.width, "fitWidth");
    QTEST(fit.height, "fitHeight");
    QTEST(fit.left, "left");
    QTEST(fit.top, "top");
    QTEST(fit.percent, "percent");
}

void TestPreviewGeometry::zoomLabel_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("label");
    // A zoom of 100 shows only the size with the first suffix; any other zoom shows the percent,
    // then the size in brackets with the second suffix, which carries the closing bracket.
    QTest::newRow("scaled") << 45 << QStringLiteral(" 45% (120532 bytes)");
    QTest::newRow("fits") << 100 << QStringLiteral(" 120532 bytes");
    // 0, which the fit of a very large picture gives, is labelled like 100 and not as a zoom of 0.
    QTest::newRow("rounds down to 0") << 0 << QStringLiteral(" 120532 bytes");
    QTest::newRow("one percent") << 1 << QStringLiteral(" 1% (120532 bytes)");
}

void TestPreviewGeometry::zoomLabel()
{
    QFETCH(int, percent);
    QTEST(ZoomLabel(percent, 120532, QStringLiteral(" bytes"), QStringLiteral(" bytes)")), "label");
}

void TestPreviewGeometry::box_data()
{
    QTest::addColumn<preview::Layout>("layout");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<double>("raiseWidth");
    QTest::addColumn<double>("raiseHeight");
    // w and h are the window's size; each raise column is 0 when the window need not grow,
    // otherwise the size to grow to. In the large rows a child's box is 2065 narrower and 390
    // lower than the window, and a top layout's box 2065 narrower and 315 lower.
    QTest::newRow("child, large") << Layout::Child << 6000. << 4000. << 3935 << 3610 << 0. << 0.;
    QTest::newRow("child, at the bounds")
        << Layout::Child << 3105. << 1425. << 1040 << 1015 << 0. << 1425.;
    // 4000 - 2065 gives 1935 wide, but the height stops at 1015 and the window is to be raised to
    // 1425 high.
    QTest::newRow("child, low") << Layout::Child << 4000. << 900. << 1935 << 1015 << 0. << 1425.;
    QTest::newRow("top, large") << Layout::Top << 6000. << 4000. << 3935 << 3685 << 0. << 0.;
    QTest::newRow("top, narrow and low")
        << Layout::Top << 1000. << 1330. << 1040 << 1015 << 1115. << 1330.;
    // 1331 is one above the 1330 of the row before, so no raise is asked for and the height is
    // 1331 - 315 = 1016, while the width stays at 1040.
    QTest::newRow("top, between") << Layout::Top << 2000. << 1331. << 1040 << 1016 << 0. << 0.;
    // The reduced layout loses less: 115 of the width and 305 of the height in the large row.
    QTest::newRow("reduced, large")
        << Layout::TopSmall << 3000. << 2000. << 2885 << 1695 << 0. << 0.;
    QTest::newRow("reduced, small")
        << Layout::TopSmall << 1115. << 1330. << 1000 << 1025 << 1115. << 1330.;
}

void TestPreviewGeometry::box()
{
    QFETCH(preview::Layout, layout);
    QFETCH(double, w);
    QFETCH(double, h);
    const Box box = PreviewBox(layout, w, h);
    QTEST(box.width, "boxWidth");
    QTEST(box.height, "boxHeight");
    QTEST(box.raiseWidthTo, "raiseWidth");
    QTEST(box.raiseHeightTo, "raiseHeight");
}

void TestPreviewGeometry::controls_data()
{
    QTest::addColumn<preview::Layout>("layout");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    // dir left, file left, frame left, text width, frame top, file height, text height
    QTest::addColumn<QList<double>>("places");
    // The left places follow the box width: at w 3105 the box is 1040, as in box_data, and the dir
    // left is 10 past it (1050), the file left 5 short (1035) and the text width 20 short (1020).
    QTest::newRow("child, wide and high")
        << Layout::Child << 5000. << 3000.
        << QList<double>{2945, 2930, 2945, 2915, 2055, 1075, 2600};
    QTest::newRow("child, narrow and low")
        << Layout::Child << 3105. << 2015. << QList<double>{1050, 1035, 1050, 1020, 1080, 90, 1615};
    // The top layout's rows expect -1 for the dir left, and the reduced layout's rows expect -1
    // for all three lefts.
    QTest::newRow("top, wide and high")
        << Layout::Top << 5000. << 3000. << QList<double>{-1, 2945, 2945, 2915, 2135, 2120, 2640};
    QTest::newRow("top, narrow and low")
        << Layout::Top << 3000. << 1330. << QList<double>{-1, 1050, 1050, 1020, 490, 505, 1050};
    QTest::newRow("reduced, wide")
        << Layout::TopSmall << 5000. << 3000. << QList<double>{-1, -1, -1, 4895, 2135, 2120, 2640};
    QTest::newRow("reduced, narrow")
        << Layout::TopSmall << 3105. << 1000. << QList<double>{-1, -1, -1, 3000, 490, 505, 1050};
}

void TestPreviewGeometry::controls()
{
    QFETCH(preview::Layout, layout);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(QList<double>, places);
    const Controls c = ControlPlaces(layout, w, h);
    QCOMPARE((QList<double>{c.dirLeft, c.fileLeft, c.frameLeft, c.textWidth, c.frameTop,
                            c.fileHeight, c.textHeight}),
             places);
}

void TestPreviewGeometry::widerColumn_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<int>("boxWidth");
    // dir left, dir width, file left, file width, frame left, text width
    QTest::addColumn<QList<double>>("places");
    // 6000 - 2065 - 500 gives the box width 3435, and the dir left is again 10 past it; the dir
    // and file widths stay 2435 and 2460 in both rows.
    QTest::newRow("wide") << 6000. << 3435 << QList<double>{3445, 2435, 3430, 2460, 3445, 3415};
    // 3605 - 2065 - 500 = 1040, the least box width in box_data, so the lefts match the narrow
    // child rows.
    QTest::newRow("too narrow for the wider column")
        << 3605. << 1040 << QList<double>{1050, 2435, 1035, 2460, 1050, 1020};
}

// A right-hand column 500 twips wider than designed takes them from the
// preview area.
void TestPreviewGeometry::widerColumn()
{
    QFETCH(double, w);
    // The same extra width goes to the box and to the places.
    QTEST(PreviewBox(Layout::Child, w, 4000, 500).width, "boxWidth");
    const Controls c = ControlPlaces(Layout::Child, w, 4000, 500);
    QTEST((QList<double>{c.dirLeft, c.dirWidth, c.fileLeft, c.fileWidth, c.frameLeft, c.textWidth}),
          "places");
}

void TestPreviewGeometry::alignedChild_data()
{
    QTest::addColumn<double>("mainWidth");
    QTest::addColumn<double>("mainHeight");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<double>("currentHeight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // With neither panel shown the child gets 8825 by 6015. The tool bar costs 420 of height and
    // the log panel 2000, and both together cost their sum: 6015 - 2420 = 3595.
    QTest::newRow("neither shown") << 9000. << 9000. << false << false << 2000. << 8825. << 6015.;
    QTest::newRow("tool bar") << 9000. << 9000. << false << true << 2000. << 8825. << 5595.;
    QTest::newRow("log panel") << 9000. << 9000. << true << false << 2000. << 8825. << 4015.;
    QTest::newRow("both") << 9000. << 9000. << true << true << 2000. << 8825. << 3595.;
    // When 5000 high leaves too little room, a current height of 2000 is kept, while a current
    // 1000 is raised to 1425.
    QTest::newRow("both, 5000 high: unchanged")
        << 9000. << 5000. << true << true << 2000. << 8825. << 2000.;
    QTest::newRow("both, 5000 high: raised")
        << 9000. << 5000. << true << true << 1000. << 8825. << 1425.;
    // A narrow main window still gives a width of 3200, and the height comes out as 1425.
    QTest::newRow("little room: raised")
        << 2000. << 4000. << false << false << 3000. << 3200. << 1425.;
}

void TestPreviewGeometry::alignedChild()
{
    QFETCH(double, mainWidth);
    QFETCH(double, mainHeight);
    QFETCH(bool, log);
    QFETCH(bool, toolbar);
    QFETCH(double, currentHeight);
    // The third field, 1800, comes back as the child's top; the left is 0 in every row.
    const Rect r = AlignedChild({mainWidth, mainHeight, 1800, log, toolbar}, currentHeight);
    QCOMPARE(r.left, 0.);
    QCOMPARE(r.top, 1800.);
    QTEST(r.width, "width");
    QTEST(r.height, "height");
}

void TestPreviewGeometry::snappedTop_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("snappedLeft");
    QTest::addColumn<double>("snappedTop");
    // A window 3000 by 2000 on a screen 19200 by 14400.
    QTest::newRow("900 from the left: snaps") << 900. << 5000. << 0. << 5000.;
    QTest::newRow("1000 from the left: stays") << 1000. << 5000. << 1000. << 5000.;
    // A left past the screen's left edge is brought to 0.
    QTest::newRow("left of the screen") << -999. << 5000. << 0. << 5000.;
    QTest::newRow("near the right edge") << 15300. << 5000. << 16200. << 5000.;
    QTest::newRow("near the top") << 5000. << 999. << 5000. << 0.;
    // The bottom edge, 11500 + 2000 = 13500, is 900 from 14400, and the top snaps to 11985; at
    // 11400 the gap is 1000 and the top stays.
    QTest::newRow("near the bottom") << 5000. << 11500. << 5000. << 11985.;
    QTest::newRow("1000 from the bottom: stays") << 5000. << 11400. << 5000. << 11400.;
}

void TestPreviewGeometry::snappedTop()
{
    QFETCH(double, left);
    QFETCH(double, top);
    const Rect r = SnappedTop({left, top, 3000, 2000}, 19200, 14400);
    QTEST(r.left, "snappedLeft");
    QTEST(r.top, "snappedTop");
    QCOMPARE(r.width, 3000.);
    QCOMPARE(r.height, 2000.);
}

void TestPreviewGeometry::storedPlace_data()
{
    QTest::addColumn<QString>("position");
    // The stored text lists left, width, top, height, while Rect is built as left, top, width,
    // height, so the current place passed in is left 111, top 333, width 222, height 444.
    QTest::addColumn<QList<double>>("place"); // left, width, top, height
    QTest::newRow("taken as it is")
        << QStringLiteral("0,4600,0,4200") << QList<double>{0, 4600, 0, 4200};
    // A negative left goes to 0 and a width of 99999 falls back to 4600, while the top and height,
    // being in range, are kept.
    QTest::newRow("negative left, too wide")
        << QStringLiteral("-15,99999,10,200") << QList<double>{0, 4600, 10, 200};
    // Off the screen, all four come back as 0, 4600, 0 and 4200.
    QTest::newRow("off the screen")
        << QStringLiteral("20000,-1,15000,15000") << QList<double>{0, 4600, 0, 4200};
    // Parts that do not read as numbers, or are empty, keep the current value, and so do parts
    // past the end of the text.
    QTest::newRow("unreadable parts keep the current value")
        << QStringLiteral("x,5000,,y") << QList<double>{111, 5000, 333, 444};
    QTest::newRow("missing parts") << QStringLiteral("30") << QList<double>{30, 222, 333, 444};
    QTest::newRow("fractions") << QStringLiteral("7.5,3000.25,1,2")
                               << QList<double>{7.5, 3000.25, 1, 2};
}

void TestPreviewGeometry::storedPlace()
{
    QFETCH(QString, position);
    const Rect r = StoredPlace(position, 19200, 14400, {111, 333, 222, 444});
    QTEST((QList<double>{r.left, r.width, r.top, r.height}), "place");
}

void TestPreviewGeometry::captionFolder_data()
{
    QTest::addColumn<QString>("folder");
    // Titles are measured in characters; a title fits when its size is at most the room.
    QTest::addColumn<int>("room");      // characters
    QTest::addColumn<QString>("shown"); // behind the head
    const QString deep = QStringLiteral("C:\\kelpa\\cache\\127.0.0.1_8737\\docs\\guide\\");
    // The head is 22 characters, the deep folder 41 and the closing bracket 1, so 64 is exactly
    // the whole title.
    QTest::newRow("whole when it fits")
        << deep << 64 << QStringLiteral("C:\\kelpa\\cache\\127.0.0.1_8737\\docs\\guide\\)");
    // One less and the next-to-last folder becomes an ellipsis of a single character: 22 + 38 + 1
    // = 61.
    QTest::newRow("the folder before the last gives way first")
        << deep << 63 << QStringLiteral("C:\\kelpa\\cache\\127.0.0.1_8737\\…\\guide\\)");
    // Then the folders before it join the ellipsis, working leftwards: 22 + 23 + 1 = 46.
    QTest::newRow("then the ones before it")
        << deep << 46 << QStringLiteral("C:\\kelpa\\cache\\…\\guide\\)");
    QTest::newRow("down to the drive") << deep << 34 << QStringLiteral("C:\\…\\guide\\)");
    // When nothing fits, the shortest form is still returned, here 22 + 9 = 31 characters, not
    // anything shorter.
    QTest::newRow("nothing fits: the count and the last folder stay")
        << deep << 10 << QStringLiteral("…\\guide\\)");
    QTest::newRow("a folder of one part stays whole")
        << QStringLiteral("C:\\") << 10 << QStringLiteral("C:\\)");
    // A folder that does not end in a separator is still split on its separators, and its last
    // part is shown.
    QTest::newRow("a folder without its closing separator")
        << QStringLiteral("cache\\site") << 10 << QStringLiteral("…\\site)");
}

// The count and the last folder stay in sight; the middle gives way.
void TestPreviewGeometry::captionFolder()
{
    QFETCH(QString, folder);
    QFETCH(int, room);
    QFETCH(QString, shown);
    const QString head = QStringLiteral("Vorschau (16 Dateien, ");
    // The lambda is the fit check handed in, so each candidate title is tested against the room;
    // the result must be the head followed by the expected folder.
    QCOMPARE(FittedFolderCaption(head, folder, QStringLiteral(")"),
                                 [&](const QString& title) { return title.size() <= room; }),
             head + shown);
}

KELPA_TEST_MAIN(TestPreviewGeometry)
#include "test_preview_geometry.moc"

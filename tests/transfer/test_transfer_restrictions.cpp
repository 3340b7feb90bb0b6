// The site, word and file-type limits of a URL.

#include "main/Kelpa.h"
#include "tests/support/TestMain.h"
#include "transfer/Restrictions.h"

using namespace transfer;

// QtTest runs each private slot as a test function and feeds each one ending in _data its rows by
// name. It calls init before every test function, so each test starts from cleared restriction
// settings in the KELPA namespace.
class TestTransferRestrictions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void einschraenkung_data();
    void einschraenkung();
    void homeHosts_data();
    void homeHosts();
    void unrestrictedOnce();
    void addHomeHost();
};

// Restriction settings live outside the test object, so whatever one row or test sets would
// otherwise carry into the next. Link and FileName are not cleared here because every test that
// calls Einschraenkung sets both itself.
void TestTransferRestrictions::init()
{
    using namespace KELPA;
    Unrestricted = 0;
    NoSite.clear();
    OnlySiteRun.clear();
    HomeHostsRun.clear();
    Images = 0;
    MaskedImages.clear();
    NoExternalBanners = 0;
    Exclude.clear();
    HomePrefix.clear();
}

// Each row sets one link and one combination of restrictions. The excluded column holds the value
// LinkExcluded must have after Einschraenkung: 1 for a dropped link, 0 for a kept one.
void TestTransferRestrictions::einschraenkung_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("noSite");
    QTest::addColumn<QString>("onlySite");
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<int>("noBanners");
    QTest::addColumn<QString>("exclude");
    QTest::addColumn<int>("excluded");

    // This host does not contain the site word a.example used below, so its links count as outside
    // the site.
    const QString out = "http://other.example/p/";
    QTest::newRow("nothing set") << "http://a.example/x.zip"
                                 << "x.zip"
                                 << ""
                                 << "" << 0 << "" << 0 << "" << 0;
    QTest::newRow("excluded type, any case") << "http://a.example/x.ZiP"
                                             << "x.ZiP"
                                             << ""
                                             << "" << 0 << "" << 0 << "exe zip" << 1;
    // The link path and the file name both end in .txt, so zip only appears before the last dot.
    // The row expects the link to be kept.
    QTest::newRow("type only after the last dot") << "http://a.example/zip.txt"
                                                  << "x.zip.txt"
                                                  << ""
                                                  << "" << 0 << "" << 0 << "zip" << 0;
    // The type zi must equal a listed word as a whole; being the start of zip is not enough.
    QTest::newRow("type word, not part of a word") << "http://a.example/x.zi"
                                                   << "x.zi"
                                                   << ""
                                                   << "" << 0 << "" << 0 << "zip" << 0;
    QTest::newRow("no dot") << "http://a.example/zip"
                            << "zip"
                            << ""
                            << "" << 0 << "" << 0 << "zip" << 0;
    // The blanks around evil and the upper case in the host do not prevent the match.
    QTest::newRow("forbidden word in host") << "http://www.EVIL.example/"
                                            << "index.htm"
                                            << "  evil  "
                                            << "" << 0 << "" << 0 << "" << 1;
    QTest::newRow("forbidden word in path") << "http://a.example/CGI-bin/q"
                                            << "q.htm"
                                            << "ads cgi-bin"
                                            << "" << 0 << "" << 0 << "" << 1;
    // A setting made only of blanks behaves like an empty one and leaves the link allowed.
    QTest::newRow("blanks only restrict nothing") << "http://a.example/"
                                                  << "index.htm"
                                                  << "   "
                                                  << "  " << 0 << "" << 0 << "" << 0;
    QTest::newRow("inside the site") << "http://www.A.example/x.html"
                                     << "x.html"
                                     << ""
                                     << "b.example a.example" << 0 << "" << 0 << "" << 0;
    // With Images at 0, even an image outside the site is dropped.
    QTest::newRow("outside, no images") << out + "i.jpg"
                                        << "i.jpg"
                                        << ""
                                        << "a.example" << 0 << "" << 0 << "" << 1;
    // With Images at 1, the outside rows below keep the media types jpeg, rm and qt, matched in
    // any case. They drop a page and a file without a type.
    QTest::newRow("outside image") << out + "i.JPEG"
                                   << "i.JPEG"
                                   << ""
                                   << "a.example" << 1 << "" << 0 << "" << 0;
    QTest::newRow("outside RealMedia") << out + "s.rm"
                                       << "s.rm"
                                       << ""
                                       << "a.example" << 1 << "" << 0 << "" << 0;
    QTest::newRow("outside QuickTime") << out + "m.qt"
                                       << "m.qt"
                                       << ""
                                       << "a.example" << 1 << "" << 0 << "" << 0;
    QTest::newRow("outside page") << out + "p.html"
                                  << "p.html"
                                  << ""
                                  << "a.example" << 1 << "" << 0 << "" << 1;
    QTest::newRow("outside without type") << out + "p"
                                          << "p"
                                          << ""
                                          << "a.example" << 1 << "" << 0 << "" << 1;
    // Exclude is checked even for an image that Images would let through, and GIF still matches
    // gif.
    QTest::newRow("outside image of excluded type") << out + "i.gif"
                                                    << "i.gif"
                                                    << ""
                                                    << "a.example" << 1 << "" << 0 << "GIF" << 1;
    // NoExternalBanners drops outside images that Images alone would keep. The next row shows that
    // a host containing a word from MaskedImages, in any case, is kept anyway.
    QTest::newRow("no banners") << out + "i.gif"
                                << "i.gif"
                                << ""
                                << "a.example" << 1 << "" << 1 << "" << 1;
    QTest::newRow("no banners, masked") << "http://cdn.example/i.gif"
                                        << "i.gif"
                                        << ""
                                        << "a.example" << 1 << "CDN" << 1 << "" << 0;
    // Here the masked host keeps a page that the outside rule would otherwise drop, even without
    // the banner setting.
    QTest::newRow("masked page") << "http://cdn.example/p.html"
                                 << "p.html"
                                 << ""
                                 << "a.example" << 1 << "cdn" << 0 << "" << 0;
}

// Images and NoExternalBanners are int16_t, so their int columns are narrowed before assignment.
// Einschraenkung reads only these settings and reports through LinkExcluded, which QTEST compares
// with the row's excluded column.
void TestTransferRestrictions::einschraenkung()
{
    using namespace KELPA;
    QFETCH(QString, link);
    QFETCH(QString, fileName);
    QFETCH(QString, noSite);
    QFETCH(QString, onlySite);
    QFETCH(int, images);
    QFETCH(QString, masked);
    QFETCH(int, noBanners);
    QFETCH(QString, exclude);
    Link = link;
    FileName = fileName;
    NoSite = noSite;
    OnlySiteRun = onlySite;
    Images = int16_t(images);
    MaskedImages = masked;
    NoExternalBanners = int16_t(noBanners);
    Exclude = exclude;
    Einschraenkung();
    QTEST(int(LinkExcluded), "excluded");
}

// The hosts of the home restriction match a URL's host, whole and without
// its port; the user's own site words match anywhere in it.
void TestTransferRestrictions::homeHosts_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("hosts");
    QTest::addColumn<QString>("onlySite");
    QTest::addColumn<int>("excluded");
    const QString away = "http://localhost:8000/away.html?ref=127.0.0.1";
    QTest::newRow("home host in another server's query") << away << " 127.0.0.1"
                                                         << "" << 1;
    // With an empty host, no home host can match, so the link is dropped.
    QTest::newRow("a link without a host") << "http:///x.html"
                                           << " 127.0.0.1"
                                           << "" << 1;
    QTest::newRow("a longer host") << "http://127.0.0.10/x.html"
                                   << " 127.0.0.1"
                                   << "" << 1;
    // The part before @ is user information, not the host, so localhost is what gets compared.
    QTest::newRow("home host as the user part") << "http://127.0.0.1@localhost/x.html"
                                                << " 127.0.0.1"
                                                << "" << 1;
    // Only the second home host matches. It is compared without regard to case and without the
    // :8080 port.
    QTest::newRow("any case, port left out") << "HTTP://WWW.A.example:8080/x.html"
                                             << " b.example www.a.example"
                                             << "" << 0;
    QTest::newRow("without scheme, as fetched") << "127.0.0.1:8080/d/x.html"
                                                << " 127.0.0.1"
                                                << "" << 0;
    // A word from OnlySiteRun is searched in the whole link, query included. So this link passes
    // even though its host is not a home host.
    QTest::newRow("the user's word anywhere") << away << " 127.0.0.1"
                                              << "ref=" << 0;
}

// The file name is fixed so that only the host rules decide. Each host list starts with a blank,
// the same separator AddHomeHost puts between entries.
void TestTransferRestrictions::homeHosts()
{
    using namespace KELPA;
    QFETCH(QString, link);
    QFETCH(QString, hosts);
    QFETCH(QString, onlySite);
    Link = link;
    FileName = "x.html";
    HomeHostsRun = hosts;
    OnlySiteRun = onlySite;
    Einschraenkung();
    QTEST(int(LinkExcluded), "excluded");
}

// Unrestricted lets exactly one call skip every check and is reset to 0 by that call. The second
// call, with the same forbidden word, drops the link.
void TestTransferRestrictions::unrestrictedOnce()
{
    using namespace KELPA;
    Link = "http://evil.example/";
    FileName = "index.htm";
    NoSite = "evil";
    Unrestricted = 1;
    Einschraenkung();
    QCOMPARE(LinkExcluded, 0);
    QCOMPARE(Unrestricted, 0);
    Einschraenkung();
    QCOMPARE(LinkExcluded, 1);
}

// AddHomeHost appends the host after a blank to both HomeHostsRun and HomePrefix and returns true.
// A host already present in another case, or an empty one, returns false and leaves the lists
// unchanged. OnlySiteRun is never touched.
void TestTransferRestrictions::addHomeHost()
{
    using namespace KELPA;
    OnlySiteRun = "site";
    HomeHostsRun = "www.a.example.org";
    HomePrefix = "www.a.example.org";
    QVERIFY(AddHomeHost("a.example"));
    QCOMPARE(HomeHostsRun, "www.a.example.org a.example");
    QCOMPARE(HomePrefix, "www.a.example.org a.example");
    QVERIFY(!AddHomeHost("A.Example"));
    QCOMPARE(HomeHostsRun, "www.a.example.org a.example");
    QVERIFY(!AddHomeHost(""));
    QCOMPARE(OnlySiteRun, "site");
}

// The test class is declared with Q_OBJECT inside this source file, so the moc output included
// below is needed for it to link.
KELPA_TEST_MAIN(TestTransferRestrictions)
#include "test_transfer_restrictions.moc"

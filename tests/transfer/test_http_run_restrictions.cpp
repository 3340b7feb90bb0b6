// Link restrictions over a whole run: a page on 127.0.0.1 links to pages,
// images and an archive on the same host and on the same server spelled
// "localhost"; each setting decides what is requested and saved.

#include "tests/support/TestMain.h"
#include "tests/transfer/HttpRunFixture.h"

using namespace testsupport;
using namespace KELPA;

namespace {

const SitePages Mixed{
    {"/index.html", "<html><a href=\"/a.html\">a</a> <a href=\"@2/b.html\">b</a>"
                    "<img src=\"/pic.gif\"><img src=\"@2/ext.gif\">"
                    "<a href=\"@2/ext2.gif\">banner</a><a href=\"/doc.zip\">zip</a>"
                    "<a href=\"/secret.html\">s</a></html>"},
    {"/a.html", "<html>a</html>"},
    {"/b.html", "<html>b</html>"},
    {"/secret.html", "<html>s</html>"},
    {"/pic.gif", "GIF89a"},
    {"/ext.gif", "GIF89a"},
    {"/ext2.gif", "GIF89a"},
    {"/doc.zip", "PK"},
};

// One row's settings, copied into the program's globals by restrictions(). The defaults (images
// on, the rest empty or 0) are the values that restrictions() puts back after the run, so a row
// names only what it changes.
struct Restriction {
    QString onlySite = {};
    QString noSite = {};
    QString exclude = {};
    int images = 1;
    int noExternalBanners = 0;
    int restHome = 0;
};

} // namespace

// Needed so that a QTest data column can hold a Restriction.
Q_DECLARE_METATYPE(Restriction)

class TestHttpRunRestrictions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartOnce(); }
    void restrictions_data();
    void restrictions();
    void relocationsAndTheHome_data();
    void relocationsAndTheHome();
};

void TestHttpRunRestrictions::restrictions_data()
{
    QTest::addColumn<Restriction>("restriction");
    QTest::addColumn<QStringList>("saved");
    // With no restriction, every one of the eight pages is saved: depth 2 reaches each link of the
    // start page.
    QTest::newRow("none") << Restriction{}
                          << QStringList{"a.html",   "b.html",     "doc.zip", "ext.gif",
                                         "ext2.gif", "index.html", "pic.gif", "secret.html"};
    // Media files of the other host still pass.
    QTest::newRow("only site") << Restriction{.onlySite = "127.0.0.1"}
                               << QStringList{"a.html",     "doc.zip", "ext.gif",    "ext2.gif",
                                              "index.html", "pic.gif", "secret.html"};
    // No external banners removes the other host's two images, whether embedded (ext.gif) or only
    // linked (ext2.gif).
    QTest::newRow("only site, no external banners")
        << Restriction{.onlySite = "127.0.0.1", .noExternalBanners = 1}
        << QStringList{"a.html", "doc.zip", "index.html", "pic.gif", "secret.html"};
    // Images are not searched for, and the linked one of the other host is refused.
    QTest::newRow("only site, no images")
        << Restriction{.onlySite = "127.0.0.1", .images = 0}
        << QStringList{"a.html", "doc.zip", "index.html", "secret.html"};
    // Restricting to the home host, with external banners off, saves the same files as the "only
    // site, no external banners" row.
    QTest::newRow("home host only")
        << Restriction{.noExternalBanners = 1, .restHome = 1}
        << QStringList{"a.html", "doc.zip", "index.html", "pic.gif", "secret.html"};
    QTest::newRow("no site: the other host")
        << Restriction{.noSite = "localhost"}
        << QStringList{"a.html", "doc.zip", "index.html", "pic.gif", "secret.html"};
    // NoSite holds space-separated words. "zzz" matches nothing, and "SECRET" removes secret.html
    // although the case differs.
    QTest::newRow("no site: a word in any case")
        << Restriction{.noSite = "zzz SECRET"}
        << QStringList{"a.html",   "b.html",     "doc.zip", "ext.gif",
                       "ext2.gif", "index.html", "pic.gif"};
    // Exclude lists extensions with any case: "ZIP" drops doc.zip, and "exe" matches nothing.
    QTest::newRow("excluded extension")
        << Restriction{.exclude = "exe ZIP"}
        << QStringList{"a.html",     "b.html",  "ext.gif",    "ext2.gif",
                       "index.html", "pic.gif", "secret.html"};
    // With images off, both embedded images are dropped, while ext2.gif, which is reached through
    // an anchor, is still saved.
    QTest::newRow("no images") << Restriction{.images = 0}
                               << QStringList{"a.html",   "b.html",     "doc.zip",
                                              "ext2.gif", "index.html", "secret.html"};
}

void TestHttpRunRestrictions::restrictions()
{
    QFETCH(Restriction, restriction);
    QFETCH(QStringList, saved);
    HttpTestServer server;
    ServeSite(server, Mixed);
    // Depth 2: the start page and the files it links to.
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    LocalBrowsing = 1;
    Timeout = 10;
    OnlySite = restriction.onlySite;
    NoSite = restriction.noSite;
    Exclude = restriction.exclude;
    Images = int16_t(restriction.images);
    NoExternalBanners = int16_t(restriction.noExternalBanners);
    RestHome = int16_t(restriction.restHome);
    // HomePrefix and MaskedImages are cleared so that nothing left by an earlier run or case
    // shapes this one.
    HomePrefix.clear();
    MaskedImages.clear();

    // The settings are put back before the first check, because a failing QVERIFY returns at once
    // and would otherwise leave them set for the next case.
    const bool ended = StartRun();
    OnlySite.clear();
    NoSite.clear();
    Exclude.clear();
    Images = 1;
    NoExternalBanners = RestHome = 0;
    QVERIFY(!ended);

    QCOMPARE(SavedNames().join(QLatin1Char(' ')), saved.join(QLatin1Char(' ')));
    // One record and one request for each saved file: a refused link is never requested at all.
    QCOMPARE(GotRecords(), saved.size());
    QCOMPARE(server.requests().size(), saved.size());
    int rewritten = 0;
    const QStringList broken = BrokenLinks(rewritten);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1String(", "))));
    // An empty KELPA.NOT means no link was left over for a completion.
    QVERIFY(ReadFile(QStringLiteral("KELPA.NOT")).isEmpty());
}

void TestHttpRunRestrictions::relocationsAndTheHome_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArrayList>("asked");
    // The start URL's relocation makes the other host a home host.
    QTest::newRow("start relocated")
        << QByteArray("/start")
        << QByteArrayList{"/start",  "/index.html", "/go/partner", "/partner.html",
                          "/a.html", "/go/same",    "/same.html",  "/b.html"};
    // A relocation further down leads there for no file, and opens no host.
    QTest::newRow("later relocation")
        << QByteArray("/index.html")
        << QByteArrayList{"/index.html", "/go/partner", "/a.html", "/go/same", "/same.html"};
}

// With "Restrict to Home-Site", the start URL's relocations widen the run's
// home; any later one is followed only to where the home already reaches.
void TestHttpRunRestrictions::relocationsAndTheHome()
{
    QFETCH(QByteArray, start);
    HttpTestServer server;
    ServeSite(server, {{"/index.html", "<a href=\"/go/partner\">p</a><a href=\"/a.html\">a</a>"
                                       "<a href=\"/go/same\">s</a>"},
                       {"/a.html", "<a href=\"@2/b.html\">b</a>"},
                       {"/partner.html", "partner"},
                       {"/same.html", "same"},
                       {"/b.html", "b"}});
    // Only /start and /go/partner are answered with relocations to the other host's spelling.
    // /go/same relocates on the host it was asked on.
    server.setAnswer("/start", HttpAnswer::redirect(OnBothHosts(server, "@2/index.html")));
    server.setAnswer("/go/partner", HttpAnswer::redirect(OnBothHosts(server, "@2/partner.html")));
    server.setAnswer("/go/same", HttpAnswer::redirect("/same.html"));
    // Depth 3 lets the run follow index.html, then a.html, then the b.html that a.html links to.
    PrepareRun(QString::fromLatin1("http://" + server.url(start)), 3);
    RestHome = 1;
    HomePrefix.clear();

    QVERIFY(!StartRun());
    RestHome = 0;
    // QTEST compares the server's targets, in the order they were requested, with this row's
    // "asked" column.
    QTEST(Targets(server), "asked");
}

KELPA_TEST_MAIN(TestHttpRunRestrictions)
#include "test_http_run_restrictions.moc"

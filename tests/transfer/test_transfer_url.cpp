// The URL split and the request text built from it.

#include "main/Kelpa.h"
#include "tests/support/TestMain.h"
#include "transfer/OnlineSearch.h"
#include "transfer/Request.h"
#include "transfer/UrlSplit.h"

using namespace transfer;

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot of the same name, and that slot then runs once per row, reading the row with QFETCH and
// QTEST. Several tests set and read global KELPA variables, so each row sets the state it needs
// before the call under test.
class TestTransferUrl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitUrl_data();
    void splitUrl();
    void slashLinkKeepsPort_data();
    void slashLinkKeepsPort();
    void absoluteLink_data();
    void absoluteLink();
    void resolveLink_data();
    void resolveLink();
    void defaultRequest();
    void withoutUserPart_data();
    void withoutUserPart();
    void localBase_data();
    void localBase();
    void requestInjection_data();
    void requestInjection();
};

// Each row gives a link without its scheme. It then gives what HostDateiPortTrennen must leave in
// the KELPA globals: the host, the path sent to the server, the URL of the path's folder, the port
// as a number, and whether a "/" was added to the link.
void TestTransferUrl::splitUrl_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("urlPath");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("slashAppended");

    // With nothing after the host, the request path becomes "/" and the link itself gets the
    // slash. That is why slashAppended is true here and in "port without path".
    QTest::newRow("host only") << "www.a.example"
                               << "www.a.example"
                               << "/"
                               << "http://www.a.example" << 80 << true;
    QTest::newRow("path") << "www.a.example/d/p.html"
                          << "www.a.example"
                          << "/d/p.html"
                          << "http://www.a.example/d" << 80 << false;
    QTest::newRow("port 8080") << "h:8080/x"
                               << "h"
                               << "/x"
                               << "http://h:8080" << 8080 << false;
    QTest::newRow("port 65535") << "h:65535/"
                                << "h"
                                << "/"
                                << "http://h:65535" << 65535 << false;
    QTest::newRow("port 0") << "h:0/"
                            << "h"
                            << "/"
                            << "http://h:0" << 0 << false;
    // A port out of range or not made only of digits ("65536", "abc", "80x") reads as 0. The
    // folder URL still carries the port text exactly as written.
    QTest::newRow("port 65536") << "h:65536/"
                                << "h"
                                << "/"
                                << "http://h:65536" << 0 << false;
    QTest::newRow("port abc") << "h:abc/"
                              << "h"
                              << "/"
                              << "http://h:abc" << 0 << false;
    QTest::newRow("port 80x") << "h:80x/"
                              << "h"
                              << "/"
                              << "http://h:80x" << 0 << false;
    QTest::newRow("port without path") << "h:8080"
                                       << "h"
                                       << "/"
                                       << "http://h:8080" << 8080 << true;
    QTest::newRow("ipv4 ephemeral port") << "127.0.0.1:54321/a/b.html"
                                         << "127.0.0.1"
                                         << "/a/b.html"
                                         << "http://127.0.0.1:54321/a" << 54321 << false;
    QTest::newRow("sent as it reads") << "h/a?x=1&amp;amp;y=2"
                                      << "h"
                                      << "/a?x=1&amp;amp;y=2"
                                      << "http://h" << 80 << false;
    QTest::newRow("URL in the query") << "h/d/go.html?to=http://e/x"
                                      << "h"
                                      << "/d/go.html?to=http://e/x"
                                      << "http://h/d" << 80 << false;
    // Blanks are escaped as %20 in the request path; the folder URL here has no blank left to
    // escape.
    QTest::newRow("blanks") << "h/my page 2.html"
                            << "h"
                            << "/my%20page%202.html"
                            << "http://h" << 80 << false;
}

void TestTransferUrl::splitUrl()
{
    QFETCH(QString, link);
    KELPA::Link = link;
    KELPA::Protocol = "http://";
    // HostDateiPortTrennen takes its input only from KELPA::Link and KELPA::Protocol, which are
    // set just above. It reports its results through other KELPA globals and its return value.
    const bool appended = HostDateiPortTrennen();
    QTEST(KELPA::HostName, "host");
    QTEST(KELPA::RequestPath, "path");
    QTEST(KELPA::UrlPath, "urlPath");
    // The cast makes the actual value an int, the type of the "port" column; QTEST needs the
    // fetched and actual types to match.
    QTEST(int(KELPA::Port), "port");
    QTEST(appended, "slashAppended");
    // The call may change Link only by appending "/", and only when it reports doing so.
    QCOMPARE(KELPA::Link, appended ? link + "/" : link);
}

// A link or Location that begins with "/" stays on the page's port, or goes
// to the server a base tag names.
void TestTransferUrl::slashLinkKeepsPort_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("base"); // empty: none
    QTest::addColumn<QString>("rootLink");
    QTest::newRow("port 8080") << "h:8080/d/p.html"
                               << ""
                               << "h:8080/x.html";
    // A named port 80 is dropped from the root, so ":80" and no port give the same "h/x.html".
    QTest::newRow("port 80 named") << "h:80/d/p.html"
                                   << ""
                                   << "h/x.html";
    QTest::newRow("no port") << "h/d/p.html"
                             << ""
                             << "h/x.html";
    // A base tag on another server moves the root there with that server's port. The base's scheme
    // and folder are not part of the root.
    QTest::newRow("base on another server") << "h:8080/d/p.html"
                                            << "http://other:81/b/"
                                            << "other:81/x.html";
    // A base naming the page's own server, in other case and with port 80, changes nothing: the
    // root stays "h".
    QTest::newRow("base on the page's server") << "h/d/p.html"
                                               << "http://H:80/b/"
                                               << "h/x.html";
    // A base with a scheme but no server leaves the page's server and port in place.
    QTest::newRow("base without a server") << "h:8080/d/p.html"
                                           << "http://"
                                           << "h:8080/x.html";
}

void TestTransferUrl::slashLinkKeepsPort()
{
    QFETCH(QString, page);
    QFETCH(QString, base);
    KELPA::Link = page;
    KELPA::Protocol = "http://";
    // The split must run first: SetBase and LinkRoot work on the host and port it stores in the
    // KELPA globals.
    HostDateiPortTrennen();
    if (!base.isEmpty())
        SetBase(base);
    // LinkRoot gives the server and port without a scheme or trailing slash, so "/x.html" is
    // appended to get a comparable link.
    QTEST(LinkRoot() + "/x.html", "rootLink");
}

void TestTransferUrl::absoluteLink_data()
{
    // AbsoluteLink gets the link value, the page's folder URL and the page's server. A link
    // relative to the folder gains the full folder URL. A link beginning with "/" or "//" comes
    // back as server and path without a scheme.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("urlPath");
    QTest::addColumn<QString>("link");

    const QString page = "http://h:8080/a/b";
    QTest::newRow("relative") << "x.html" << page << "http://h:8080/a/b/x.html";
    QTest::newRow("dot slash") << "./x.html" << page << "http://h:8080/a/b/x.html";
    QTest::newRow("root keeps port") << "/x.html" << page << "h:8080/x.html";
    QTest::newRow("no scheme") << "//o.example/x" << page << "o.example/x";
    QTest::newRow("absolute") << "http://o.example/x" << page << "http://o.example/x";
    QTest::newRow("double slash in the path")
        << "a//b.html" << page << "http://h:8080/a/b/a//b.html";
    QTest::newRow("double slash in a folder")
        << "img//x.png" << page << "http://h:8080/a/b/img//x.png";
    QTest::newRow("URL in the query")
        << "go.html?to=http://e/" << page << "http://h:8080/a/b/go.html?to=http://e/";
    // A lone "." yields an empty string, not the folder.
    QTest::newRow("dot") << "." << page << "";
    QTest::newRow("one up") << "../x.html" << page << "http://h:8080/a/x.html";
    QTest::newRow("up to the root") << "../../x.htm" << page << "http://h:8080/x.htm";
    QTest::newRow("above the host stops at the root")
        << "../../../x.htm" << page << "http://h:8080/x.htm";
    // Only dot segments are removed: the empty segment after "..", and doubled slashes elsewhere,
    // stay as written.
    QTest::newRow("up, then slashes") << "..//x" << page << "http://h:8080/a//x";
    QTest::newRow("dot segments inside")
        << "x/./../x/y.html" << page << "http://h:8080/a/b/x/y.html";
    // A trailing ".." names a folder, so the result keeps a final "/".
    QTest::newRow("dots at the end name a folder") << "x/.." << page << "http://h:8080/a/b/";
    QTest::newRow("root link with dots") << "/../t/./x.html" << page << "h:8080/t/x.html";
    QTest::newRow("absolute link above its root")
        << "http://o.example/../../b/t.html" << page << "http://o.example/b/t.html";
    // Dot segments are removed only before "?": "x/../q" becomes "q", while the query "p=../a/./b"
    // is left untouched.
    QTest::newRow("query keeps its dots")
        << "x/../q?p=../a/./b" << page << "http://h:8080/a/b/q?p=../a/./b";
    QTest::newRow("local page above its drive") << "../../../x.htm"
                                                << "/Z|/w/d"
                                                << "file://Z|/x.htm";
    QTest::newRow("page without host") << "/c/x.htm"
                                       << ""
                                       << "file://c/x.htm";
}

void TestTransferUrl::absoluteLink()
{
    QFETCH(QString, value);
    QFETCH(QString, urlPath);
    // The server argument is empty exactly when the folder URL is, as in the local rows.
    QTEST(AbsoluteLink(value, urlPath, urlPath.isEmpty() ? "" : "h:8080"), "link");
}

// A link of a page from a server made absolute as a browser makes it: the
// examples of RFC 3986 (5.4) against its base "http://a/b/c/d;p?q" (a link
// is followed without its fragment; "g:h" is a drive to the program), then
// what pages write that a browser reads its own way.
void TestTransferUrl::resolveLink_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("link");
    // Each list alternates a link value and its expected link. The loops below step by two, so
    // both lists must hold an even number of strings.
    const QStringList normal = {
        "g",     "http://a/b/c/g",     "./g",    "http://a/b/c/g",  "g/",      "http://a/b/c/g/",
        "/g",    "http://a/g",         "//g",    "http://g",        "?y",      "http://a/b/c/d;p?y",
        "g?y",   "http://a/b/c/g?y",   ";x",     "http://a/b/c/;x", "g;x",     "http://a/b/c/g;x",
        "g;x?y", "http://a/b/c/g;x?y", ".",      "http://a/b/c/",   "./",      "http://a/b/c/",
        "..",    "http://a/b/",        "../",    "http://a/b/",     "../g",    "http://a/b/g",
        "../..", "http://a/",          "../../", "http://a/",       "../../g", "http://a/g",
    };
    // These rows show that dots above the root stop at "/", and names that only contain dots are
    // not dot segments. Dots after "?" stay. "http:g", which carries the base's own scheme, is
    // taken as relative.
    const QStringList abnormal = {
        "../../../g",
        "http://a/g",
        "../../../../g",
        "http://a/g",
        "/./g",
        "http://a/g",
        "/../g",
        "http://a/g",
        "g.",
        "http://a/b/c/g.",
        ".g",
        "http://a/b/c/.g",
        "g..",
        "http://a/b/c/g..",
        "..g",
        "http://a/b/c/..g",
        "./../g",
        "http://a/b/g",
        "./g/.",
        "http://a/b/c/g/",
        "g/./h",
        "http://a/b/c/g/h",
        "g/../h",
        "http://a/b/c/h",
        "g;x=1/./y",
        "http://a/b/c/g;x=1/y",
        "g;x=1/../y",
        "http://a/b/c/y",
        "g?y/./x",
        "http://a/b/c/g?y/./x",
        "g?y/../x",
        "http://a/b/c/g?y/../x",
        "http:g",
        "http://a/b/c/g",
    };
    for (qsizetype i = 0; i < normal.size(); i += 2)
        QTest::addRow("normal %s", qPrintable(normal[i])) << normal[i] << normal[i + 1];
    for (qsizetype i = 0; i < abnormal.size(); i += 2)
        QTest::addRow("abnormal %s", qPrintable(abnormal[i])) << abnormal[i] << abnormal[i + 1];

    // A query-only link keeps the base's folder and page name and replaces only the query, so the
    // second "?" belongs to the new query.
    QTest::newRow("two question marks") << "??x=1"
                                        << "http://a/b/c/d;p??x=1";
    // Tab, CR and LF are dropped wherever they stand, and the leading blank and trailing control
    // character are trimmed, giving "g.html".
    QTest::newRow("tab and line breaks") << " \tg\n.ht\rml\x01"
                                         << "http://a/b/c/g.html";
    // Outside the query a backslash counts as "/". In "sub\e9.html" it leads into the folder
    // "sub"; a leading one makes a root link, and two make a link to another server.
    QTest::newRow("backslashes") << "sub\\e9.html"
                                 << "http://a/b/c/sub/e9.html";
    QTest::newRow("backslash first") << "\\e10.html"
                                     << "http://a/e10.html";
    QTest::newRow("two backslashes first") << "\\\\host\\w.html"
                                           << "http://host/w.html";
    // Inside the query a backslash stays as written.
    QTest::newRow("backslash in the query") << "q?a\\b"
                                            << "http://a/b/c/q?a\\b";
    // "%2e", in either case, counts as "." when it forms a whole segment; inside a name, as in
    // "a%2ex", it stays escaped.
    QTest::newRow("escaped dot") << "sub/%2e/p1.html"
                                 << "http://a/b/c/sub/p1.html";
    QTest::newRow("escaped dots") << "sub/x/%2E%2e/p2.html"
                                  << "http://a/b/c/sub/p2.html";
    QTest::newRow("escaped dots first") << "%2e%2e/p3.html"
                                        << "http://a/b/p3.html";
    QTest::newRow("escaped dot in a name") << "a%2ex/y.html"
                                           << "http://a/b/c/a%2ex/y.html";
    // A scheme equal to the base's in any case and followed by "/" is read as a root link on the
    // base's server.
    QTest::newRow("same scheme, root") << "HTTP:/ex/s2.html"
                                       << "http://a/ex/s2.html";
    // A double quote is escaped as %22.
    QTest::newRow("quote") << "e3\"x.html"
                           << "http://a/b/c/e3%22x.html";
    // A link with its own scheme keeps that scheme's case, but its dot segments are still removed.
    QTest::newRow("absolute as written") << "HTTP://o/x/../y"
                                         << "HTTP://o/y";
}

void TestTransferUrl::resolveLink()
{
    QFETCH(QString, value);
    QString link = ResolveLink(value, "http://a/b/c", "d;p", "a");
    // The scheme of a link without one is put in front when it is named.
    if (!link.contains(QLatin1String("://")))
        link.prepend(QLatin1String("http://"));
    QTEST(link, "link");
}

// With Host, If-Modified-Since, Referer and User-Agent empty, the expected request uses defaults.
// These are the server and port from the split, the folder URL plus "/" as referer, and a built-in
// agent. The empty If-Modified-Since gets no line. Headers come in a fixed order and end with a
// blank line.
void TestTransferUrl::defaultRequest()
{
    using namespace KELPA;
    Link = "h:8080/d/p.html";
    Protocol = "http://";
    // The split fills the path, server and folder URL that CurrentRequestValues reads along with
    // the globals set below.
    HostDateiPortTrennen();
    Connection = "close";
    Accept = "*/*";
    Host.clear();
    IfModifiedSince.clear();
    Referer.clear();
    UserAgent.clear();
    QCOMPARE(RequestText(CurrentRequestValues()),
             QByteArray("GET /d/p.html HTTP/1.0\r\n"
                        "Connection: close\r\n"
                        "Host: h:8080\r\n"
                        "Accept: */*\r\n"
                        "Referer: http://h:8080/d/\r\n"
                        "User-Agent: Kelpa 5.0 (http://www.kelpa.example/)\r\n"
                        "\r\n"));

    // Values that are set replace each default, and a given If-Modified-Since line is placed
    // between Accept and Referer.
    Host = "v.example";
    IfModifiedSince = "Sat, 01 Jan 2000 00:00:00 GMT";
    Referer = "http://r.example/";
    UserAgent = "Agent";
    const QByteArray text = RequestText(CurrentRequestValues());
    QVERIFY(text.contains("\r\nHost: v.example\r\n"));
    QVERIFY(text.contains("\r\nAccept: */*\r\nIf-Modified-Since: Sat, 01 Jan 2000 00:00:00 GMT\r\n"
                          "Referer: http://r.example/\r\nUser-Agent: Agent\r\n\r\n"));
}

void TestTransferUrl::requestInjection_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Each of the seven request values gets three rows: CR LF, a lone LF, and NUL with NEL
    // (U+0085). None of these may end a header line early.
    const QString evil = "x\r\nX-Evil: 1";
    for (const char* field :
         {"path", "connection", "host", "accept", "ifModifiedSince", "referer", "userAgent"}) {
        QTest::addRow("%s CR LF", field) << field << evil;
        QTest::addRow("%s LF", field) << field << "x\nX-Evil: 1";
        // The length 5 is given because the literal holds a NUL, and a read that stops at the
        // first zero would cut it short.
        QTest::addRow("%s NUL and NEL", field) << field << QString::fromUtf16(u"x\0y\u0085z", 5);
    }
}

void TestTransferUrl::requestInjection()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    // If-Modified-Since is empty here, so its header line appears only in the rows that fill it.
    RequestValues values{"/", "close", "h", "*/*", "", "http://h/", "Agent"};
    QHash<QString, QString*> fields = {{"path", &values.path},
                                       {"connection", &values.connection},
                                       {"host", &values.host},
                                       {"accept", &values.accept},
                                       {"ifModifiedSince", &values.ifModifiedSince},
                                       {"referer", &values.referer},
                                       {"userAgent", &values.userAgent}};
    *fields.value(field) = field == "path" ? "/" + value : value;

    const QByteArray text = RequestText(values);
    // The blank line that ends the header must occur once, at the very end; an injected CR LF CR
    // LF would show up earlier.
    QCOMPARE(text.indexOf("\r\n\r\n"), text.size() - 4);
    // Dropping the final blank line and treating CR LF and a lone LF alike turns any stray line
    // break into a line of its own.
    const QList<QByteArray> lines = text.chopped(4).replace("\r\n", "\n").split('\n');
    // The count is the request line plus five headers, or plus six when the If-Modified-Since
    // value under test fills its line.
    QCOMPARE(lines.size(), field == "ifModifiedSince" ? 7 : 6);
    for (const QByteArray& line : lines) {
        QVERIFY2(!line.startsWith("X-Evil"), line.constData());
        for (const char ch : line)
            QVERIFY2(uchar(ch) >= 0x20 && ch != 0x7F, line.constData());
    }
    // A CR LF in the path is percent-escaped rather than dropped, as is the blank, giving "%0D%0A"
    // and "%20".
    if (field == "path" && value.contains('\r'))
        QCOMPARE(lines.first(), "GET /x%0D%0AX-Evil:%201 HTTP/1.0");
}

// A user part goes, an "@" in the path stays.
void TestTransferUrl::withoutUserPart_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("bare");
    QTest::newRow("with scheme") << "http://u:pw@h/a.html"
                                 << "http://h/a.html";
    QTest::newRow("without scheme") << "u:pw@h:8080/a.html"
                                    << "h:8080/a.html";
    QTest::newRow("bare host") << "http://u:pw@h"
                               << "http://h";
    // An "@" after the first "/" of the path is part of the path, not a user part.
    QTest::newRow("at in the path") << "http://h/a:b@c.html"
                                    << "http://h/a:b@c.html";
    // Only a user part that holds ":" is removed; "me@h" stays as written.
    QTest::newRow("user without password") << "http://me@h/a.html"
                                           << "http://me@h/a.html";
    QTest::newRow("none") << "http://h:8080/a.html"
                          << "http://h:8080/a.html";
}

void TestTransferUrl::withoutUserPart()
{
    QFETCH(QString, url);
    QTEST(transfer::WithoutUserPart(url), "bare");
}

// A local page's folder, whichever separator its path uses.
void TestTransferUrl::localBase_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    // LocalBase cuts at the last separator, "\" or "/", whichever comes later. With no separator
    // it returns an empty string.
    QTest::newRow("backslashes") << "Z:\\w\\a.html"
                                 << "Z:\\w";
    QTest::newRow("slashes") << "/Z|/w/d/a.html"
                             << "/Z|/w/d";
    QTest::newRow("slash after backslash") << "Z:\\w/sub/b.html"
                                           << "Z:\\w/sub";
    QTest::newRow("backslash after slash") << "/Z|/w\\b.html"
                                           << "/Z|/w";
    QTest::newRow("no separator") << "a.html"
                                  << "";
}

void TestTransferUrl::localBase()
{
    QFETCH(QString, path);
    QTEST(transfer::LocalBase(path), "base");
}

// The .moc include that follows supplies the meta-object code for this Q_OBJECT class, declared
// only in this file. Qt Test needs that code to find the slots.
KELPA_TEST_MAIN(TestTransferUrl)
#include "test_transfer_url.moc"

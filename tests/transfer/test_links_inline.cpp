// One link of a page: made absolute, filtered, listed once for the next level
// and rewritten to the local copy.

#include "main/Kelpa.h"
#include "main/Naming.h"
#include "tests/support/TestMain.h"
#include "tests/transfer/LinksFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace KELPA;
using namespace testsupport;

// Each test here drives the fixture's HandleTag with one tag at a time and then checks three
// results: the tag it returns, the records in LINKS1.INP and InlineCount. The run's globals, such
// as SubDirectories, LocalBrowsing, UrlPath, Exclude and LevelsLeft, are set before the call
// because they change how the same tag is handled.
class TestLinksInline : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartOnce(); }
    void init() { PreparePage(); }

    // Each LINKS1.INP record is two CRLF-ended lines: first the absolute URL to fetch, then the
    // local file name it will be saved as. An empty "listed" value means the link goes on no list.
    void link_data()
    {
        QTest::addColumn<int>("subDirectories");
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("rewritten");
        QTest::addColumn<QByteArray>("listed"); // NextListFile afterwards

        QTest::newRow("relative") << 0 << QByteArray("<a href=\"x.html\">")
                                  << QByteArray("<a href=\"x.html\">")
                                  << QByteArray("http://h:8080/d/x.html\r\nx.html\r\n");
        // A root-relative link takes the scheme, host and port from the page. In flat mode the
        // href becomes the bare file name, and the other attributes are copied through.
        QTest::newRow("root keeps the port")
            << 0 << QByteArray("<a href=\"/top/t.html\" class=x>")
            << QByteArray("<a href=\"t.html\" class=x>")
            << QByteArray("http://h:8080/top/t.html\r\nt.html\r\n");
        // "../" climbs out of d to the host root.
        QTest::newRow("one level up")
            << 0 << QByteArray("<a href=\"../up.html\">") << QByteArray("<a href=\"up.html\">")
            << QByteArray("http://h:8080/up.html\r\nup.html\r\n");
        QTest::newRow("above the host stops at the root")
            << 0 << QByteArray("<a href=\"../../../x.html\">") << QByteArray("<a href=\"x.html\">")
            << QByteArray("http://h:8080/x.html\r\nx.html\r\n");
        // The "./" is removed, but the doubled slash stays in the URL: "d" + "/" + "/y.html".
        QTest::newRow("dot, then two slashes")
            << 0 << QByteArray("<a href=\".//y.html\">") << QByteArray("<a href=\"y.html\">")
            << QByteArray("http://h:8080/d//y.html\r\ny.html\r\n");
        // Asked with the byte the page holds; the saved page, not UTF-8
        // either, names the UTF-8 file with escapes.
        QTest::newRow("byte beyond ASCII, not UTF-8")
            << 0
            << QByteArray("<a href=\"fran\xE7"
                          "ais.html\">")
            << QByteArray("<a href=\"fran%C3%A7ais.html\">")
            << QByteArray("http://h:8080/d/fran%E7ais.html\r\nfran\xC3\xA7"
                          "ais.html\r\n");
        // The fragment is left off the listed URL but kept in the rewritten value. The upper-case
        // attribute names and the single quotes are kept as they were.
        QTest::newRow("absolute with fragment")
            << 0 << QByteArray("<A HREF='http://other/p/q.htm#s' TARGET='_top'>")
            << QByteArray("<A HREF='q.htm#s' TARGET='_top'>")
            << QByteArray("http://other/p/q.htm\r\nq.htm\r\n");
        // The URL keeps both slashes, while the local name is only the last segment.
        QTest::newRow("double slash in the path")
            << 0 << QByteArray("<a href=\"a//b.html\">") << QByteArray("<a href=\"b.html\">")
            << QByteArray("http://h:8080/d/a//b.html\r\nb.html\r\n");
        // The name comes from the text after the last slash, which here is inside the query ("x"),
        // with ".html" added. It does not come from "go".
        QTest::newRow("root link with a URL in the query")
            << 0 << QByteArray("<a href=\"/go?to=http://e/x\">")
            << QByteArray("<a href=\"x.html\">")
            << QByteArray("http://h:8080/go?to=http://e/x\r\nx.html\r\n");
        // In flat mode the query is cut from the name: "cgi?p=1" becomes "cgi.html". With
        // subdirectories the same link is named "cgi_p=1.html" (see the last row).
        QTest::newRow("query cut without subdirectories")
            << 0 << QByteArray("<a href=\"cgi?p=1\">") << QByteArray("<a href=\"cgi.html\">")
            << QByteArray("http://h:8080/d/cgi?p=1\r\ncgi.html\r\n");
        // The unquoted value ends at the blank, so "width=2" stays in the tag.
        QTest::newRow("image") << 0 << QByteArray("<img src=pics/a.gif width=2>")
                               << QByteArray("<img src=a.gif width=2>")
                               << QByteArray("http://h:8080/d/pics/a.gif\r\na.gif\r\n");
        // An ftp link is neither listed nor rewritten.
        QTest::newRow("ftp ignored") << 0 << QByteArray("<a href=\"ftp://f/x.zip\">")
                                     << QByteArray("<a href=\"ftp://f/x.zip\">") << QByteArray();
        // A news link is neither listed nor rewritten.
        QTest::newRow("news ignored") << 0 << QByteArray("<a href=\"news:comp.x\">")
                                      << QByteArray("<a href=\"news:comp.x\">") << QByteArray();
        // A javascript link is left as it is (see UnfetchedScheme in test_links_value).
        QTest::newRow("script link left")
            << 0 << QByteArray("<a href=\"javascript:void(0)\">")
            << QByteArray("<a href=\"javascript:void(0)\">") << QByteArray();
        // This row runs with SubDirectories 1, which shows a tel link stays untouched in that mode
        // too.
        QTest::newRow("telephone link left")
            << 1 << QByteArray("<a href=\"tel:+49-1\">") << QByteArray("<a href=\"tel:+49-1\">")
            << QByteArray();
        // The user and password are stripped from the listed URL, while the host and path are
        // kept.
        QTest::newRow("user part never listed")
            << 0 << QByteArray("<a href=\"http://u:pw@other/x.html\">")
            << QByteArray("<a href=\"x.html\">") << QByteArray("http://other/x.html\r\nx.html\r\n");
        // A link to a fragment alone points into this same page, so nothing is listed.
        QTest::newRow("fragment only") << 0 << QByteArray("<a href=\"#top\">")
                                       << QByteArray("<a href=\"#top\">") << QByteArray();

        // A bare query resolves against the page's own name p.php. The name is then "p.php.html",
        // because flat mode drops the query.
        QTest::newRow("query alone stays on the page")
            << 0 << QByteArray("<a href=\"?page=2\">") << QByteArray("<a href=\"p.php.html\">")
            << QByteArray("http://h:8080/d/p.php?page=2\r\np.php.html\r\n");
        // The apostrophe stays literal in the listed URL and in the name, but it is written as %27
        // in the rewritten href so it cannot end a quoted value.
        QTest::newRow("apostrophe in the value")
            << 0 << QByteArray("<a href=\"/wiki/Ender's_Game\">")
            << QByteArray("<a href=\"Ender%27s_Game.html\">")
            << QByteArray("http://h:8080/wiki/Ender's_Game\r\nEnder's_Game.html\r\n");
        // "&quot;" decodes to a quote character. The quote is sent in the URL as %22 and becomes
        // "_" in the file name.
        QTest::newRow("quote sent escaped")
            << 0 << QByteArray("<a href=\"e3&quot;x.html\">")
            << QByteArray("<a href=\"e3_x.html\">")
            << QByteArray("http://h:8080/d/e3%22x.html\r\ne3_x.html\r\n");
        // A link with the page's own scheme but no "//" is read as relative to the page.
        QTest::newRow("same scheme without slashes")
            << 0 << QByteArray("<a href=\"http:s1.html\">") << QByteArray("<a href=\"s1.html\">")
            << QByteArray("http://h:8080/d/s1.html\r\ns1.html\r\n");
        // The search for href must not stop at "hreflang". Only the real href value is replaced,
        // and "de" stays as it is.
        QTest::newRow("hreflang left as written")
            << 0 << QByteArray("<a hreflang=\"de\" href=\"/e23.html\">")
            << QByteArray("<a hreflang=\"de\" href=\"e23.html\">")
            << QByteArray("http://h:8080/e23.html\r\ne23.html\r\n");
        // With subdirectories, a plain relative path with no dot segment, query or scheme already
        // names the saved file from the page's folder, so it is kept. The listed name is still
        // only the last segment.
        QTest::newRow("subdirs: plain relative stays")
            << 1 << QByteArray("<img src=\"pics/a.gif\">") << QByteArray("<img src=\"pics/a.gif\">")
            << QByteArray("http://h:8080/d/pics/a.gif\r\na.gif\r\n");
        // The doubled slash makes the text unusable as a path. The reference therefore climbs two
        // folders from the page and rebuilds the path under the host folder, with ":" turned into
        // "_" (h_8080) and backslash separators.
        QTest::newRow("subdirs: double slash in a folder")
            << 1 << QByteArray("<img src=\"images//x.png\">")
            << QByteArray("<img src=\"..\\..\\h_8080\\d\\images\\x.png\">")
            << QByteArray("http://h:8080/d/images//x.png\r\nx.png\r\n");
        // The "?", "/" and ":" of the query become "_" in the name, and ".html" is added at the
        // end.
        QTest::newRow("subdirs: URL in the query")
            << 1 << QByteArray("<a href=\"go.html?to=http://e/\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\go.html_to=http___e_.html\">")
            << QByteArray("http://h:8080/d/go.html?to=http://e/\r\ngo.html_to=http___e_.html\r\n");
        // A root link maps to the host folder's own tree, h_8080\pics, not to d.
        QTest::newRow("subdirs: root link")
            << 1 << QByteArray("<img src=\"/pics/a.gif\">")
            << QByteArray("<img src=\"..\\..\\h_8080\\pics\\a.gif\">")
            << QByteArray("http://h:8080/pics/a.gif\r\na.gif\r\n");
        // The listed URL keeps "HTTP" as written, and the fragment survives into the reference.
        QTest::newRow("subdirs: absolute with fragment")
            << 1 << QByteArray("<a href=\"HTTP://h:8080/d/x.html#s\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\x.html#s\">")
            << QByteArray("HTTP://h:8080/d/x.html\r\nx.html\r\n");
        // "&amp;" decodes to "&" in the URL and in the name. LocalReference writes it back as
        // "&amp;" inside the tag.
        QTest::newRow("subdirs: query with an entity decodes to the name")
            << 1 << QByteArray("<a href=\"q.html?x=1&amp;y=2\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\q.html_x=1&amp;y=2.html\">")
            << QByteArray("http://h:8080/d/q.html?x=1&y=2\r\nq.html_x=1&y=2.html\r\n");
        // "&#45;" decodes to "-", which gives the name leaf-dup.html, and the "#s" fragment is
        // appended to the reference.
        QTest::newRow("subdirs: decimal reference")
            << 1 << QByteArray("<a href=\"leaf&#45;dup.html#s\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\leaf-dup.html#s\">")
            << QByteArray("http://h:8080/d/leaf-dup.html\r\nleaf-dup.html\r\n");
        // A link ending in "/" is saved as index.html inside that folder.
        QTest::newRow("subdirs: directory link names its index")
            << 1 << QByteArray("<a href=\"sub/\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\sub\\index.html\">")
            << QByteArray("http://h:8080/d/sub/\r\nindex.html\r\n");
        // The escape decodes to the UTF-8 file name on disk. The text as written already names
        // that file (NamesSavedFile), so the tag is unchanged.
        QTest::newRow("subdirs: percent-encoded name stays")
            << 1 << QByteArray("<a href=\"umlaut-%C3%A4.html\">")
            << QByteArray("<a href=\"umlaut-%C3%A4.html\">")
            << QByteArray("http://h:8080/d/umlaut-%C3%A4.html\r\numlaut-\xC3\xA4.html\r\n");
        // "%zz" is no valid escape, so the URL keeps it as written and the "%" becomes "_" in the
        // name.
        QTest::newRow("subdirs: undecodable escape")
            << 1 << QByteArray("<a href=\"a%zz.html\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\a_zz.html\">")
            << QByteArray("http://h:8080/d/a%zz.html\r\na_zz.html\r\n");
        // The name holds a literal "&". The text "a&amp;b.html" is not read as naming that file,
        // so the tag gets the full path with the entity written again.
        QTest::newRow("subdirs: entity in a plain name")
            << 1 << QByteArray("<a href=\"a&amp;b.html\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\a&amp;b.html\">")
            << QByteArray("http://h:8080/d/a&b.html\r\na&b.html\r\n");
        // With subdirectories the query is kept in the name with "?" turned into "_".
        QTest::newRow("subdirs: query")
            << 1 << QByteArray("<a href=\"cgi?p=1\">")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\cgi_p=1.html\">")
            << QByteArray("http://h:8080/d/cgi?p=1\r\ncgi_p=1.html\r\n");
    }

    // LINKS1.INP is read after the call, so the expected value has to match every record the
    // single tag wrote.
    void link()
    {
        QFETCH(int, subDirectories);
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, rewritten);
        QFETCH(QByteArray, listed);
        // SubDirectories is set before HandleTag, because the same tag is resolved the same way in
        // both modes but rewritten differently.
        SubDirectories = int16_t(subDirectories);
        QCOMPARE(HandleTag(tag), rewritten);
        QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")), listed);
        // InlineCount counts newly listed links, so it is 1 exactly when a record was written.
        QCOMPARE(InlineCount, listed.isEmpty() ? 0 : 1);
    }

    // With local browsing a link to a page that a browser would not open as
    // one from its name (a server script's, or one with a query) is named
    // with ".html"; so is the start page (a row whose link is a URL, not a
    // tag, names it as a run names its start page).
    void pageEnding_data()
    {
        // localBrowsing is 1 or 0. A value of 0 means no ".html" ending is ever added.
        QTest::addColumn<int>("localBrowsing");
        QTest::addColumn<int>("subDirectories");
        QTest::addColumn<QByteArray>("link"); // a tag, or a start page's URL
        QTest::addColumn<QString>("name");

        QTest::newRow("query page")
            << 1 << 1 << QByteArray("<a href=\"page.php?id=1\">") << "page.php_id=1.html";
        // In flat mode the query is dropped first, and ".html" is then added to "page.php".
        QTest::newRow("query page, flat")
            << 1 << 0 << QByteArray("<a href=\"page.php?id=1\">") << "page.php.html";
        // A frame's src is also a link, and a script page gets ".html" even with no query.
        QTest::newRow("script page")
            << 1 << 1 << QByteArray("<frame src=\"index.php\">") << "index.php.html";
        // The entity in the query is decoded before the name is formed.
        QTest::newRow("script page with a query")
            << 1 << 1 << QByteArray("<a href=\"q.cgi?a=1&amp;b=2\">") << "q.cgi_a=1&b=2.html";
        // The dot inside the query does not count as a file ending, so ".html" is added.
        QTest::newRow("query of a page without an ending")
            << 1 << 1 << QByteArray("<a href=\"find?v=1.2\">") << "find_v=1.2.html";
        QTest::newRow("query of a program")
            << 1 << 1 << QByteArray("<a href=\"view.do?id=7\">") << "view.do_id=7.html";
        // "v1.2" has a dot, but ".2" is not taken as an ending a browser opens, so the name still
        // gets ".html".
        QTest::newRow("version") << 1 << 1 << QByteArray("<a href=\"release/v1.2\">")
                                 << "v1.2.html";
        // A folder link is named index.html, which already has a page ending.
        QTest::newRow("folder page") << 1 << 1 << QByteArray("<a href=\"d/\">") << "index.html";
        QTest::newRow("html") << 1 << 1 << QByteArray("<a href=\"a.html\">") << "a.html";
        QTest::newRow("htm") << 1 << 1 << QByteArray("<a href=\"a.htm\">") << "a.htm";
        // An img target is not a page, so a script's picture gets no ".html" even with a query.
        QTest::newRow("picture of a script")
            << 1 << 1 << QByteArray("<img src=\"img.php?id=3\">") << "img.php_id=3";
        QTest::newRow("pdf") << 1 << 1 << QByteArray("<a href=\"doc.pdf\">") << "doc.pdf";
        // A pdf keeps its ending with or without a query. The query is only folded into the name.
        QTest::newRow("pdf with a query")
            << 1 << 1 << QByteArray("<a href=\"doc.pdf?v=2\">") << "doc.pdf_v=2";
        // A name with no dot at all gets ".html".
        QTest::newRow("name without a dot")
            << 1 << 1 << QByteArray("<a href=\"about\">") << "about.html";
        // With local browsing off, the name keeps the query but no ending is added.
        QTest::newRow("without local browsing")
            << 0 << 1 << QByteArray("<a href=\"page.php?id=1\">") << "page.php_id=1";
        // A row whose value is a bare URL rather than a tag is named as a run's start page,
        // through NamenGeben.
        QTest::newRow("start page")
            << 1 << 1 << QByteArray("h:8080/index.php?x=1") << "index.php_x=1.html";
    }

    // Rows that begin with "<" are tags, and their name is read from the first record's second
    // line. Any other row sets Link and reads FileName after naming in Fetch mode.
    void pageEnding()
    {
        QFETCH(int, localBrowsing);
        QFETCH(int, subDirectories);
        QFETCH(QByteArray, link);
        QFETCH(QString, name);
        LocalBrowsing = int16_t(localBrowsing);
        SubDirectories = int16_t(subDirectories);
        if (link.startsWith('<')) {
            HandleTag(link);
            // The file is split on "\n" only, so trimmed removes the trailing "\r" before the
            // compare.
            QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")).split('\n').value(1).trimmed(),
                     name.toUtf8());
        } else {
            Link = QString::fromLatin1(link);
            FormKelpa::Instance().NamenGeben(naming::Mode::Fetch);
            QCOMPARE(FileName, name);
        }
    }

    // Each new link adds one to InlineCount, and the records are appended in the order the links
    // were handled.
    void newLinksAreCounted()
    {
        HandleTag("<a href=\"a.html\">");
        HandleTag("<a href=\"b.html\">");
        QCOMPARE(InlineCount, 2);
        // The link box shows the last listed name followed by the running count.
        QCOMPARE(LinkBoxText(), QStringLiteral("b.html ( 2)"));
        QCOMPARE(
            ReadFile(QStringLiteral("LINKS1.INP")),
            QByteArray("http://h:8080/d/a.html\r\na.html\r\nhttp://h:8080/d/b.html\r\nb.html\r\n"));
    }

    // A link listed or loaded already is rewritten to its recorded name and
    // not listed again; the level's own list counts from the second level on.
    void knownLink_data()
    {
        // "list" is the file that holds the record beforehand. "known" says whether the link must
        // then count as already there.
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("levelsLeft");
        QTest::addColumn<bool>("known");
        QTest::newRow("next level's list") << "LINKS1.INP" << 3 << true;
        QTest::newRow("loaded") << "KELPA.GOT" << 3 << true;
        QTest::newRow("completion list") << "COMPLETE.ENP" << 3 << true;
        // The level's own list LINKS0.INP counts only below the first level, here with LevelsLeft
        // 2.
        QTest::newRow("level's list, second level") << "LINKS0.INP" << 2 << true;
        // At the first level (LevelsLeft 3) a record in LINKS0.INP is ignored, so the link is
        // listed anew.
        QTest::newRow("level's list, first level") << "LINKS0.INP" << 3 << false;
    }

    // The stored URL differs from the resolved one in the case of scheme and host, and the tag
    // carries a fragment. A match therefore has to ignore both of these.
    void knownLink()
    {
        QFETCH(QString, list);
        QFETCH(int, levelsLeft);
        QFETCH(bool, known);
        LevelsLeft = int16_t(levelsLeft);
        const QByteArray record = "HTTP://H:8080/d/x.html\r\nstored.html\r\n";
        WriteFile(list, record);
        // A known link is rewritten to its recorded name, "stored.html", with the fragment
        // appended, and InlineCount stays 0.
        const QByteArray tag = HandleTag("<a href=\"x.html#s\">");
        if (known) {
            QCOMPARE(tag, QByteArray("<a href=\"stored.html#s\">"));
            QCOMPARE(InlineCount, 0);
            QCOMPARE(LinkBoxText(), QStringLiteral("stored.html Link already exists!"));
        } else {
            QCOMPARE(tag, QByteArray("<a href=\"x.html#s\">"));
            QCOMPARE(InlineCount, 1);
        }
        // If the record sat in another list, LINKS1.INP stays empty exactly when the link was
        // known. If it sat in LINKS1.INP itself, that file must be unchanged, with no second
        // record.
        if (list != QLatin1String("LINKS1.INP"))
            QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")).isEmpty(), known);
        else
            QCOMPARE(ReadFile(list), record);
    }

    // With subdirectories a link written relative to the page names the file
    // saved for it, whatever base it was resolved against and whatever name
    // that file got.
    void subdirectoryLink_data()
    {
        // base is the folder the link is resolved against, as a base tag would set it, while the
        // page itself is still in d.
        QTest::addColumn<QString>("base");     // UrlPath while the page is searched
        QTest::addColumn<QByteArray>("known"); // LINKS1.INP before
        QTest::addColumn<QByteArray>("rewritten");
        // When the base is the page's folder and the name is free, the text already names the
        // saved file.
        QTest::newRow("same folder")
            << "http://h:8080/d" << QByteArray() << QByteArray("<a href=\"x.html\">");
        // A base in another folder of the same host gives a path through h_8080\other.
        QTest::newRow("base tag elsewhere")
            << "http://h:8080/other" << QByteArray()
            << QByteArray("<a href=\"..\\..\\h_8080\\other\\x.html\">");
        // A base on another host gives a path through that host's folder, "cdn", which has no
        // port.
        QTest::newRow("base tag on another host")
            << "http://cdn/d" << QByteArray() << QByteArray("<a href=\"..\\..\\cdn\\d\\x.html\">");
        // The URL is already recorded under x(1).html, so the reference must name that file even
        // though the text reads "x.html".
        QTest::newRow("known under a numbered name")
            << "http://h:8080/d" << QByteArray("http://h:8080/d/x.html\r\nx(1).html\r\n")
            << QByteArray("<a href=\"..\\..\\h_8080\\d\\x(1).html\">");
    }

    // LINKS1.INP is written before HandleTag, so it is the only list that holds a prior name.
    void subdirectoryLink()
    {
        QFETCH(QString, base);
        QFETCH(QByteArray, known);
        QFETCH(QByteArray, rewritten);
        SubDirectories = 1;
        UrlPath = base;
        WriteFile(QStringLiteral("LINKS1.INP"), known);
        QCOMPARE(HandleTag("<a href=\"x.html\">"), rewritten);
    }

    // A link beginning with "/" in a local page goes to the root of the
    // page's drive, never to the server of an earlier transfer.
    void localPage_data()
    {
        // base is the page's local path, in one of two drive notations.
        QTest::addColumn<QString>("base"); // UrlPath of the page
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("listed");
        // In the "/Z|/..." form, the root link goes to the drive root "Z|".
        QTest::newRow("root, slashes") << "/Z|/w/d" << QByteArray("<a href=\"/abs.html\">")
                                       << QByteArray("file://Z|/abs.html\r\n");
        // In the backslash form, the drive becomes "Z:" and the separators become "/".
        QTest::newRow("root, backslashes") << "Z:\\w\\d" << QByteArray("<a href=\"/abs.html\">")
                                           << QByteArray("file://Z:/abs.html\r\n");
    }

    // Only the URL line is checked, so startsWith is used, and on failure the file's whole content
    // is printed.
    void localPage()
    {
        QFETCH(QString, base);
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, listed);
        Protocol = QStringLiteral("file://");
        UrlPath = base;
        HandleTag(tag);
        QVERIFY2(ReadFile(QStringLiteral("LINKS1.INP")).startsWith(listed),
                 ReadFile(QStringLiteral("LINKS1.INP")).constData());
    }

    void sameLinkTwiceIsListedOnce()
    {
        HandleTag("<a href=\"x.html\">");
        QCOMPARE(HandleTag("<a href=\"./x.html#b\">"), QByteArray("<a href=\"x.html#b\">"));
        QCOMPARE(HandleTag("<a href=\"d/../x.html\">"), QByteArray("<a href=\"x.html\">"));
        QCOMPARE(InlineCount, 1);
        QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")),
                 QByteArray("http://h:8080/d/x.html\r\nx.html\r\n"));
    }

    // Local browsing without subdirectories: a name taken by another URL of
    // the lists, or by a file on disk, is numbered.
    void takenNamesAreNumbered()
    {
        // The first link takes "x.html".
        HandleTag("<a href=\"x.html\">");
        // A different URL that wants the same flat name gets the next number, "(1)", before the
        // ending.
        QCOMPARE(HandleTag("<a href=\"http://other/x.html\">"),
                 QByteArray("<a href=\"x(1).html\">"));
        // A file already written under the name is counted as taken, even though no list holds it.
        WriteFile(QStringLiteral("y.html"), "old");
        QCOMPARE(HandleTag("<a href=\"y.html\">"), QByteArray("<a href=\"y(1).html\">"));
        QCOMPARE(
            ReadFile(QStringLiteral("LINKS1.INP")),
            QByteArray("http://h:8080/d/x.html\r\nx.html\r\nhttp://other/x.html\r\nx(1).html\r\n"
                       "http://h:8080/d/y.html\r\ny(1).html\r\n"));
    }

    void mailto_data()
    {
        // "collect" sets eMailAddresses, which switches the gathering of mail addresses on or off.
        QTest::addColumn<int>("collect");
        QTest::newRow("collected") << 1;
        QTest::newRow("not collected") << 0;
    }

    // A mailto tag is never rewritten or listed. When collecting is on, only the address goes to
    // MailTo.txt, without the "?subject" query.
    void mailto()
    {
        QFETCH(int, collect);
        eMailAddresses = int16_t(collect);
        const QByteArray tag = "<a href=\"mailto:me@x.org?subject=hi\">";
        QCOMPARE(HandleTag(tag), tag);
        QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")), QByteArray());
        QCOMPARE(ReadFile(QStringLiteral("MailTo.txt")),
                 collect == 1 ? QByteArray("me@x.org\r\n") : QByteArray());
    }

    void excludedLinkUntouched()
    {
        // The pattern "gif" matches the resolved URL, so the link is skipped.
        Exclude = QStringLiteral("gif");
        const QByteArray tag = "<img src=\"/a.gif\">";
        QCOMPARE(HandleTag(tag), tag);
        QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")), QByteArray());
        // The link box shows the absolute URL followed by "Exclusion!".
        QCOMPARE(LinkBoxText(), QStringLiteral("http://h:8080/a.gif Exclusion!"));
    }

    // A refresh of the start page to another host on a restricted run takes
    // that host, without its port, into the run's home hosts, so that the
    // target is fetched.
    void metaRefreshOpensItsHost()
    {
        // RestHome 1 together with OnlySiteRun limits the run to its home. Without the new host
        // being added, the refresh target would be refused.
        RestHome = 1;
        OnlySiteRun = QStringLiteral("h:8080/d ");
        HandleTag("<meta http-equiv=\"refresh\" content=\"0; URL=http://new.host:81/x.html\">");
        // The host is added without its ":81" port, after a blank separator, while OnlySiteRun
        // itself is left unchanged.
        QCOMPARE(HomeHostsRun, QStringLiteral(" new.host"));
        QCOMPARE(OnlySiteRun, QStringLiteral("h:8080/d "));
        QVERIFY(HomePrefix.contains(QLatin1String("new.host")));
        QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")),
                 QByteArray("http://new.host:81/x.html\r\nx.html\r\n"));
        // A refresh on a page below the start page leaves the home as it is.
        --LevelsLeft;
        // With LevelsLeft lowered, this page is no longer the start page, so far.host is not
        // added.
        HandleTag("<meta http-equiv=\"refresh\" content=\"0; URL=http://far.host/y.html\">");
        QCOMPARE(HomeHostsRun, QStringLiteral(" new.host"));
    }

    // A data URI is no address the program fetches: however long, the tag
    // stays whole and nothing is listed.
    void longDataUri()
    {
        // A 100000-byte payload checks that a data URI is neither cut short nor listed.
        const QByteArray data = "data:image/png;base64," + QByteArray(100000, 'A');
        const QByteArray tag = "<img src=\"" + data + "\" alt=x>";
        QCOMPARE(HandleTag(tag), tag);
        QCOMPARE(ReadFile(QStringLiteral("LINKS1.INP")), QByteArray());
    }
};

KELPA_TEST_MAIN(TestLinksInline)
#include "test_links_inline.moc"

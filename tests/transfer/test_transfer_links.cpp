// The link search: the tag table, the page decision, the base tag and the
// search of a page while it arrives in blocks.

#include "main/Kelpa.h"
#include "tests/support/TestMain.h"
#include "transfer/LinkSearch.h"
#include "transfer/OnlineSearch.h"
#include "transfer/ResponseHeader.h"
#include "transfer/UrlSplit.h"

#include <QStringEncoder>

using namespace transfer;

namespace {

// Runs a page through OnlineSearch in the given blocks; the link handler
// turns "http://h/" in the value into "L/" and every call is recorded.
struct SearchRun {
    // Every byte returned by Add and Finish, in order; this is what would be written to the file.
    QByteArray written;
    QByteArrayList tags; // as found, before rewriting
    // Each href passed to the base handler, in the order given.
    QStringList bases;
    QList<qsizetype> basesSeen; // for each link, the bases given before it was handled

    SearchRun(const QByteArrayList& blocks, OnlineSearch::Options options)
    {
        // The search is given the options, a link handler that may rewrite a tag's value, and a
        // handler for base tags.
        OnlineSearch search(
            std::move(options),
            [this](QByteArrayView tag, const LinkMatch& match) -> std::optional<ValueRewrite> {
                // Counting the bases already reported before each link shows whether a link waited
                // for a later base tag.
                basesSeen << bases.size();
                // Each record is the tag text, its foundPos and flags. For example, "<A
                // HREF='/b.html'> 4".
                tags << tag.toByteArray() + ' ' + QByteArray::number(match.foundPos) +
                            (match.imageLink ? " image" : "") +
                            (match.metaRefresh ? " refresh" : "");
                // A match without a value gets no rewrite.
                if (match.value < 0)
                    return std::nullopt;
                const qsizetype size = match.valueEnd - match.value;
                QByteArray value = tag.sliced(match.value, size).toByteArray();
                return ValueRewrite{match.value, size, value.replace("http://h/", "L/")};
            },
            [this](const QString& href) { bases << href; });
        // Add returns what can be written now. Finish returns what was held back at the end, such
        // as an unfinished tag.
        for (const QByteArray& block : blocks)
            written += search.Add(block);
        written += search.Finish();
    }
};

// page cut into blocks of size bytes (the last one shorter).
QByteArrayList InBlocks(const QByteArray& page, qsizetype size)
{
    QByteArrayList blocks;
    // A page of 16 bytes in blocks of 7 gives 7, 7 and 2. An empty page gives no blocks.
    for (qsizetype at = 0; at < page.size(); at += size)
        blocks << page.mid(at, size);
    return blocks;
}

// mark followed by text in UTF-16, little-endian after "\xFF\xFE".
QByteArray Utf16(const QByteArray& mark, const QByteArray& text)
{
    // Any mark other than "\xFF\xFE" selects big-endian.
    QStringEncoder encoder(mark == "\xFF\xFE" ? QStringConverter::Utf16LE
                                              : QStringConverter::Utf16BE);
    // The mark is prepended as raw bytes, and the text is encoded after it.
    return mark + QByteArray(encoder.encode(QString::fromLatin1(text)));
}

OnlineSearch::Options AllRows()
{
    // Applets, images and meta refresh are on and images-only is off, in the order findLink builds
    // LinkRules. Rewriting is on and there is no head line, as wholePage and unchangedPage show.
    return {{true, true, false, true}, true, {}};
}

// The page holds a base tag, a meta refresh, a background, an image, two anchors (one upper case
// with single quotes) and a frame. It also has ">" in text and ends with an unfinished "<a href"
// that Finish must write out as it is.
const QByteArray Page = "<html><head><base href=\"http://h/d/\"><title>Title</title>\n"
                        "<meta http-equiv=\"refresh\" content=\"5; URL=http://h/next.html\">"
                        "</head><body background=\"bg.gif\">Text with > sign"
                        "<img src=\"http://h/i.gif\" alt=\"i\">\n"
                        "<a href=\"http://h/a.html\">A</a><A HREF='/b.html'>B</A>"
                        "<frame src=\"http://h/f.html\"><p>short</p></body></html>rest <a href";

} // namespace

// Tests for finding links in tags, for deciding whether a body is a page, for base tags, and for
// OnlineSearch over pages cut into blocks.
class TestTransferLinks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findLink_data();
    void findLink();
    void decidePage_data();
    void decidePage();
    void pageStartUndecided_data();
    void pageStartUndecided();
    void lastLevel();
    void statusLine_data();
    void statusLine();
    void baseTag_data();
    void baseTag();
    void wholePage();
    void tagSplitAtEveryPosition();
    void firstBaseForEveryLink();
    void longDataUri();
    void piecesInBlocks_data();
    void piecesInBlocks();
    void headLine_data();
    void headLine();
    void unchangedPage();
};

void TestTransferLinks::findLink_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("rules"); // letters: a applets, i images, o images only, m meta
    // foundPos is the attribute name's start counted from 1, with 0 meaning no link. In "<applet
    // code=", "code" starts at index 8, giving 9.
    QTest::addColumn<int>("foundPos");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("refresh");

    QTest::newRow("applet") << QByteArray("<applet code=\"x.class\">") << "a" << 9 << false
                            << false;
    QTest::newRow("applet off") << QByteArray("<applet code=\"x.class\">") << "" << 0 << false
                                << false;
    // A body background counts as an image link, so it needs the image rule.
    QTest::newRow("body background")
        << QByteArray("<body background=\"b.gif\">") << "i" << 7 << true << false;
    QTest::newRow("body background, no images")
        << QByteArray("<body background=\"b.gif\">") << "" << 0 << false << false;
    QTest::newRow("image, upper case")
        << QByteArray("<IMG SRC=\"a.gif\">") << "i" << 6 << true << false;
    QTest::newRow("image, no images")
        << QByteArray("<img src=\"a.gif\">") << "" << 0 << false << false;
    QTest::newRow("anchor") << QByteArray("x <A hRef=\"p.html\">") << "" << 6 << false << false;
    // area is found through the anchor row, at href (index 17, so 18).
    QTest::newRow("area by the anchor row")
        << QByteArray("<area shape=rect href=\"m.html\">") << "" << 18 << false << false;
    QTest::newRow("embed") << QByteArray("<embed src=\"s.swf\">") << "" << 8 << false << false;
    QTest::newRow("frame") << QByteArray("<frame src=\"f.html\">") << "" << 8 << false << false;
    QTest::newRow("iframe") << QByteArray("<iframe src=\"f.html\">") << "" << 9 << false << false;
    QTest::newRow("form") << QByteArray("<form action=\"/cgi\">") << "" << 7 << false << false;
    QTest::newRow("bgsound") << QByteArray("<bgsound src=\"s.wav\">") << "" << 10 << false << false;
    // input is read by href and option by value.
    QTest::newRow("input") << QByteArray("<input href=\"i.html\">") << "" << 8 << false << false;
    QTest::newRow("option") << QByteArray("<option value=\"o.html\">") << "" << 9 << false << false;
    QTest::newRow("ref") << QByteArray("<ref href=\"r.html\">") << "" << 6 << false << false;
    // "content" starts at index 25 after http-equiv=refresh, so foundPos is 26.
    QTest::newRow("meta refresh") << QByteArray("<meta http-equiv=refresh content=\"0; URL=n\">")
                                  << "m" << 26 << false << true;
    // A meta tag without http-equiv refresh yields no link.
    QTest::newRow("meta refresh refused")
        << QByteArray("<meta content=\"0; url=n\">") << "" << 0 << false << false;
    // With images only, anchors are passed over while images are still found.
    QTest::newRow("images only: no anchor")
        << QByteArray("<a href=\"p.html\">") << "io" << 0 << false << false;
    QTest::newRow("images only: image")
        << QByteArray("<img src=\"a.gif\">") << "io" << 6 << true << false;
    QTest::newRow("no link") << QByteArray("<p class=\"x\">") << "aim" << 0 << false << false;
    // "<A" inside a quoted value is not a tag name.
    QTest::newRow("name in another attribute's value")
        << QByteArray("<div title=\"<A\" href=\"p.html\">") << "" << 0 << false << false;
    // A name cut off by the text's end is not matched.
    QTest::newRow("name cut by the tag's end")
        << QByteArray("x href <ifram") << "" << 0 << false << false;
    // Attributes by their whole names, the first of two; values by their quotes.
    QTest::newRow("hreflang before href")
        << QByteArray("<a hreflang=\"de\" href=\"e23.html\">") << "" << 18 << false << false;
    // "data-href" does not count as href; the real href starts at index 22, so foundPos is 23,
    // just as hreflang's neighbour gives 18.
    QTest::newRow("data-href before href")
        << QByteArray("<a data-href=\"x.html\" href=\"y.html\">") << "" << 23 << false << false;
    QTest::newRow("data-src before src")
        << QByteArray("<img data-src=\"lazy.gif\" src=\"e25.gif\">") << "i" << 26 << true << false;
    QTest::newRow("srcset before src")
        << QByteArray("<img srcset=\"e26-2x.gif 2x\" src=\"e26.gif\">") << "i" << 29 << true
        << false;
    QTest::newRow("href= in another attribute's value")
        << QByteArray("<a title=\"see href=t.html\" href=\"r.html\">") << "" << 28 << false
        << false;
    // Of two hrefs, the first counts, at index 3, so 4.
    QTest::newRow("the first of two hrefs")
        << QByteArray("<a href=\"1.html\" HREF=\"2.html\">") << "" << 4 << false << false;
    // A tag written inside an attribute value is not searched.
    QTest::newRow("a picture in a title")
        << QByteArray("<p title=\"<img src=x.gif>\">") << "i" << 0 << false << false;
    QTest::newRow("image read as img")
        << QByteArray("<image src=\"i.gif\">") << "i" << 8 << true << false;
    // abbr starts with "a" but is not the anchor element.
    QTest::newRow("no element of the table")
        << QByteArray("<abbr href=\"p.html\">") << "aim" << 0 << false << false;
    // Only a refresh's content: no URL of a meta tag's other kinds.
    QTest::newRow("refresh in upper case")
        << QByteArray("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"0;URL=x.html\">") << "m" << 28
        << false << true;
    // Meta tags naming a URL in other ways are not links.
    QTest::newRow("og:image:secure_url")
        << QByteArray("<meta property=\"og:image:secure_url\" content=\"http://o/cdn/l.gif\">")
        << "m" << 0 << false << false;
    QTest::newRow("og:url") << QByteArray("<meta property=\"og:url\" content=\"http://o/\">") << "m"
                            << 0 << false << false;
    QTest::newRow("itemprop url") << QByteArray("<meta itemprop=\"url\" content=\"http://o/\">")
                                  << "m" << 0 << false << false;
    QTest::newRow("twitter:url") << QByteArray("<meta name=\"twitter:url\" content=\"http://o/x\">")
                                 << "m" << 0 << false << false;
}

void TestTransferLinks::findLink()
{
    QFETCH(QByteArray, tag);
    QFETCH(QString, rules);
    // LinkRules takes applets, images, images only and meta refresh, in that order.
    const LinkRules chosen{rules.contains('a'), rules.contains('i'), rules.contains('o'),
                           rules.contains('m')};
    const LinkMatch match = FindLink(tag, chosen);
    QTEST(int(match.foundPos), "foundPos");
    QTEST(match.imageLink, "image");
    QTEST(match.metaRefresh, "refresh");
}

void TestTransferLinks::decidePage_data()
{
    using enum KELPA::PageStatus;
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("status");
    QTest::addColumn<KELPA::PageStatus>("pageState");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("type"); // the Content-Type value; null: no such field

    // block is the body's start. status is the answer's code, or 0 for none. pageState and entry
    // are the expected decision and message entry.
    QTest::newRow("html") << QByteArray("<!DOCTYPE html><html>") << 200 << Html << 0
                          << QByteArray();
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray doctype = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
                               " \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n";
    // After the declaration and doctype, a root element named html makes the page Html.
    QTest::newRow("xhtml") << declaration + doctype +
                                  "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                           << 200 << Html << 0 << QByteArray();
    QTest::newRow("xhtml after a byte order mark")
        << "\xEF\xBB\xBF" + declaration + "<html>" << 200 << Html << 0 << QByteArray();
    // Comments, processing instructions, an internal subset with ">" in an entity value, and an
    // upper-case root are all skipped or read correctly.
    QTest::newRow("xhtml: comments, instructions, subset, upper case")
        << declaration + "<!-- a <b> -->\n<?xml-stylesheet href=\"s.xsl\"?>"
                         "<!DOCTYPE html [ <!ENTITY gt2 \">>\"> ]><HTML><a href=\"x\">"
        << 200 << Html << 0 << QByteArray();
    // Neither an apostrophe in a comment nor ">" in a processing instruction inside the subset
    // ends it early.
    QTest::newRow("xhtml: an apostrophe in the subset's comment")
        << declaration + "<!DOCTYPE html [ <!-- don't --> <?pi a > b?> ]><html>" << 200 << Html << 0
        << QByteArray();
    QTest::newRow("xhtml in UTF-16")
        << Utf16("\xFF\xFE", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><html>") << 200 << Html
        << 0 << QByteArray();
    // Without its root yet, the XML is not taken as a page.
    QTest::newRow("xhtml without its root")
        << declaration + doctype << 200 << NotHtml << 0 << QByteArray();
    QTest::newRow("rss") << declaration + "<rss version=\"2.0\"><channel><link>l</link>" << 200
                         << NotHtml << 0 << QByteArray();
    // The root name is compared whole, so "htmlx" is not html.
    QTest::newRow("root named like html")
        << declaration + "<htmlx><html>" << 200 << NotHtml << 0 << QByteArray();
    QTest::newRow("svg in UTF-16")
        << Utf16("\xFE\xFF", "<?xml version=\"1.0\"?><svg><a href=\"a\"/></svg>") << 200 << NotHtml
        << 0 << QByteArray();
    // Leading blanks and line ends are skipped before looking for "<".
    QTest::newRow("leading white space")
        << QByteArray("\r\n \t<html>") << 200 << Html << 0 << QByteArray();
    // "<" at index 3 still makes a page, but at index 4 it does not.
    QTest::newRow("< at the fourth byte")
        << QByteArray("abc<p>") << 200 << Html << 0 << QByteArray();
    QTest::newRow("< at the fifth byte")
        << QByteArray("abcd<p>") << 200 << NotHtml << 0 << QByteArray();
    QTest::newRow("plain text") << QByteArray("GIF89a") << 200 << NotHtml << 0 << QByteArray();
    // Error text with a 404, or "not found" in lower case with no status, makes the page Searched
    // with entry 116.
    QTest::newRow("Not Found page")
        << QByteArray("<html>404 Not Found") << 404 << Searched << 116 << QByteArray();
    QTest::newRow("Not Found, no status")
        << QByteArray("<html>not found") << 0 << Searched << 116 << QByteArray();
    // With status 200, the words "not found" in a page do not mark it as an error.
    QTest::newRow("page that speaks of not found")
        << QByteArray("<html>If a page is not found ...") << 200 << Html << 0 << QByteArray();
    // Busy pages carry entry 117 for "Too many users" and 118 for the 503 text.
    QTest::newRow("too many users")
        << QByteArray("<html>Too many users") << 0 << Busy << 117 << QByteArray();
    QTest::newRow("unavailable") << QByteArray("<h1>Service Temporarily Unavailable") << 503 << Busy
                                 << 118 << QByteArray();
    // A status line at the block's start, with no status given, is read as a page.
    QTest::newRow("status line in the block")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\ntext") << 0 << Html << 0 << QByteArray();
    // An XML declaration, even in capitals or after blanks or a byte order mark, makes the body
    // not a page unless its root is html.
    QTest::newRow("xml declaration")
        << QByteArray("<?xml version=\"1.0\"?><svg><a href=\"a\"/></svg>") << 200 << NotHtml << 0
        << QByteArray();
    QTest::newRow("xml declaration after white space")
        << QByteArray("\r\n<?XML version='1.0'?><feed>") << 200 << NotHtml << 0 << QByteArray();
    QTest::newRow("xml declaration after a byte order mark")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><svg>") << 200 << NotHtml << 0
        << QByteArray();
    QTest::newRow("page after a byte order mark")
        << QByteArray("\xEF\xBB\xBF<html>") << 200 << Html << 0 << QByteArray();
    // A processing instruction other than an XML declaration does not stop the page from being
    // Html.
    QTest::newRow("processing instruction")
        << QByteArray("<?php echo 1 ?><html>") << 200 << Html << 0 << QByteArray();

    // With a Content-Type the type alone decides.
    QTest::newRow("html type, byte order mark and blank lines")
        << QByteArray("\xEF\xBB\xBF\r\n\r\n<html>") << 200 << Html << 0 << QByteArray("text/html");
    // The type's name is matched without regard to case, and parameters after ";" are ignored.
    QTest::newRow("html type, text before the first tag")
        << QByteArray("Welcome to the site.<p>") << 200 << Html << 0
        << QByteArray("TEXT/HTML; charset=UTF-8");
    // Blanks around the value are trimmed, and application/xhtml+xml counts as a page.
    QTest::newRow("xhtml type") << QByteArray("<?xml version=\"1.0\"?><html>") << 200 << Html << 0
                                << QByteArray(" application/XHTML+xml;charset=utf-8 ");
    // A non-page type outweighs a body that begins with "<" or with a status line.
    QTest::newRow("octet-stream beginning with <")
        << QByteArray("<html>") << 200 << NotHtml << 0 << QByteArray("application/octet-stream");
    QTest::newRow("plain text with a status line") << QByteArray("HTTP/1.0 200 OK\r\n<html>") << 200
                                                   << NotHtml << 0 << QByteArray("text/plain");
    QTest::newRow("svg without a declaration")
        << QByteArray("<svg>") << 200 << NotHtml << 0 << QByteArray("image/svg+xml");
    // Under application/xml, even a root named html is not a page.
    QTest::newRow("xml with the root html") << QByteArray("<?xml version=\"1.0\"?><html>") << 200
                                            << NotHtml << 0 << QByteArray("application/xml");
    // The type must be text/html exactly, not a longer name or a mention inside a parameter.
    QTest::newRow("type only beginning like html")
        << QByteArray("<html>") << 200 << NotHtml << 0 << QByteArray("text/html-fragment");
    QTest::newRow("html named in a parameter") << QByteArray("<html>") << 200 << NotHtml << 0
                                               << QByteArray("text/plain; format=text/html");
    // An empty Content-Type counts as none, so the first bytes decide.
    QTest::newRow("empty type: the first bytes decide")
        << QByteArray("<html>") << 200 << Html << 0 << QByteArray("");
    // With an html type the error text is still looked at, but with a plain type it is not.
    QTest::newRow("html type, Not Found page")
        << QByteArray("Not Found") << 404 << Searched << 116 << QByteArray("text/html");
    QTest::newRow("plain type, Not Found text")
        << QByteArray("<html>Not Found") << 404 << NotHtml << 0 << QByteArray("text/plain");
}

void TestTransferLinks::decidePage()
{
    QFETCH(QByteArray, block);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    // A null type adds no field, while an empty one adds "Content-Type:" with nothing after it.
    const QByteArray field = type.isNull() ? QByteArray() : "Content-Type:" + type + "\r\n";
    // The type goes through the same head parser the receiver uses, so trimming and case are
    // handled there.
    const QString contentType =
        ReadResponseHeader("HTTP/1.0 200 OK\r\n" + field + "\r\n").contentType;
    const PageDecision decision = DecidePage(block, status, contentType);
    QTEST(decision.pageState, "pageState");
    QTEST(decision.messageEntry, "entry");
    // errorPage is set exactly for Searched pages.
    QCOMPARE(decision.errorPage, decision.pageState == KELPA::PageStatus::Searched);
    // With status 200, no status line and no type, IsPageStart must agree with DecidePage.
    if (status == 200 && !decision.hasStatusLine && contentType.isEmpty())
        QCOMPARE(IsPageStart(block), decision.pageState == KELPA::PageStatus::Html);
}

void TestTransferLinks::pageStartUndecided_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("undecided");
    const QByteArray declaration = "<?xml version=\"1.0\"?>";
    QTest::newRow("xml before its root") << declaration + "<!DOCTYPE html><!-- c" << true;
    QTest::newRow("xml root name cut") << declaration + "<ht" << true;
    QTest::newRow("xml root") << declaration + "<html>" << false;
    // A root beyond the first MaxPageStart bytes is not waited for.
    QTest::newRow("xml past the bytes looked at")
        << declaration + QByteArray(MaxPageStart, ' ') + "<html>" << false;
    // A partial byte order mark or declaration, or blanks alone, cannot yet tell.
    QTest::newRow("byte order mark cut") << QByteArray("\xEF\xBB") << true;
    QTest::newRow("declaration cut") << QByteArray("\r\n<?xm") << true;
    QTest::newRow("blanks only") << QByteArray("\r\n ") << true;
    // Two characters are too few; four are enough.
    QTest::newRow("fewer than four characters") << QByteArray("ab") << true;
    QTest::newRow("four characters") << QByteArray("abcd") << false;
    QTest::newRow("page") << QByteArray("<p") << false;
}

// The receiver waits for more of a body while its start cannot tell.
void TestTransferLinks::pageStartUndecided()
{
    QFETCH(QByteArray, start);
    QTEST(PageStartUndecided(start), "undecided");
}

void TestTransferLinks::lastLevel()
{
    using namespace KELPA;
    // AuswertenEntscheiden reads these globals. With one level left and images off, it returns 0
    // and leaves the page Undecided.
    CurrentTag = "<html>";
    LevelsLeft = 1;
    Images = 0;
    ImagesOnly = 0;
    QCOMPARE(AuswertenEntscheiden(200), 0);
    QCOMPARE(PageState, PageStatus::Undecided);
    // With images on, the same last level is read as Html and ImagesOnly is set to 1.
    Images = 1;
    AuswertenEntscheiden(200);
    QCOMPARE(PageState, PageStatus::Html);
    QCOMPARE(ImagesOnly, 1);
}

// Only a status line in the block itself counts: the head of an answer is
// cut off before the decision, so that pages are dropped when not kept.
void TestTransferLinks::statusLine_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("hasStatusLine");

    QTest::newRow("page of an answer") << QByteArray("<html>") << 200 << 0;
    QTest::newRow("error page of an answer") << QByteArray("<html>Not Found") << 404 << 0;
    QTest::newRow("bare page") << QByteArray("<html>") << 0 << 0;
    QTest::newRow("status line in the block") << QByteArray("HTTP/1.0 200 OK\r\n") << 0 << 1;
}

void TestTransferLinks::statusLine()
{
    using namespace KELPA;
    QFETCH(QByteArray, block);
    QFETCH(int, status);
    QFETCH(int, hasStatusLine);
    CurrentTag = block;
    LevelsLeft = 2;
    // HasStatusLine starts at the opposite of the expected value, so the check proves that the
    // call itself wrote it.
    HasStatusLine = static_cast<int16_t>(1 - hasStatusLine);
    AuswertenEntscheiden(status);
    QCOMPARE(int(HasStatusLine), hasStatusLine);
}

void TestTransferLinks::baseTag_data()
{
    QTest::addColumn<QByteArray>("tag");
    // for a page in http://h:8080/d, or with "local " in Z:\w\d; "-": no base tag
    QTest::addColumn<QString>("base");
    // start is the offset of the tag's "<" in the text.
    QTest::addColumn<int>("start");

    // The directory is given without its trailing slash, and a file name in the href is dropped.
    QTest::newRow("directory") << QByteArray("<base href=\"http://h/d/\">") << "http://h/d" << 0;
    QTest::newRow("file in it") << QByteArray("<BASE HREF=http://h/d/i.html>") << "http://h/d" << 0;
    QTest::newRow("host only") << QByteArray("<base href='http://h/' target=_top>") << "http://h"
                               << 0;
    QTest::newRow("host without slash")
        << QByteArray("<base href=\"http://h\">") << "http://h" << 0;
    // The tag starts after "\n ", at offset 2.
    QTest::newRow("text before") << QByteArray("\n <base href=\"http://h/d/\">") << "http://h/d"
                                 << 2;
    // ">" inside a later quoted value does not end the tag, so end still reaches the text's end.
    QTest::newRow("> in a later quoted value")
        << QByteArray("<base href=\"http://h/d/\" target=\">\">") << "http://h/d" << 0;
    // A base tag without href yields nothing.
    QTest::newRow("target only") << QByteArray("<base target=\"_top\">") << "-" << 0;
    // Text with quotes before "<BaSe" does not hide the tag, which starts at offset 6.
    QTest::newRow("after a later <")
        << QByteArray("x=\"y\" <BaSe href=\"http://h/d/\">") << "http://h/d" << 6;
    // Relative hrefs resolve against the page's directory, and "../" climbs one level.
    QTest::newRow("root-relative")
        << QByteArray("<base href=\"/other/\">") << "http://h:8080/other" << 0;
    QTest::newRow("relative") << QByteArray("<base href=\"sub/x.html\">") << "http://h:8080/d/sub"
                              << 0;
    QTest::newRow("climbing") << QByteArray("<base href=\"../other/\">") << "http://h:8080/other"
                              << 0;
    // Climbing stops at the server's root, and the path then continues down from there.
    QTest::newRow("above the root")
        << QByteArray("<base href=\"../../../../\">") << "http://h:8080" << 0;
    QTest::newRow("above the root, then down")
        << QByteArray("<base href=\"../../s/\">") << "http://h:8080/s" << 0;
    // "../" in an absolute href is resolved the same way.
    QTest::newRow("absolute, above its root")
        << QByteArray("<base href=\"http://o/../../b/\">") << "http://o/b" << 0;
    // An href with an empty server name falls back to the page's own directory.
    QTest::newRow("no server") << QByteArray("<BASE HREF=\"HTTP:///x/\">") << "http://h:8080/d"
                               << 0;
    // A URL inside the query is not read as the base; "/go" leaves the root.
    QTest::newRow("query holding a URL")
        << QByteArray("<base href=\"/go?to=http://x/\">") << "http://h:8080" << 0;
    // A scheme-relative href gets "http:".
    QTest::newRow("without a scheme")
        << QByteArray("<base href=\"//cdn/x/\">") << "http://cdn/x" << 0;
    // An empty href or "." names the page's own directory.
    QTest::newRow("the page itself") << QByteArray("<base href=\"\">") << "http://h:8080/d" << 0;
    QTest::newRow("dot") << QByteArray("<base href=\".\">") << "http://h:8080/d" << 0;
    // Character references are decoded before resolving: &#116; is "t".
    QTest::newRow("character reference")
        << QByteArray("<base href=\"/o&#116;her/\">") << "http://h:8080/other" << 0;
    // A local page resolves against Z:\w\d; the "local " prefix is cut from the expected value.
    QTest::newRow("relative, in a local page")
        << QByteArray("<base href=\"sub/\">") << "local Z:\\w\\d/sub" << 0;
}

// A base tag's href, made absolute against the page as a browser does, names
// the directory its page's links resolve against.
void TestTransferLinks::baseTag()
{
    QFETCH(QByteArray, tag);
    QFETCH(QString, base);
    // The optional is empty when the text holds no base tag with an href.
    const auto found = FindBaseTag(tag);
    QCOMPARE(found.has_value(), base != "-");
    if (found) {
        if (base.startsWith(QLatin1String("local ")))
            QCOMPARE(BaseDirectory(found->href, "Z:\\w\\d", "file://Z:", "file://"), base.mid(6));
        else
            QCOMPARE(BaseDirectory(found->href, "http://h:8080/d", "h:8080", "http://"), base);
        QTEST(int(found->start), "start");
        // end is one past the tag's ">", which here is always the end of the text.
        QCOMPARE(found->end, tag.size());
    }
}

void TestTransferLinks::wholePage()
{
    const SearchRun run({Page}, AllRows());
    QByteArray expected = Page;
    expected.replace("<base href=\"http://h/d/\">", "").replace("http://h/", "L/");
    QCOMPARE(run.written, expected);
    // The base handler gets the href as written, before any resolving.
    QCOMPARE(run.bases, QStringList{"http://h/d/"});
    // Each tag record starts with the text since the previous piece, such as "\n" or " sign", and
    // foundPos counts from there. In " sign<img src", "src" starts at index 10, giving 11. Neither
    // the base tag nor the title reaches the link handler.
    const QByteArrayList tags = {
        "\n<meta http-equiv=\"refresh\" content=\"5; URL=http://h/next.html\"> 29 refresh",
        "<body background=\"bg.gif\"> 7 image",
        " sign<img src=\"http://h/i.gif\" alt=\"i\"> 11 image",
        "\n<a href=\"http://h/a.html\"> 5",
        "<A HREF='/b.html'> 4",
        "<frame src=\"http://h/f.html\"> 8",
    };
    QCOMPARE(run.tags, tags);
}

// A tag cut anywhere is searched and rewritten as if it had come whole; the
// file gets every byte once.
void TestTransferLinks::tagSplitAtEveryPosition()
{
    const SearchRun whole({Page}, AllRows());
    for (qsizetype cut = 0; cut <= Page.size(); ++cut) {
        // Two blocks at every cut, from an empty first block to an empty second one.
        const SearchRun split({Page.left(cut), Page.mid(cut)}, AllRows());
        QCOMPARE(split.written, whole.written);
        QCOMPARE(split.tags, whole.tags);
        QCOMPARE(split.bases, whole.bases);
    }
    // One byte per block must give the same result.
    const SearchRun single(InBlocks(Page, 1), AllRows());
    QCOMPARE(single.written, whole.written);
    QCOMPARE(single.tags, whole.tags);
}

// The first base tag is the base of every link of the page, also of those
// before it; every base tag leaves the page.
void TestTransferLinks::firstBaseForEveryLink()
{
    // The link comes before the first base tag, a second BASE in upper case follows, and a script
    // holds a tag that must stay unsearched.
    const QByteArray page = "<a href=\"http://h/a.html\">a</a><base href=\"http://h/one/\">"
                            "<script>x('<a href=\"s\">')</script><BASE HREF=\"http://h/two/\">"
                            "<img src=\"http://h/b.gif\">";
    const QByteArray written = "<a href=\"L/a.html\">a</a><script>x('<a href=\"s\">')</script>"
                               "<img src=\"L/b.gif\">";
    // Block sizes of 1 and 7 cut the tags in many places, and the whole page is a single block.
    for (const qsizetype blockSize : {qsizetype(1), qsizetype(7), page.size()}) {
        const SearchRun run(InBlocks(page, blockSize), AllRows());
        QCOMPARE(run.written, written);
        QCOMPARE(run.bases, QStringList{"http://h/one/"});
        // Both links were handled after one base was reported: the first link waited for the base
        // tag that followed it.
        QCOMPARE(run.basesSeen, (QList<qsizetype>{1, 1}));
    }
    // Without a base tag the links are handled at the page's end.
    const SearchRun plain({"<a href=\"http://h/a.html\">a</a>", "<p>text"}, AllRows());
    // With no base tag, the held link is handled at Finish, with no bases reported.
    QCOMPARE(plain.written, QByteArray("<a href=\"L/a.html\">a</a><p>text"));
    QCOMPARE(plain.basesSeen, QList<qsizetype>{0});
    // What waits for a base tag stays bounded, the text after a link as well.
    OnlineSearch search(
        AllRows(), [](QByteArrayView, const LinkMatch&) -> std::optional<ValueRewrite> { return {}; },
        [](const QString&) {});
    // A link waiting for a possible base tag is held back, so nothing is written yet.
    QCOMPARE(search.Add("<a href=\"a.html\">"), QByteArray());
    // Once MaxHeld more bytes follow, the held link and text are released, so the block's output
    // exceeds MaxHeld.
    QVERIFY(search.Add(QByteArray(OnlineSearch::MaxHeld, 'x')).size() > OnlineSearch::MaxHeld);
}

// An image of 100 KB given inline: written as it came, unsearched, and the
// links after it are still found.
void TestTransferLinks::longDataUri()
{
    // 100000 bytes inside one quoted value exceed any tag limit the search holds.
    const QByteArray page = "<p>x</p><img src=\"data:image/gif;base64," + QByteArray(100000, 'A') +
                            "\"><a href=\"http://h/n.html\">n</a>";
    // These block sizes cut the inline image in many places, or not at all.
    for (const qsizetype blockSize : {qsizetype(1000), qsizetype(8192), page.size()}) {
        const SearchRun run(InBlocks(page, blockSize), AllRows());
        QByteArray expected = page;
        QCOMPARE(run.written, expected.replace("http://h/n.html", "L/n.html"));
        // The inline image never reaches the link handler, but the anchor after it does.
        QCOMPARE(run.tags, QByteArrayList{"<a href=\"http://h/n.html\"> 4"});
    }
}

void TestTransferLinks::piecesInBlocks_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("written");
    // ">" inside a quoted value does not end the tag.
    const QByteArray quoted = "<a data-x=\">\" href=\"http://h/t5.html\">";
    const QByteArray quotedRewritten = "<a data-x=\">\" href=\"L/t5.html\">";
    // An apostrophe in plain text does not open a quote.
    QTest::newRow("> in a quoted value, an apostrophe in text")
        << "it's " + quoted + "t5</a>"
        << "it's " + quotedRewritten + "t5</a>";
    // A quote inside a comment does not carry past the comment's end.
    QTest::newRow("> in a single-quoted value, a quote in a comment")
        << QByteArray("<!-- a='> --><a title='a>b' href=\"http://h/b.html\">")
        << QByteArray("<!-- a='> --><a title='a>b' href=\"L/b.html\">");
    const QByteArray link = "<a href=\"http://h/a.html\">";
    const QByteArray rewritten = "<a href=\"L/a.html\">";
    // A tag inside script text is not rewritten, while the link after </SCRIPT> is.
    const QByteArray script = "<SCRIPT>document.write(\"<img src=\\\"http://h/rw1\\\"\");</SCRIPT>";
    QTest::newRow("script text") << script + link << script + rewritten;
    // "</scripts>" does not end the script. "</script\t>" and "</Script/>" do, so only the final
    // link is rewritten.
    const QByteArray ends =
        "<script>w('</scripts>" + link + "');</script\t><script>w('" + link + "')</Script/>";
    QTest::newRow("script ends at </script and a blank, / or >") << ends + link << ends + rewritten;
    const QByteArray inScript = "<script>w('" + link + "')</script>";
    // A script tag closed by "/>" opens no script text, so the link after it is rewritten.
    QTest::newRow("script tag closed by />") << "<script src=\"s.js\"/>" + link + inScript
                                             << "<script src=\"s.js\"/>" + rewritten + inScript;
    // In a script that never ends, the link stays as it came and is written out at Finish.
    QTest::newRow("unclosed script") << "<script>" + link << "<script>" + link;
    // A quote left open for MaxTag bytes makes the search give up on that tag without opening
    // script text, so the following link is rewritten.
    const QByteArray unclosed =
        "<script title=\"" + QByteArray(OnlineSearch::MaxTag, 'y') + "></p>";
    QTest::newRow("quote unclosed up to the tag limit, no script after it")
        << unclosed + quoted << unclosed + quotedRewritten;
}

// A page is cut into the same pieces, searched and rewritten alike, in blocks
// of any size.
void TestTransferLinks::piecesInBlocks()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, written);
    for (const qsizetype blockSize : {qsizetype(1), qsizetype(7), page.size()})
        QCOMPARE(SearchRun(InBlocks(page, blockSize), AllRows()).written, written);
}

void TestTransferLinks::headLine_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("written");
    // The head line is written followed by CRLF.
    const QByteArray head = "<!-- modified -->\r\n";
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray mark = "\xEF\xBB\xBF";
    QTest::newRow("page") << QByteArray("<html>x") << head + "<html>x";
    // Even an empty page gets the head line.
    QTest::newRow("empty page") << QByteArray() << head;
    // The line goes right after the declaration, before the newline that follows it.
    QTest::newRow("xhtml") << declaration + "\n<html>x" << declaration + head + "\n<html>x";
    // Blanks before the declaration stay ahead of it.
    QTest::newRow("xhtml after blanks") << "\r\n" + declaration + "<html>"
                                        << "\r\n" + declaration + head + "<html>";
    QTest::newRow("page after a byte order mark") << mark + "<html>x" << mark + head + "<html>x";
    QTest::newRow("xhtml after a byte order mark")
        << mark + declaration + "<html>" << mark + declaration + head + "<html>";
    // In a UTF-16 page, the head line is written in the page's own encoding and byte order.
    QTest::newRow("UTF-16 little-endian page")
        << Utf16("\xFF\xFE", "<html>x") << Utf16("\xFF\xFE", head + "<html>x");
    QTest::newRow("UTF-16 big-endian xhtml")
        << Utf16("\xFE\xFF", "<?xml version=\"1.0\"?><html>")
        << Utf16("\xFE\xFF", "<?xml version=\"1.0\"?>" + head + "<html>");
}

// The head line goes after a byte order mark and an XML declaration, in the
// page's encoding, however the page's start is cut into blocks.
void TestTransferLinks::headLine()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, written);
    OnlineSearch::Options options = AllRows();
    // headLine is the line's text; the search adds the CRLF.
    options.headLine = "<!-- modified -->";
    QCOMPARE(SearchRun({page}, options).written, written);
    // One byte per block makes the search wait for a byte order mark or declaration that arrives
    // in pieces.
    QCOMPARE(SearchRun(InBlocks(page, 1), options).written, written);
}

void TestTransferLinks::unchangedPage()
{
    OnlineSearch::Options options = AllRows();
    // With rewriting off, the page is written exactly as it came, base tag included, while the
    // link handler still sees all six tags.
    options.rewrite = false;
    const SearchRun kept({Page}, options);
    QCOMPARE(kept.written, Page);
    QCOMPARE(kept.tags.size(), 6);
}

KELPA_TEST_MAIN(TestTransferLinks)
#include "test_transfer_links.moc"

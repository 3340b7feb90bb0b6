// Cutting a link's value out of its tag, and writing the local reference back
// over exactly the bytes of the value.

#include "tests/support/TestMain.h"
#include "transfer/LinkValue.h"

#include <QTest>

using transfer::CutLinkValue;

// These tests cover the transfer helpers that HandleTag's rewriting rests on: cutting a value out
// of a tag, deciding whether a value is rewritten with subdirectories, building the local
// reference, checking it against the saved name, and spotting schemes that are never fetched.
class TestLinksValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "text" is the raw bytes of the value as they appear in the tag, trimmed of surrounding
    // blanks and line breaks, with entities and fragment kept. "link" is the decoded address with
    // the fragment cut and any bytes that are not UTF-8 escaped.
    void cut_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("attribute"); // FoundPos is its position
        QTest::addColumn<QByteArray>("text");      // LinkText
        QTest::addColumn<QString>("link");

        QTest::newRow("double quotes") << QByteArray("<a href=\"x.html\" title=\"t\">")
                                       << QByteArray("href") << QByteArray("x.html") << "x.html";
        QTest::newRow("single quotes") << QByteArray("<a href='x.html' title='t'>")
                                       << QByteArray("href") << QByteArray("x.html") << "x.html";
        QTest::newRow("unquoted, blank ends it")
            << QByteArray("<img src=pics/a.gif width=3>") << QByteArray("src")
            << QByteArray("pics/a.gif") << "pics/a.gif";
        QTest::newRow("blanks around the =")
            << QByteArray("<a href = \"x.html\" >") << QByteArray("href") << QByteArray("x.html")
            << "x.html";
        // A ">" inside quotes does not end the tag or the value.
        QTest::newRow("> in quoted values")
            << QByteArray("<a href=\"q?a=>b\" title='>'>") << QByteArray("href")
            << QByteArray("q?a=>b") << "q?a=>b";
        // Backslash-escaped quotes delimit the value just as plain quotes do.
        QTest::newRow("escaped quotes") << QByteArray("<a href=\\\"p.html\\\">")
                                        << QByteArray("href") << QByteArray("p.html") << "p.html";
        // When a quote is left open, the value ends at the blank before the next attribute.
        QTest::newRow("unclosed quote before ALT=")
            << QByteArray("<img src=\"a.gif ALT=\"pic\">") << QByteArray("src")
            << QByteArray("a.gif") << "a.gif";
        QTest::newRow("fragment kept in the text")
            << QByteArray("<a href=\"page.html#top\">") << QByteArray("href")
            << QByteArray("page.html#top") << "page.html";
        // A fragment alone leaves an empty link, although the text keeps "#top".
        QTest::newRow("fragment alone")
            << QByteArray("<a href=\"#top\">") << QByteArray("href") << QByteArray("#top") << "";
        QTest::newRow("leading ./") << QByteArray("<a href=\"./d/x.html\">") << QByteArray("href")
                                    << QByteArray("./d/x.html") << "./d/x.html";
        // The line break and blank before the address are skipped, so "from" points at "x".
        QTest::newRow("line break inside")
            << QByteArray("<a href=\"\n x.html\">") << QByteArray("href") << QByteArray("x.html")
            << "x.html";
        // Without "=" after the attribute there is no value.
        QTest::newRow("no =") << QByteArray("<a href>") << QByteArray("href") << QByteArray() << "";
        // An "=" that belongs to an earlier attribute is not used.
        QTest::newRow("= before the attribute only")
            << QByteArray("<a x=1 href>") << QByteArray("href") << QByteArray() << "";
        // For a refresh, the value is the part after "url=", not the whole content.
        QTest::newRow("meta refresh")
            << QByteArray("<meta http-equiv=\"refresh\" content=\"0; url=next.html\">")
            << QByteArray("content") << QByteArray("next.html") << "next.html";
        // Valid UTF-8 bytes decode to their character.
        QTest::newRow("UTF-8 value")
            << QByteArray("<a href=\"\xC3\xA4.html\">") << QByteArray("href")
            << QByteArray("\xC3\xA4.html") << "\u00e4.html";
        // A byte that is not valid UTF-8 is kept as a %XX escape of that byte.
        QTest::newRow("value not UTF-8")
            << QByteArray("<a href=\"\xE4.html\">") << QByteArray("href") << QByteArray("\xE4.html")
            << "%E4.html";
        // Numeric references decode in decimal and in hex with either "x" or "X".
        QTest::newRow("decimal reference")
            << QByteArray("<a href=\"leaf&#45;dup.html\">") << QByteArray("href")
            << QByteArray("leaf&#45;dup.html") << "leaf-dup.html";
        QTest::newRow("hexadecimal reference, fragment")
            << QByteArray("<a href=\"leaf&#X2d;dup.html#s\">") << QByteArray("href")
            << QByteArray("leaf&#X2d;dup.html#s") << "leaf-dup.html";
        // A reference that decodes to "#" starts the fragment, so the link stops before it.
        QTest::newRow("reference that reads as #")
            << QByteArray("<a href=\"a.html&#35;s\">") << QByteArray("href")
            << QByteArray("a.html&#35;s") << "a.html";
        QTest::newRow("query with &amp;")
            << QByteArray("<a href=\"q.html?x=1&amp;y=2\">") << QByteArray("href")
            << QByteArray("q.html?x=1&amp;y=2") << "q.html?x=1&y=2";
        // "&quot" is decoded even without ";", and the names are matched in any case, as "&GT;"
        // shows.
        QTest::newRow("named references")
            << QByteArray("<a href=\"q?a=&quot&lt;&GT;&apos;&nbsp;&auml;&szlig;\">")
            << QByteArray("href") << QByteArray("q?a=&quot&lt;&GT;&apos;&nbsp;&auml;&szlig;")
            << "q?a=\"<>'\u00a0\u00e4\u00df";
        // No decoding happens when the name is followed by "=" or a letter, when the name is
        // unknown, or for "&apos" without ";".
        QTest::newRow("name before = or a letter, unknown name, apos without ;")
            << QByteArray("<a href=\"q?x=1&copy=2&ampy=3&bogus;&apos\">") << QByteArray("href")
            << QByteArray("q?x=1&copy=2&ampy=3&bogus;&apos") << "q?x=1&copy=2&ampy=3&bogus;&apos";
        // "&#" without digits is no reference: its "#" begins the fragment.
        QTest::newRow("numbers out of range, no digits")
            << QByteArray("<a href=\"a&#0;b&#x110000;c&#xD800;&#;&#x;\">") << QByteArray("href")
            << QByteArray("a&#0;b&#x110000;c&#xD800;&#;&#x;") << "a\ufffdb\ufffdc\ufffd&";
        // References to tab, LF and CR are decoded and then removed, just like raw ones.
        QTest::newRow("tab and line break references dropped")
            << QByteArray("<a href=\"a&#10;b&#13;&#x0A;c&Tab;&#9;.html\">") << QByteArray("href")
            << QByteArray("a&#10;b&#13;&#x0A;c&Tab;&#9;.html") << "abc.html";
        // In a value that is not UTF-8, references decode to characters while the raw bytes become
        // escapes.
        QTest::newRow("references in a value not UTF-8")
            << QByteArray("<a href=\"\xE4&amp;&ouml;\xF6.html\">") << QByteArray("href")
            << QByteArray("\xE4&amp;&ouml;\xF6.html") << "%E4&\u00f6%F6.html";
        QTest::newRow("apostrophe in a double-quoted value")
            << QByteArray("<a href=\"/wiki/Ender's_Game\">") << QByteArray("href")
            << QByteArray("/wiki/Ender's_Game") << "/wiki/Ender's_Game";
        QTest::newRow("quoted query")
            << QByteArray("<img src=\"q.gif?q='x'\">") << QByteArray("src")
            << QByteArray("q.gif?q='x'") << "q.gif?q='x'";
        // The attribute column includes the closing quote of the attribute before it, so indexOf
        // skips "hreflang".
        QTest::newRow("hreflang before href")
            << QByteArray("<a hreflang=\"de\" href=\"e23.html\">") << QByteArray("\" href")
            << QByteArray("e23.html") << "e23.html";
        // The same trick skips "srcset", and the unquoted value ends at ">".
        QTest::newRow("srcset before src")
            << QByteArray("<img srcset=\"e26-2x.gif 2x\" src=e26.gif>") << QByteArray("\" src")
            << QByteArray("e26.gif") << "e26.gif";
        // Raw tab, LF and CR are removed from the link but kept in the text, because the text must
        // be the exact bytes that are overwritten.
        QTest::newRow("tab and line breaks removed")
            << QByteArray("<a href=\" s\tub/e\n1\r.html \">") << QByteArray("href")
            << QByteArray("s\tub/e\n1\r.html") << "sub/e1.html";
        // Names of URL syntax decode only with their ";", so "&lowbar" stays literal. "&num;"
        // decodes to "#" and cuts the fragment.
        QTest::newRow("names of URL syntax, with their ; only")
            << QByteArray("<a href=\"a&sol;b&period;html&quest;x&equals;1&lowbar&num;s\">")
            << QByteArray("href") << QByteArray("a&sol;b&period;html&quest;x&equals;1&lowbar&num;s")
            << "a/b.html?x=1&lowbar";
        // Legacy names such as COPY and REG are decoded without ";" and in upper case as well.
        QTest::newRow("legacy names without ;")
            << QByteArray("<a href=\"q?a=&COPY&REG-&reg;&copy\">") << QByteArray("href")
            << QByteArray("q?a=&COPY&REG-&reg;&copy") << "q?a=\u00a9\u00ae-\u00ae\u00a9";
        // A refresh's content as a browser reads it.
        const QByteArray refresh = "<meta http-equiv=\"refresh\" content=";
        // The "&quot;" references around the URL work as quotes and are stripped from the text as
        // well.
        QTest::newRow("refresh, quoted by references")
            << refresh + "\"0; url=&quot;t11.html&quot;\">" << QByteArray("content")
            << QByteArray("t11.html") << "t11.html";
        // A comma may separate the delay, and blanks around "=" and single quotes are allowed.
        QTest::newRow("refresh, comma and quotes")
            << refresh + "\"5,URL = 'r.html'\">" << QByteArray("content") << QByteArray("r.html")
            << "r.html";
        // Without "url=", the address follows the delay's separator directly.
        QTest::newRow("refresh without url=")
            << refresh + "'0.5; r2.html'>" << QByteArray("content") << QByteArray("r2.html")
            << "r2.html";
        // "urls.html" is an address, not "url=" with an "s".
        QTest::newRow("refresh to a name beginning with url")
            << refresh + "\"0;urls.html\">" << QByteArray("content") << QByteArray("urls.html")
            << "urls.html";
        // A delay alone names no address.
        QTest::newRow("refresh of the page itself")
            << refresh + "\"30\">" << QByteArray("content") << QByteArray() << "";
        // Without a leading delay the content is not read as a refresh.
        QTest::newRow("refresh without a delay")
            << refresh + "\"url=x.html\">" << QByteArray("content") << QByteArray() << "";
        const QByteArray data = "data:image/png;base64," + QByteArray(100000, 'A');
        // The link of a pure-ASCII value equals its Latin-1 reading.
        QTest::newRow("100 KB data URI") << QByteArray("<img src=\"" + data + "\">")
                                         << QByteArray("src") << data << QString::fromLatin1(data);
    }

    // foundPos is one past indexOf, and "from" is the offset where the text begins, so a writer
    // can replace exactly the bytes of the text.
    void cut()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, attribute);
        QFETCH(QByteArray, text);
        QFETCH(QString, link);
        const qsizetype foundPos = tag.indexOf(attribute) + 1;
        const transfer::LinkValue value = CutLinkValue(tag, foundPos);
        QCOMPARE(value.text, text);
        QCOMPARE(value.link, link);
        // An empty text has no bytes to locate, so "from" is checked only when there is text.
        if (!text.isEmpty())
            QCOMPARE(tag.mid(value.from, text.size()), text);
    }

    // "true" means the value must be replaced by a computed path when subdirectories are on.
    void rewrittenWithSubDirectories_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("absolute") << QByteArray("HTTP://h/x.html") << true;
        QTest::newRow("root") << QByteArray("/pics/a.gif") << true;
        QTest::newRow("dot") << QByteArray("./a.html") << true;
        QTest::newRow("climb") << QByteArray("../a.html") << true;
        // A "?" or an "=" marks a name that the saved file would not carry as written.
        QTest::newRow("query") << QByteArray("cgi?p") << true;
        QTest::newRow("equals") << QByteArray("x=1") << true;
        QTest::newRow("plain relative") << QByteArray("pics/a.gif") << false;
        // Only an http scheme, matched without regard to case, counts as absolute here, so https
        // returns false.
        QTest::newRow("other scheme") << QByteArray("https://h/x") << false;
    }

    void rewrittenWithSubDirectories()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, rewritten);
        QCOMPARE(transfer::RewrittenWithSubDirectories(text), rewritten);
    }

    // "name" is the saved file's relative name, "text" is the value as written, and "reference" is
    // what goes into the tag.
    void reference_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("reference");
        QTest::newRow("plain") << "a.html" << QByteArray("a.html") << QByteArray("a.html");
        // The fragment is taken from the text as written, including its case.
        QTest::newRow("fragment as written")
            << "page.html" << QByteArray("page.html#Top") << QByteArray("page.html#Top");
        QTest::newRow("backslashes kept")
            << "..\\h\\d\\x.html" << QByteArray("/d/x.html") << QByteArray("..\\h\\d\\x.html");
        // Blank, apostrophe and "%" are percent-encoded so the reference stays one quoted value.
        QTest::newRow("blank, quote and percent encoded")
            << "my 'file' 100%.html" << QByteArray("x")
            << QByteArray("my%20%27file%27%20100%25.html");
        // The name's UTF-8 is written as it is only into a page that shows
        // it writes UTF-8.
        QTest::newRow("UTF-8") << "\u00e4.html" << QByteArray("\xC3\xA4.html")
                               << QByteArray("\xC3\xA4.html");
        // The text is ASCII, so the name's UTF-8 bytes are percent-escaped.
        QTest::newRow("beyond ASCII, value ASCII")
            << "\u00e4.html" << QByteArray("&auml;.html") << QByteArray("%C3%A4.html");
        QTest::newRow("fragment after a reference")
            << "leaf-dup.html" << QByteArray("leaf&#45;dup.html#s")
            << QByteArray("leaf-dup.html#s");
        // A fragment that begins with a reference is copied with the reference as written.
        QTest::newRow("fragment begun by a reference")
            << "a.html" << QByteArray("a.html&#35;s") << QByteArray("a.html&#35;s");
        // A literal "&" in the name is written as "&amp;" inside the tag.
        QTest::newRow("ampersand as an entity")
            << "q_x=1&y=2.html" << QByteArray("q?x=1&y=2") << QByteArray("q_x=1&amp;y=2.html");
    }

    void reference()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, reference);
        QCOMPARE(transfer::LocalReference(name, text), reference);
    }

    // Whether a link left as written names its saved file, read as a
    // browser reads it.
    void namesSavedFile_data()
    {
        // "saved" is the stored relative name with backslash separators.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("names");
        QTest::newRow("same") << QByteArray("pics/a.gif") << "pics\\a.gif" << true;
        QTest::newRow("fragment") << QByteArray("a.html#top") << "a.html" << true;
        // Backslashes in the text count as separators, just like slashes.
        QTest::newRow("backslashes") << QByteArray("pics\\a.gif") << "pics\\a.gif" << true;
        QTest::newRow("percent-encoded UTF-8")
            << QByteArray("umlaut-%C3%A4.html") << QStringLiteral("umlaut-\u00e4.html") << true;
        // An escaped byte reaches the disk as that byte, not as UTF-8.
        QTest::newRow("percent-encoded Latin-1")
            << QByteArray("lat%E9.html") << QStringLiteral("lat\u00e9.html") << false;
        // A numbered name differs from the text, so the text does not name that file.
        QTest::newRow("numbered") << QByteArray("a.html") << "a(1).html" << false;
        // A folder link does not name the index file saved for it.
        QTest::newRow("directory") << QByteArray("sub/") << "sub\\index.html" << false;
        // The text is not decoded here, so "&amp;" reads as "&" and no longer matches.
        QTest::newRow("entity") << QByteArray("a&amp;b.html") << "a&amp;b.html" << false;
        // The comparison counts case.
        QTest::newRow("case counts") << QByteArray("A.html") << "a.html" << false;
        // A browser reads an escaped separator as part of the file's name.
        QTest::newRow("escaped slash") << QByteArray("sub%2Fa.html") << "sub\\a.html" << false;
        // The escape decodes to a character inside the file's name, not to a separator.
        QTest::newRow("escaped backslash") << QByteArray("sub%5ca.html") << "sub\\a.html" << false;
    }

    void namesSavedFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, saved);
        QFETCH(bool, names);
        QCOMPARE(transfer::NamesSavedFile(text, saved), names);
    }

    // "unfetched" marks a scheme that names no address the program loads.
    void unfetchedScheme_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("unfetched");
        QTest::newRow("script") << "javascript:void(0)" << true;
        QTest::newRow("script, upper case") << "JavaScript:go()" << true;
        // A data URI is unfetched, which is what keeps the long tag in the inline tests whole.
        QTest::newRow("data") << "data:image/png;base64,AA" << true;
        QTest::newRow("telephone") << "tel:+49" << true;
        QTest::newRow("http") << "http://h/x" << false;
        // file URLs are still fetched.
        QTest::newRow("file") << "file:///Z|/x" << false;
        // A single letter before ":" is a drive, not a scheme.
        QTest::newRow("drive") << "c:\\x.html" << false;
        // A ":" that comes after a "/" is part of the path.
        QTest::newRow("relative with a colon") << "a/b:c.html" << false;
        // A scheme must begin with a letter.
        QTest::newRow("digit first") << "1x:y" << false;
        QTest::newRow("plain") << "x.html" << false;
    }

    void unfetchedScheme()
    {
        QFETCH(QString, link);
        QFETCH(bool, unfetched);
        QCOMPARE(transfer::UnfetchedScheme(link), unfetched);
    }
};

KELPA_TEST_MAIN(TestLinksValue)
#include "test_links_value.moc"

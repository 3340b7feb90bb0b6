/*
 * Takes URLs apart and builds links from them using string operations. SplitUrl cuts a link
 * without its scheme into host, port, request path and the page's folder and file, and
 * HostDateiPortTrennen copies those parts into the KELPA globals, which HostAndPort() and LinkRoot
 * later read back. A link value from a page goes through BrowserReference, then AbsoluteLink,
 * which ends in WithoutDotSegments; ResolveLink chains these. BaseOf runs a base tag's href
 * through the same steps and cuts the result to a directory with UrlDirectory.
 */
#include "transfer/UrlSplit.h"

#include "main/Kelpa.h"
#include "main/Naming.h"
#include "platform/convert/Convert.h"

#include <algorithm>

namespace transfer {

namespace {

// The port text after the host's ":": all digits, 1 to 65535; else 0.
int32_t PortNumber(const QString& text)
{
    // More than five characters can't be at most 65535, so they give 0 at once; five digits can
    // still pass the range, as "65536", which the last check catches.
    if (text.isEmpty() || text.size() > 5)
        return 0;
    int32_t port = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
        port = port * 10 + (ch.unicode() - '0');
    }
    return port <= 65535 ? port : 0;
}

} // namespace

UrlParts SplitUrl(const QString& link, const QString& protocol)
{
    UrlParts parts;
    parts.link = link;
    // Only the first "/" splits: "h:8080/a/b" gives host "h:8080", its port cut off further down,
    // and request path "/a/b".
    const qsizetype slash = link.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        parts.hostName = link.left(slash);
        parts.requestPath = link.mid(slash);
    } else {
        // The "/" appended to link gives the folder search below a "/" to find, and the empty
        // requestPath becomes "/" a few lines on.
        parts.hostName = link;
        parts.link += QLatin1Char('/');
        parts.slashAppended = true;
    }
    parts.requestPath = platform::Trim(parts.requestPath);
    if (parts.requestPath.isEmpty())
        parts.requestPath = QStringLiteral("/");
    parts.requestPath.replace(QLatin1Char(' '), QLatin1String("%20"));

    // The page's folder ends before its query, whatever "/" the query holds.
    const QString whole = protocol + parts.link;
    const qsizetype query = whole.indexOf(QLatin1Char('?'));
    const qsizetype last = whole.lastIndexOf(QLatin1Char('/'), query);
    parts.urlPath = last >= 1 ? whole.left(last) : whole;
    if (last >= 1)
        parts.urlFile = whole.mid(last + 1, (query < 0 ? whole.size() : query) - last - 1);

    const qsizetype colon = parts.hostName.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // A port is parsed only when the host holds a ":", so a host without one keeps
        // DefaultPort, while "h:" gives 0.
        parts.port = PortNumber(parts.hostName.mid(colon + 1));
        parts.hostName.truncate(colon);
    }
    return parts;
}

bool HostDateiPortTrennen()
{
    // Link is rewritten with the appended "/", so a second call finds the slash and returns false.
    const UrlParts parts = SplitUrl(KELPA::Link, KELPA::Protocol);
    KELPA::Link = parts.link;
    KELPA::HostName = parts.hostName;
    KELPA::RequestPath = parts.requestPath;
    KELPA::UrlPath = parts.urlPath;
    KELPA::UrlFile = parts.urlFile;
    KELPA::Port = parts.port;
    return parts.slashAppended;
}

QString HostAndPort(const QString& host, int32_t port)
{
    if (port == DefaultPort)
        return host;
    return host + QLatin1Char(':') + QString::number(port);
}

QString HostAndPort()
{
    // Asked for every link of a page, of the same server.
    static QString host;
    static int32_t port = DefaultPort;
    static QString joined;
    // joined is null before the first call, which forces the first build even when the globals
    // match the starting values.
    if (KELPA::Port != port || KELPA::HostName != host || joined.isNull()) {
        host = KELPA::HostName;
        port = KELPA::Port;
        joined = HostAndPort(host, port);
    }
    return joined;
}

namespace {

// Where the authority of link ends: its first "/", "?" or "#" after the
// scheme's "//" (or from its start, when it has no scheme); its size when it
// has none of them.
qsizetype AuthorityEnd(QStringView link)
{
    qsizetype end = naming::SchemeLength(link);
    while (end < link.size() && link[end] != u'/' && link[end] != u'?' && link[end] != u'#')
        ++end;
    return end;
}

// Where the path of link begins: the "/" that ends its authority; -1 when
// the authority ends otherwise.
qsizetype PathStart(QStringView link)
{
    const qsizetype end = AuthorityEnd(link);
    return end < link.size() && link[end] == u'/' ? end : -1;
}

// A segment that reads as ".": "." or "%2e"; as "..": two such dots.
int Dots(QStringView segment)
{
    // "." gives 1, ".." or ".%2E" gives 2; a third dot, any other character or an empty segment
    // gives 0, so "..." and the empty segment of "//" stay as names.
    int dots = 0;
    while (!segment.isEmpty()) {
        if (segment.startsWith(u'.')) {
            segment = segment.sliced(1);
        } else if (segment.startsWith(u"%2e", Qt::CaseInsensitive)) {
            segment = segment.sliced(3);
        } else {
            return 0;
        }
        if (++dots > 2)
            return 0;
    }
    return dots;
}

} // namespace

QString WithoutDotSegments(const QString& link)
{
    const qsizetype start = PathStart(link);
    if (start < 0)
        return link;
    qsizetype end = link.size();
    for (const char16_t stop : {u'?', u'#'}) {
        if (const qsizetype at = link.indexOf(QChar(stop), start); at >= 0 && at < end)
            end = at;
    }
    const QStringView path = QStringView(link).sliced(start, end - start);
    // Without "/." or "/%2e" in the path no segment can be a dot segment, and the link comes back
    // without building a buffer.
    if (!path.contains(u"/.") && !path.contains(u"/%2e", Qt::CaseInsensitive))
        return link;
    // Each segment is written after its "/", or takes the last one back.
    QString result(link.size(), Qt::Uninitialized);
    QChar* const out = result.data();
    const QChar* const in = link.constData();
    std::copy(in, in + start, out);
    qsizetype written = start;
    for (qsizetype at = start; at < end;) {
        qsizetype next = at + 1;
        while (next < end && in[next] != QLatin1Char('/'))
            ++next;
        const int dots = Dots(QStringView(in + at + 1, next - at - 1));
        if (dots > 0) {
            // ".." backs over the last written segment to its "/" and then over that "/", never
            // below start. Trace "h/a/..": "/a" gives "h/a"; ".." backs to "h"; being last, it
            // writes "/" and gives "h/".
            if (dots == 2) {
                while (written > start && out[written - 1] != QLatin1Char('/'))
                    --written;
                written = qMax(start, written - 1);
            }
            // A path that ends in a dot segment names a folder.
            if (next == end)
                out[written++] = QLatin1Char('/');
        } else {
            std::copy(in + at, in + next, out + written);
            written += next - at;
        }
        at = next;
    }
    std::copy(in + end, in + link.size(), out + written);
    // The query and fragment were copied after written, so the length is written plus that tail.
    result.truncate(written + link.size() - end);
    return result;
}

QString AbsoluteLink(const QString& value, const QString& urlPath, const QString& hostAndPort)
{
    QString link;
    // "//" must be tested before "/", or a network-path reference would be put behind hostAndPort.
    if (value.startsWith(QLatin1String("//"))) {
        link = value.mid(2);
    } else if (value.startsWith(QLatin1Char('/'))) {
        link = hostAndPort + value;
    } else if (value == QLatin1String(".")) {
        return {};
    } else if (naming::SchemeLength(value) == 0 && !urlPath.isEmpty()) {
        link = urlPath + QLatin1Char('/') + value;
    } else {
        link = value;
    }
    link = platform::Trim(link);
    if (link.startsWith(QLatin1Char('/')))
        link = QLatin1String("file://") + link.mid(1);
    return WithoutDotSegments(link);
}

QString BrowserReference(QString value, const QString& urlFile)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && value[end - 1].unicode() <= 0x20)
        --end;
    if (begin > 0 || end < value.size())
        value = value.sliced(begin, end - begin);
    value.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    const qsizetype query = value.indexOf(u'?');
    const qsizetype path = query < 0 ? value.size() : query;
    // Only backslashes before the first "?" turn into "/"; the bound i < path stops the search,
    // which otherwise runs through the whole value.
    for (qsizetype i = QStringView(value).first(path).indexOf(u'\\'); i >= 0 && i < path;
         i = value.indexOf(u'\\', i + 1))
        value[i] = u'/';
    if (value.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) &&
        !QStringView(value).sliced(5).startsWith(u"//"))
        value.remove(0, 5);
    if (value == QLatin1String("."))
        return QStringLiteral("./");
    if (value.startsWith(u'?'))
        value.prepend(urlFile);
    return value;
}

QString ResolveLink(const QString& value, const QString& urlPath, const QString& urlFile,
                    const QString& hostAndPort)
{
    const QString reference = BrowserReference(value, urlFile);
    if (reference.isEmpty())
        return {};
    // AbsoluteLink's other branches ignore the authority, so only a single leading "/" needs
    // hostAndPort.
    const bool rooted = reference.startsWith(u'/') && !reference.startsWith(u"//");
    QString link = AbsoluteLink(reference, urlPath, rooted ? hostAndPort : QString());
    link.replace(u'"', QLatin1String("%22"));
    return link;
}

QString LinkRoot()
{
    using KELPA::UrlPath;
    if (KELPA::Protocol == QLatin1String("file://"))
        return LocalRoot(UrlPath);
    const QString joined = HostAndPort();
    const qsizetype scheme = UrlPath.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return joined;
    // The page's own server, as nearly always: no need to read it apart.
    const QStringView rest = QStringView(UrlPath).mid(scheme + 3);
    // The page's own authority matches without parsing only when the end or "/" follows: rest
    // "h:8080/d" matches joined "h:8080", "h:80801/d" doesn't.
    if (rest.startsWith(joined) && (rest.size() == joined.size() || rest[joined.size()] == u'/'))
        return joined;
    // A base tag named another server, whose root "/" links then go to.
    const UrlParts base = SplitUrl(rest.toString(), QString());
    if (base.hostName.compare(KELPA::HostName, Qt::CaseInsensitive) == 0 &&
        base.port == KELPA::Port)
        return joined;
    return HostAndPort(base.hostName, base.port);
}

QString UrlDirectory(const QString& url)
{
    const qsizetype host = url.indexOf(QLatin1String("//"));
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'), url.indexOf(QLatin1Char('?')));
    return slash > (host < 0 ? -1 : host + 1) ? url.left(slash) : url;
}

QString BaseDirectory(const QString& href, const QString& urlPath, const QString& root,
                      const QString& protocol)
{
    return BaseOf(href, urlPath, QString(), root, protocol).directory;
}

Base BaseOf(const QString& href, const QString& urlPath, const QString& urlFile,
            const QString& root, const QString& protocol)
{
    const bool local = protocol == QLatin1String("file://");
    // A local href is taken as written; a server page's href is read as a link first, with root as
    // the authority for a rooted href.
    QString url = AbsoluteLink(local ? href : BrowserReference(href, urlFile), urlPath, root);
    if (url.isEmpty())
        return {urlPath, urlFile};
    if (urlPath.contains(QLatin1String("://")) && naming::SchemeLength(url) == 0)
        url.prepend(protocol);
    // A base that names no server ("http://", "http:///x/") is none.
    if (naming::SchemeLength(url) > 0 &&
        !url.startsWith(QLatin1String("file://"), Qt::CaseInsensitive) && UrlHost(url).isEmpty())
        return {urlPath, urlFile};
    Base base{UrlDirectory(url), QString()};
    if (base.directory.size() < url.size()) {
        const qsizetype query = url.indexOf(u'?', base.directory.size());
        base.file = url.mid(base.directory.size() + 1,
                            (query < 0 ? url.size() : query) - base.directory.size() - 1);
    }
    return base;
}

QString LocalRoot(const QString& urlPath)
{
    const QString path = urlPath.startsWith(QLatin1Char('/')) ? urlPath.mid(1) : urlPath;
    const bool drive = path.size() >= 2 && path[0].isLetter() &&
                       (path[1] == QLatin1Char(':') || path[1] == QLatin1Char('|'));
    return QLatin1String("file://") + (drive ? path.left(2) : QString());
}

QString LocalBase(const QString& path)
{
    // The later separator counts, so "C:\d/p.html" gives "C:\d"; with neither, cut is -1 and the
    // result is empty.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.left(std::max<qsizetype>(0, cut));
}

QStringView UrlHost(QStringView url)
{
    const qsizetype start = naming::SchemeLength(url);
    QStringView host = url.sliced(start, AuthorityEnd(url) - start);
    // The last "@" counts, so user text holding "@" stays out of the host; the first ":" after it
    // starts the port.
    if (const qsizetype at = host.lastIndexOf(u'@'); at >= 0)
        host = host.sliced(at + 1);
    if (const qsizetype colon = host.indexOf(u':'); colon >= 0)
        host.truncate(colon);
    return host;
}

QString WithoutUserPart(const QString& url)
{
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    const qsizetype slash = url.indexOf(QLatin1Char('/'), start);
    const QString authority = url.mid(start, slash < 0 ? -1 : slash - start);
    const qsizetype at = authority.indexOf(QLatin1Char('@'));
    // Both tests use the first of each character: "user:pw@host/x" has ":" at 4 and "@" at 7 and
    // gives "host/x", while "u@h:80/x" has "@" at 1 and comes back unchanged.
    if (authority.indexOf(QLatin1Char(':')) < 1 || at < 3)
        return url;
    return url.left(start) + url.mid(start + at + 1);
}

} // namespace transfer

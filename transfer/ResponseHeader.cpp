/*
 * Reads the head of an HTTP answer and applies it to the shared KELPA state. HeaderReader gathers
 * received blocks in m_received, and Settle finds where the answer's own head begins (after any
 * 1xx interim heads) and where it ends. header() then hands that stretch to ReadResponseHeader,
 * which unfolds the lines and reads the status code, Location, Content-Length, Transfer-Encoding,
 * Content-Encoding and Content-Type. The caller uses BodyUndecided to wait for more body bytes,
 * then ApplyResponseHeader to set Link, UrlPath, ContentLength and LengthUnknown, and
 * LengthLogText for the log line.
 */
#include "transfer/ResponseHeader.h"

#include "main/Kelpa.h"
#include "transfer/LinkSearch.h"
#include "transfer/UrlSplit.h"

#include <QList>

#include <algorithm>

namespace transfer {

namespace {

bool BeginsWithStatusLine(QByteArrayView text)
{
    return text.startsWith("HTTP") || text.startsWith("TTP/");
}

// True while text is too short to tell and could still begin a status line.
bool MayBecomeStatusLine(QByteArrayView text)
{
    // Example: "HT" is a prefix of "HTTP" and "TT" is a prefix of "TTP/", so both wait, while "HX"
    // does not. Empty text is a prefix of both, so a reader that has received nothing yet keeps
    // waiting.
    return text.size() < 4 &&
           (QByteArrayView("HTTP").startsWith(text) || QByteArrayView("TTP/").startsWith(text));
}

bool AllDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

// The first line of head, trimmed.
QByteArray StatusLineOf(QByteArrayView head)
{
    const qsizetype end = head.indexOf('\n');
    return (end < 0 ? head : head.first(end)).trimmed().toByteArray();
}

int StatusCode(const QByteArray& statusLine)
{
    // The code is the first three bytes after the first blank, and only when they are digits
    // followed by nothing or a blank. "HTTP/1.1 200 OK" gives 200, and "HTTP/1.1 2000" gives 0.
    // Without a blank, indexOf gives -1, so the whole line is read and "HTT" yields 0.
    const QByteArray rest = statusLine.mid(statusLine.indexOf(' ') + 1).trimmed();
    const QByteArray code = rest.left(3);
    return code.size() == 3 && AllDigits(code) && (rest.size() == 3 || rest.at(3) == ' ')
               ? code.toInt()
               : 0;
}

// The Content-Length value, or -1 when it is not a sound length.
int64_t LengthValue(const QByteArray& value)
{
    // The size limit comes before toLongLong so that no digit string can overflow 64 bits: 16
    // digits stay below 10^16, and the result is then held to MaxContentLength (2^50). Signs,
    // inner blanks and an empty value fail AllDigits.
    if (!AllDigits(value) || value.size() > 16)
        return -1;
    const int64_t length = value.toLongLong();
    return length <= MaxContentLength ? length : -1;
}

// The lines of head, each trimmed; a line that begins with a blank or a tab
// continues the line before it (a folded field) and is joined to it with one
// blank.
QList<QByteArray> FieldLines(const QByteArray& head)
{
    QList<QByteArray> lines;
    // Splitting on LF leaves the CR of a CR LF line, and trimmed() then removes it.
    for (const QByteArray& line : head.split('\n')) {
        const bool folded = line.startsWith(' ') || line.startsWith('\t');
        const QByteArray text = line.trimmed();
        // The status line (index 0) never takes a continuation: a folded line that comes while
        // only the status line is collected becomes a line of its own. Example: "X: a" followed by
        // " b" gives "X: a b", and a folded blank line adds nothing.
        if (folded && lines.size() > 1) {
            if (!text.isEmpty())
                lines.last() += (lines.last().isEmpty() ? "" : " ") + text;
        } else {
            lines.append(text);
        }
    }
    return lines;
}

// value with its bytes above 0x7E and its control bytes percent-encoded, as
// a browser sends the bytes of a Location that are not plain text ("%E9").
QByteArray EncodedBytes(const QByteArray& value)
{
    QByteArray encoded;
    encoded.reserve(value.size());
    for (const char ch : value) {
        const auto byte = static_cast<unsigned char>(ch);
        // Bytes 0x21 to 0x7E and the blank are kept. Every other byte becomes "%" and two
        // upper-case hex digits, padded: a tab (9) gives "%09" and 0xE9 gives "%E9".
        if (byte > 0x20 && byte < 0x7F)
            encoded += ch;
        else if (byte == 0x20)
            encoded += ' ';
        else
            encoded += '%' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0');
    }
    return encoded;
}

ContentCoding ReadCoding(const QByteArrayList& codings)
{
    // "identity" entries were already left out, so an empty list means no coding. Two or more
    // codings, even "gzip, gzip", count as Other.
    if (codings.isEmpty())
        return ContentCoding::Identity;
    if (codings.size() > 1)
        return ContentCoding::Other;
    if (codings.first() == "gzip" || codings.first() == "x-gzip")
        return ContentCoding::Gzip;
    return codings.first() == "deflate" ? ContentCoding::Deflate : ContentCoding::Other;
}

} // namespace

ResponseHeader ReadResponseHeader(const QByteArray& head)
{
    ResponseHeader header;
    // Without a status line the default header is returned: hasStatusLine false, statusCode 0 and
    // lengthKnown false.
    if (!BeginsWithStatusLine(head))
        return header;
    const QList<QByteArray> lines = FieldLines(head);
    header.hasStatusLine = true;
    header.statusLine = QString::fromLatin1(lines.first());
    header.statusCode = StatusCode(lines.first());
    bool lengthSound = true;
    bool lengthSeen = false;
    QByteArrayList codings;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, such as the empty line that ends the head, are passed over.
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("Location", Qt::CaseInsensitive) == 0) {
            // Only the first Location field counts; later ones are ignored.
            if (header.location.isEmpty())
                header.location = QString::fromLatin1(EncodedBytes(value));
        } else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const int64_t length = LengthValue(value);
            // Any malformed value, or one that differs from an earlier one, marks the length
            // unsound for good. "10" then "10" stays sound; "10" then "12" does not. The value is
            // still stored, but it is zeroed below.
            if (length < 0 || (lengthSeen && length != header.contentLength))
                lengthSound = false;
            header.contentLength = length;
            lengthSeen = true;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            // Only the coding after the last comma decides. Each Transfer-Encoding field
            // overwrites chunked, so the last field wins: "gzip, chunked" is chunked, "chunked,
            // gzip" is not.
            const QByteArray last = value.mid(value.lastIndexOf(',') + 1).trimmed();
            header.chunked = last.compare("chunked", Qt::CaseInsensitive) == 0;
        } else if (name.compare("Content-Encoding", Qt::CaseInsensitive) == 0) {
            // The codings of all Content-Encoding fields are pooled in order and lower-cased, with
            // empty entries and "identity" dropped. ReadCoding then judges the pool.
            for (const QByteArray& coding : value.split(',')) {
                const QByteArray word = coding.trimmed().toLower();
                if (!word.isEmpty() && word != "identity")
                    codings.append(word);
            }
        } else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
            const qsizetype parameters = value.indexOf(';');
            // A field whose media type is empty (";charset=x") leaves contentType empty, so a
            // later field may still set it.
            if (header.contentType.isEmpty())
                header.contentType = QString::fromLatin1(
                    (parameters < 0 ? value : value.first(parameters)).trimmed().toLower());
        }
    }
    header.contentCoding = ReadCoding(codings);
    // A gzip file sent "gzip-coded" is the file itself, as browsers keep it.
    if (header.contentCoding == ContentCoding::Gzip &&
        (header.contentType == QLatin1String("application/gzip") ||
         header.contentType == QLatin1String("application/x-gzip")))
        header.contentCoding = ContentCoding::Identity;
    // A chunked body overrides any Content-Length. Whenever the length is not known, contentLength
    // is forced to 0, so callers never see a stored but unsound value.
    header.lengthKnown = lengthSeen && lengthSound && !header.chunked;
    if (!header.lengthKnown)
        header.contentLength = 0;
    return header;
}

HeaderReader::State HeaderReader::Add(const QByteArray& block)
{
    // Once the state has settled, blocks are no longer appended, so m_received and the head
    // positions stay fixed.
    if (m_state != State::NeedMore)
        return m_state;
    m_received += block;
    return Settle(false);
}

HeaderReader::State HeaderReader::Close()
{
    if (m_state != State::NeedMore)
        return m_state;
    // With closed true, Settle no longer waits: a short prefix of "HTTP" becomes body, and a head
    // without its empty line is taken whole.
    return Settle(true);
}

HeaderReader::State HeaderReader::Settle(bool closed)
{
    // Each pass handles one head starting at m_headStart. An interim 1xx head moves m_headStart
    // past itself, and the loop reads the next head.
    for (;;) {
        const QByteArrayView rest = QByteArrayView(m_received).sliced(m_headStart);
        if (MayBecomeStatusLine(rest) && !closed)
            return m_state;
        if (!BeginsWithStatusLine(rest)) {
            // There is no status line where a head would start, so the head ends there and all
            // bytes from m_headStart on are body (byte 0 when no interim head came).
            m_headerEnd = m_headStart;
            return m_state = State::Complete;
        }
        // No empty line lay in what was searched before: look only from its
        // last bytes on.
        const qsizetype from = std::max<qsizetype>(m_headStart, m_searched - 3);
        m_searched = m_received.size();
        const qsizetype crlf = m_received.indexOf("\r\n\r\n", from);
        const qsizetype lf = m_received.indexOf("\n\n", from);
        qsizetype end = -1;
        // The earlier marker wins. "\r\n\r\n" holds no "\n\n", so the two searches never find the
        // same bytes.
        if (crlf >= 0 && (lf < 0 || lf > crlf))
            end = crlf + 4;
        else if (lf >= 0)
            end = lf + 2;
        else if (closed)
            end = m_received.size();
        // end is counted from byte 0, so interim heads count toward MaxHeaderBytes too. A head
        // still unfinished past the limit fails at once rather than letting m_received grow
        // further.
        if (end > MaxHeaderBytes || (end < 0 && m_received.size() > MaxHeaderBytes))
            return m_state = State::TooLong;
        if (end < 0)
            return m_state;
        // An interim head (1xx) announces the answer: the answer's own head
        // follows it.
        if (StatusCode(
                StatusLineOf(QByteArrayView(m_received).sliced(m_headStart, end - m_headStart))) /
                100 !=
            1) {
            // A status line without a readable code gives 0, which is not 1xx, so that head
            // completes.
            m_headerEnd = end;
            return m_state = State::Complete;
        }
        // Example: "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK..." ends the first head at 25.
        // m_headStart and m_searched both move to 25, and the 200 head is sought from there.
        m_headStart = m_searched = end;
    }
}

namespace {

const QByteArray PngSignature("\x89PNG\r\n");

} // namespace

bool HasNoBody(const ResponseHeader& header)
{
    return header.statusCode == 204 || header.statusCode == 304;
}

bool IsPng(const QByteArray& body)
{
    return body.startsWith(PngSignature);
}

bool BodyUndecided(const ResponseHeader& header, const QByteArray& body, qsizetype received)
{
    // An empty body is also a prefix of the signature, so with no body bytes yet the answer counts
    // as undecided while the other conditions hold.
    const bool pngCut = body.size() < PngSignature.size() && PngSignature.startsWith(body);
    const bool pageUndecided = header.contentType.isEmpty() && PageStartUndecided(body);
    // Once the announced length has arrived, no more bytes can come, so waiting stops even for a
    // short body.
    return (pngCut || pageUndecided) && header.contentCoding != ContentCoding::Other &&
           header.location.isEmpty() && header.statusCode < 400 && !HasNoBody(header) &&
           !(header.lengthKnown && received >= header.contentLength);
}

QString RelocationLink(const QString& location)
{
    // A fragment names a place in the page, never a part of the request.
    const QString target = location.left(location.indexOf(QLatin1Char('#')));
    if (target.isEmpty())
        return KELPA::Link;
    return WithoutUserPart(AbsoluteLink(target, KELPA::UrlPath, HostAndPort()));
}

bool NamesLocalFile(const QString& link)
{
    const QString target = link.trimmed();
    // Any ":\" or "|\" anywhere in the link counts, not only after a drive letter.
    return target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ||
           target.contains(QLatin1String(":\\")) || target.contains(QLatin1String("|\\"));
}

HeaderDecision ApplyResponseHeader(const ResponseHeader& header, const QByteArray& body,
                                   bool substitutePng)
{
    using namespace KELPA;
    // The 404 reset comes first, so a Location in a 404 answer is resolved by RelocationLink
    // against HostAndPort() rather than the page's path.
    if (header.statusCode == 404)
        UrlPath = HostAndPort();
    if (!header.location.isEmpty()) {
        Link = RelocationLink(header.location);
        return HeaderDecision::Relocation;
    }
    // ContentLength and LengthUnknown are set only on the Body path; a relocation or a substitute
    // leaves them as they were.
    if (substitutePng && IsPng(body)) {
        // A path-only Link gets the host and port in front before ".gif" is added: "/a.png"
        // becomes HostAndPort() + "/a.png.gif".
        if (Link.startsWith(QLatin1Char('/')))
            Link = HostAndPort() + Link;
        Link += QLatin1String(".gif");
        return HeaderDecision::PngSubstitute;
    }
    ContentLength = header.contentLength;
    LengthUnknown = header.lengthKnown ? 0 : 1;
    return HeaderDecision::Body;
}

QString LengthLogText(const ResponseHeader& header)
{
    const auto& text = KELPA::LanguageText;
    // An unknown length and a length of 0 each get their own entry; only a positive known length
    // is shown with its number.
    if (!header.lengthKnown)
        return text[128];
    if (header.contentLength == 0)
        return text[127];
    return text[125] + QLatin1Char(' ') + QString::number(header.contentLength);
}

} // namespace transfer

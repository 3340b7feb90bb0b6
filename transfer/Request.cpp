/*
 * Builds the text of an HTTP/1.0 GET request from RequestValues, which CurrentRequestValues fills
 * from the shared state. The path is sent percent-encoded, and each header value is stripped of
 * control characters and sent as UTF-8. An empty line ends the request.
 */
#include "transfer/Request.h"

#include "main/Kelpa.h"
#include "main/Settings.h"
#include "transfer/UrlSplit.h"

namespace transfer {

namespace {

const QByteArray CRLF = QByteArrayLiteral("\r\n");

bool IsControl(char32_t ch)
{
    // C0 controls, DEL and the C1 range are removed from header values, so a CR or LF in a setting
    // cannot end a header line early.
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

QByteArray HeaderValue(const QString& value)
{
    QString clean = value;
    clean.removeIf([](QChar ch) { return IsControl(ch.unicode()); });
    return clean.toUtf8();
}

QByteArray RequestPathBytes(const QString& path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray bytes = path.toUtf8();
    QByteArray sent;
    sent.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Only printable ASCII other than space passes as is: the UTF-8 bytes of "a ä" are sent as
        // "a%20%C3%A4".
        if (code > 0x20 && code < 0x7F) {
            sent += byte;
        } else {
            sent += '%';
            sent += Hex[code >> 4];
            sent += Hex[code & 0xF];
        }
    }
    return sent;
}

void AppendLine(QByteArray& text, QByteArrayView name, const QString& value)
{
    text += name;
    text += HeaderValue(value);
    text += CRLF;
}

} // namespace

QByteArray RequestText(const RequestValues& values)
{
    QByteArray text;
    text.reserve(512);
    text += "GET " + RequestPathBytes(values.path) + " HTTP/1.0" + CRLF;
    AppendLine(text, "Connection: ", values.connection);
    AppendLine(text, "Host: ", values.host);
    AppendLine(text, "Accept: ", values.accept);
    // If-Modified-Since is left out when it is empty, while every other header is written even
    // with an empty value.
    if (!values.ifModifiedSince.isEmpty())
        AppendLine(text, "If-Modified-Since: ", values.ifModifiedSince);
    AppendLine(text, "Referer: ", values.referer);
    AppendLine(text, "User-Agent: ", values.userAgent);
    text += CRLF;
    return text;
}

RequestValues CurrentRequestValues()
{
    using namespace KELPA;
    RequestValues values;
    values.path = RequestPath;
    values.connection = Connection;
    // Empty settings fall back to defaults: Host to HostAndPort(), Referer to the page directory
    // with a trailing "/", and User-Agent to a fixed name holding the product address.
    values.host = Host.isEmpty() ? HostAndPort() : Host;
    values.accept = Accept;
    values.ifModifiedSince = IfModifiedSince;
    values.referer = Referer.isEmpty() ? UrlPath + QLatin1Char('/') : Referer;
    values.userAgent = UserAgent.isEmpty()
                           ? QStringLiteral("Kelpa 5.0 (") +
                                 QLatin1String(inifile::ProductAddress) + QLatin1Char(')')
                           : UserAgent;
    return values;
}

} // namespace transfer

// Fuzz entry point: the request for the URL under work. The input is split at
// each byte 0x1F into RequestPath (after its "/", as the URL split leaves it),
// Connection, Host, Accept, IfModifiedSince, Referer, UserAgent, HostName,
// UrlPath and Port (missing ones empty).
// Whatever the values, the request is its lines in their order, each ending
// in CR LF and holding no other control byte: "GET " and a path of printable
// ASCII without blanks, one line per header (If-Modified-Since only when
// set), then the empty line.

#include "main/Kelpa.h"
#include "transfer/Request.h"
#include "transfer/UrlSplit.h"

#include <QList>

#include <array>
#include <cstdlib>

namespace {

// The shared values the request is made of, in the order of the input.
const std::array<QString*, 9> Values{&KELPA::RequestPath, &KELPA::Connection,      &KELPA::Host,
                                     &KELPA::Accept,      &KELPA::IfModifiedSince, &KELPA::Referer,
                                     &KELPA::UserAgent,   &KELPA::HostName,        &KELPA::UrlPath};

// Sets the shared values to fields, missing ones empty; no fields at all
// empty them, the port the default and the authority kept of them too, so that each
// run frees what it took.
void SetValues(QList<QByteArray> fields)
{
    const bool reset = fields.isEmpty();
    fields.resize(qsizetype(Values.size()) + 1);
    for (size_t i = 0; i < Values.size(); ++i)
        *Values[i] = QString::fromUtf8(fields[qsizetype(i)]);
    if (!reset)
        KELPA::RequestPath.prepend(QLatin1Char('/'));
    KELPA::Port = reset ? transfer::DefaultPort : qBound(1, fields.last().toInt(), 65535);
    transfer::HostAndPort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using KELPA::IfModifiedSince;
    SetValues(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1F'));
    const QByteArray request = transfer::RequestText(transfer::CurrentRequestValues());
    if (!request.endsWith("\r\n\r\n"))
        std::abort();
    QList<QByteArray> lines = request.chopped(2).split('\n');
    lines.removeLast(); // after the last line's LF
    QList<QByteArray> names{"Connection: ", "Host: ", "Accept: ", "Referer: ", "User-Agent: "};
    if (!IfModifiedSince.isEmpty())
        names.insert(3, "If-Modified-Since: ");
    if (lines.size() != names.size() + 1 || !lines[0].startsWith("GET /") ||
        !lines[0].endsWith(" HTTP/1.0\r"))
        std::abort();
    for (const char c : lines[0].sliced(4, lines[0].size() - 14)) {
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7F)
            std::abort();
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (!line.startsWith(names[i - 1]) || !line.endsWith('\r'))
            std::abort();
        const QString value = QString::fromUtf8(line.chopped(1));
        for (const QChar c : value) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                std::abort();
        }
    }
    SetValues({});
    return 0;
}

#include "transfer/EncodedBody.h"

namespace transfer {

bool Decodable(ContentCoding coding)
{
    return coding == ContentCoding::Gzip || coding == ContentCoding::Deflate;
}

// "deflate" is a zlib stream by HTTP, yet some servers send the bare
// deflate data: either is read, as browsers read it.
EncodedBody::EncodedBody(ContentCoding coding)
    : inflate_(coding == ContentCoding::Gzip ? platform::Inflate::Wrapper::Gzip
                                             : platform::Inflate::Wrapper::ZlibOrRaw)
{
}

void EncodedBody::Add(const QByteArray& bytes)
{
    if (!Done() && !Broken())
        inflate_.Add(bytes.constData(), bytes.size());
}

QByteArray EncodedBody::Take(qsizetype most)
{
    QByteArray piece(most, Qt::Uninitialized);
    piece.truncate(
        qsizetype(inflate_.Decode(reinterpret_cast<unsigned char*>(piece.data()), most)));
    return piece;
}

QByteArray DecodedStart(ContentCoding coding, const QByteArray& body, qsizetype most)
{
    if (!Decodable(coding))
        return body;
    EncodedBody decoded(coding);
    decoded.Add(body);
    return decoded.Take(most);
}

} // namespace transfer

// Fuzz entry point: the decoder of a compressed body, gzip or deflate by the
// first byte, fed the input whole and in blocks whose size comes from that
// byte. Both give the same bytes and end, and a piece is never longer than
// asked.

#include "transfer/EncodedBody.h"

#include <cstdlib>

namespace {

QByteArray Decoded(transfer::EncodedBody& body, qsizetype most)
{
    QByteArray decoded;
    for (QByteArray piece; !(piece = body.Take(most)).isEmpty(); decoded += piece) {
        if (piece.size() > most)
            std::abort();
    }
    return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using transfer::ContentCoding;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const uchar first = input.isEmpty() ? 0 : uchar(input.at(0));
    const ContentCoding coding = first % 2 == 0 ? ContentCoding::Gzip : ContentCoding::Deflate;
    const qsizetype step = 1 + first % 97;
    transfer::EncodedBody whole(coding);
    whole.Add(input.mid(1));
    const QByteArray decoded = Decoded(whole, 65536);
    transfer::EncodedBody blocks(coding);
    QByteArray pieces;
    for (qsizetype at = 1; at < input.size(); at += step) {
        blocks.Add(input.mid(at, step));
        pieces += Decoded(blocks, 1 + first);
    }
    if (pieces != decoded || blocks.Done() != whole.Done() || blocks.Broken() != whole.Broken())
        std::abort();
    return 0;
}

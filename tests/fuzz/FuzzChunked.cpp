// Fuzz entry point: the chunked-body decoder, fed the input whole and in
// blocks whose size comes from the first byte. Both give the same body and
// state, the body is never longer than the input, and once the decoder is
// done or has found the body malformed it takes nothing more.

#include "transfer/ChunkedBody.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using State = transfer::ChunkedBody::State;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype step = input.isEmpty() ? 1 : 1 + uchar(input.at(0)) % 97;
    transfer::ChunkedBody whole;
    const QByteArray body = whole.Add(input);
    transfer::ChunkedBody blocks;
    QByteArray pieces;
    for (qsizetype at = 0; at < input.size(); at += step)
        pieces += blocks.Add(input.mid(at, step));
    if (pieces != body || blocks.state() != whole.state() || body.size() > input.size() ||
        (whole.state() != State::Data && !whole.Add(input).isEmpty()))
        std::abort();
    return 0;
}

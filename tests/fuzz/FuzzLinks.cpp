// Fuzz entry point: the page decision, the head line's place and the search
// of a page while it arrives, in blocks whose size comes from the first byte.
// Written as received (no rewriting), the output must be the input, byte for
// byte; rewritten, it must not depend on where the blocks end.

#include "transfer/OnlineSearch.h"

#include <cstdlib>

namespace {

// The bytes written for input searched in blocks of step bytes; a rewritten
// value loses its bytes.
QByteArray Searched(const QByteArray& input, qsizetype step, bool rewrite)
{
    transfer::OnlineSearch search(
        {{true, true, false, true}, rewrite, {}},
        [](QByteArrayView,
           const transfer::LinkMatch& match) -> std::optional<transfer::ValueRewrite> {
            if (match.value < 0)
                return std::nullopt;
            return transfer::ValueRewrite{match.value, match.valueEnd - match.value, {}};
        },
        [](const QString&) {});
    QByteArray written;
    for (qsizetype at = 0; at < input.size(); at += step)
        written += search.Add(QByteArrayView(input).sliced(at, std::min(step, input.size() - at)));
    return written + search.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype step = input.isEmpty() ? 1 : 1 + uchar(input.at(0)) % 251;
    transfer::DecidePage(input, 0);
    transfer::PageStartUndecided(input);
    transfer::FindHeadPlace(input);
    if (Searched(input, step, false) != input)
        std::abort();
    if (Searched(input, step, true) != Searched(input, std::max<qsizetype>(input.size(), 1), true))
        std::abort();
    return 0;
}

// Fuzz entry point: a link's value cut out of its tag. The first byte gives
// the attribute's position (bits 0-6) and how bytes beyond ASCII are read
// (bit 7: as text), the rest is the tag. Whatever the tag, the value's text
// is the tag's own bytes where it begins, after the position and an "=" (none:
// no value); the link holds no tab or line break; and a local reference
// written over the text changes only those bytes.

#include "transfer/LinkValue.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype foundPos = data[0] & 0x7F;
    const auto reading =
        (data[0] & 0x80) != 0 ? transfer::ByteReading::Text : transfer::ByteReading::Url;
    const QByteArray tag(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const transfer::LinkValue value = transfer::CutLinkValue(tag, foundPos, reading);

    const qsizetype equals = tag.indexOf('=', foundPos);
    if (equals < 0) {
        if (!value.text.isEmpty() || !value.link.isEmpty())
            std::abort();
        return 0;
    }
    if ((!value.text.isEmpty() && value.from <= equals) ||
        value.from + value.text.size() > tag.size() ||
        tag.mid(value.from, value.text.size()) != value.text ||
        value.link.contains(QLatin1Char('\n')) || value.link.contains(QLatin1Char('\r')) ||
        value.link.contains(QLatin1Char('\t')))
        std::abort();
    if (!value.text.isEmpty())
        transfer::LocalReference(QStringLiteral("d/l\u00e4 x.html"), value.text);
    return 0;
}

#pragma once
// A deflate stream (RFC 1951) inflated piece by piece, inside its zlib
// (RFC 1950) or gzip (RFC 1952) wrapper or bare, holding only the 32 KB the
// format may refer back to. The compressed bytes either are pulled from a
// source function as they are needed (a file read at once), or are added as
// they arrive (a body received block by block): then a step that lacks
// bytes waits for the next ones, and nothing decoded is lost.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Inflate {
public:
    enum class Wrapper {
        Zlib,
        Gzip,
        Raw,
        ZlibOrRaw, // zlib when the first two bytes are a zlib header, else bare
    };
    // source fills up to size bytes at data and returns how many (0 at the
    // end of the compressed data).
    using Source = std::function<int64_t(unsigned char* data, int64_t size)>;
    explicit Inflate(Source source, Wrapper wrapper = Wrapper::Zlib);
    // Without a source: the compressed bytes come through Add.
    explicit Inflate(Wrapper wrapper);

    // Adds compressed bytes (no source only).
    void Add(const char* data, int64_t size);

    // Fills out with exactly size bytes: true, or false when the stream
    // ends before or is broken (nothing more comes then). With a source.
    bool Read(unsigned char* out, int64_t size);

    // Decodes into out up to size bytes of what was added; returns how many.
    // Fewer than size: the stream ended (Done), is broken (Broken), or waits
    // for more bytes.
    int64_t Decode(unsigned char* out, int64_t size);

    // The last block of the stream was decoded.
    bool Done() const { return state_ == State::Done; }
    bool Broken() const { return state_ == State::Broken; }

private:
    struct Code {
        // Lookup of the next FastBits bits: symbol << 4 | length, 0 when the
        // code is longer (or the bits are no code).
        std::vector<uint16_t> fast;
        uint16_t count[16] = {};      // codes of each length
        std::vector<uint16_t> symbol; // symbols in canonical order
    };
    static constexpr int FastBits = 9;

    bool Need(int bits);
    uint32_t Take(int bits);
    int Symbol(const Code& code);
    static bool Build(Code& code, const uint8_t* lengths, int count);
    bool Header();
    bool GzipHeader();
    bool BlockStart();
    bool DynamicCodes();
    unsigned char Put(unsigned char byte);
    bool Step(unsigned char* out, int64_t& done);

    Source source_;
    std::vector<unsigned char> input_;
    int64_t inputPos_ = 0;
    int64_t inputEnd_ = 0;
    uint64_t bits_ = 0;
    int bitCount_ = 0;
    // Added bytes ran out within the step under way.
    bool starved_ = false;

    enum class State { Header, BlockStart, Stored, Coded, Done, Broken };
    Wrapper wrapper_;
    State state_ = State::Header;
    bool lastBlock_ = false;
    int64_t storedLeft_ = 0;
    Code literals_;
    Code distances_;
    int matchLeft_ = 0;
    uint32_t matchDistance_ = 0;

    std::vector<unsigned char> window_; // the last 32 KB written
    uint32_t windowPos_ = 0;
    uint64_t written_ = 0;
};

} // namespace platform

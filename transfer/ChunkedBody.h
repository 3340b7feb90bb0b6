#pragma once
// The body of an answer sent in chunks ("Transfer-Encoding: chunked"): each
// chunk is a size line (hexadecimal digits, maybe extensions after ";"), that
// many bytes and a line end; a chunk of size 0 is the last. Fed the received
// blocks one by one, it hands back the chunks' bytes alone. Pure work on
// bytes; nothing here receives, writes, logs or touches a window.

#include <QByteArray>

#include <cstdint>

namespace transfer {

class ChunkedBody final {
public:
    enum class State {
        Data,     // more chunks to come
        Done,     // the last chunk came: the body is whole
        Malformed // a size line or a chunk's end is not as it must be
    };
    // A size line with its extensions is at most this long.
    static constexpr qsizetype MaxSizeLine = 4096;

    // The next received bytes: returns the body bytes among them, in order.
    // A line may end in CR LF or LF alone. Once Done or Malformed, nothing
    // more is taken: the trailers and whatever follows them are dropped. A
    // body of more than MaxContentLength bytes is Malformed.
    QByteArray Add(const QByteArray& block);
    State state() const { return m_state; }

private:
    enum class Step { SizeLine, Chunk, ChunkEnd };
    void EndLine();

    State m_state = State::Data;
    Step m_step = Step::SizeLine;
    QByteArray m_line;  // the line under way, without its LF
    int64_t m_left = 0; // bytes of the chunk under way still to come
    int64_t m_total = 0;
};

} // namespace transfer

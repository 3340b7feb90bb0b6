/*
 * Decodes a chunked body a block at a time. Add gathers size lines and chunk ends into m_line
 * until an LF arrives, and copies chunk bytes straight into its result. EndLine turns each
 * finished line into the next step or a final state. Step, state and the partial line persist
 * between calls, so a line or a chunk may be split across blocks at any point. Once the state
 * leaves Data, Add takes nothing more.
 */
#include "transfer/ChunkedBody.h"

#include "transfer/ResponseHeader.h"

#include <algorithm>
#include <utility>

namespace transfer {

namespace {

// The chunk size a size line names (extensions after ";" ignored), or -1
// when it names none: no hexadecimal digits, other characters among them, or
// more digits than any length needs.
int64_t ChunkSize(const QByteArray& line)
{
    const qsizetype extensions = line.indexOf(';');
    const QByteArray digits = (extensions < 0 ? line : line.first(extensions)).trimmed();
    // At most 15 hex digits: the largest such value, 16^15-1, stays below 2^60, so size * 16 +
    // digit can never overflow int64.
    if (digits.isEmpty() || digits.size() > 15)
        return -1;
    int64_t size = 0;
    for (const char ch : digits) {
        int digit = 0;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return -1;
        size = size * 16 + digit;
    }
    return size;
}

} // namespace

QByteArray ChunkedBody::Add(const QByteArray& block)
{
    QByteArray body;
    qsizetype at = 0;
    while (at < block.size() && m_state == State::Data) {
        if (m_step == Step::Chunk) {
            const qsizetype take = qsizetype(std::min<int64_t>(m_left, block.size() - at));
            body.append(block.constData() + at, take);
            at += take;
            m_left -= take;
            if (m_left == 0)
                m_step = Step::ChunkEnd;
            continue;
        }
        const qsizetype lf = block.indexOf('\n', at);
        const qsizetype end = lf < 0 ? block.size() : lf;
        m_line.append(block.constData() + at, end - at);
        at = lf < 0 ? block.size() : lf + 1;
        if (m_line.size() > MaxSizeLine)
            m_state = State::Malformed;
        else if (lf >= 0)
            EndLine();
    }
    return body;
}

// A size line, or the line end after a chunk, is whole.
void ChunkedBody::EndLine()
{
    QByteArray line = std::exchange(m_line, QByteArray());
    if (line.endsWith('\r'))
        line.chop(1);
    if (m_step == Step::ChunkEnd) {
        if (!line.isEmpty())
            m_state = State::Malformed;
        m_step = Step::SizeLine;
        return;
    }
    const int64_t size = ChunkSize(line);
    // The limit is checked as a subtraction, so m_total + size is never computed past
    // MaxContentLength.
    if (size < 0 || size > MaxContentLength - m_total) {
        m_state = State::Malformed;
    } else if (size == 0) {
        m_state = State::Done;
    } else {
        m_total += size;
        m_left = size;
        m_step = Step::Chunk;
    }
}

} // namespace transfer

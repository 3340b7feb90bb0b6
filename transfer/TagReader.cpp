#include "transfer/TagReader.h"

#include <array>
#include <cstring>
#include <string_view>

namespace transfer {

namespace {

constexpr QByteArrayView ScriptName = "script";
constexpr QByteArrayView ScriptEnd = "</script";
// A name that is not "script": more than its letters.
constexpr int OtherName = ScriptName.size() + 1;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The bytes at which a stretch of a tag ends: a table over all byte values.
using Stops = std::array<bool, 256>;

constexpr Stops StopsAt(std::string_view bytes)
{
    Stops stops{};
    for (const char c : bytes)
        stops[uchar(c)] = true;
    return stops;
}

// Between attributes only a ">" or an attribute's "=" changes the place; in a
// value without quotes only a ">" or a blank.
constexpr Stops BetweenAttributes = StopsAt(">=");
constexpr Stops InUnquotedValue = StopsAt("> \t\n\r\f");

// The position of the first "<" or ">" of text at or after from;
// text.size() when there is none. Looked for a short stretch at a time, so
// that no byte is read more than twice however the two mix.
qsizetype MarkupByte(QByteArrayView text, qsizetype from)
{
    constexpr qsizetype Stretch = 64;
    const char* bytes = text.data();
    for (qsizetype at = from; at < text.size(); at += Stretch) {
        const size_t length = size_t(qMin(Stretch, text.size() - at));
        const auto* open = static_cast<const char*>(std::memchr(bytes + at, '<', length));
        const qsizetype end = open != nullptr ? open - bytes : at + qsizetype(length);
        if (const auto* close = static_cast<const char*>(std::memchr(bytes + at, '>', end - at)))
            return close - bytes;
        if (open != nullptr)
            return end;
    }
    return text.size();
}

// The position of the first byte of text at or after from that stops says
// ends the stretch at; text.size() when none does.
qsizetype StretchEnd(QByteArrayView text, qsizetype from, const Stops& stops)
{
    const char* bytes = text.data();
    const qsizetype size = text.size();
    while (from < size && !stops[uchar(bytes[from])])
        ++from;
    return from;
}

} // namespace

TagReader::Step TagReader::Read(QByteArrayView text, qsizetype from)
{
    if (m_place == Place::Passing)
        return Pass(text, from);
    if (m_place == Place::Script)
        return ReadScript(text, from);
    const qsizetype window = qMin(text.size(), from + (m_longest - m_length));
    const Step step = ReadMarkup(text.first(window), from);
    if (step.kind == Kind::Piece) {
        m_length = 0;
        return step;
    }
    if (window == text.size()) {
        m_length += window - from;
        return step;
    }
    // The piece holds more than m_longest bytes.
    m_place = Place::Passing;
    return Pass(text, window);
}

TagReader::Step TagReader::Pass(QByteArrayView text, qsizetype pass)
{
    const qsizetype close = text.indexOf('>', pass);
    if (close < 0)
        return {text.size(), Kind::Unsearched};
    *this = TagReader(m_longest);
    return {close + 1, Kind::Unsearched};
}

void TagReader::CloseTag()
{
    m_place = m_script && m_previous != '/' ? Place::Script : Place::Text;
    m_script = false;
    m_matched = 0;
}

TagReader::Step TagReader::ReadMarkup(QByteArrayView text, qsizetype from)
{
    const qsizetype size = text.size();
    qsizetype i = from;
    while (i < size) {
        const char c = text[i];
        switch (m_place) {
        case Place::Text:
            i = MarkupByte(text, i);
            if (i == size)
                break;
            if (text[i] == '>')
                return {i + 1, Kind::Piece};
            m_place = Place::Open;
            ++i;
            break;
        case Place::Open:
            // "<" and a letter begin a tag; "<" before anything else is text.
            if (IsLetter(c)) {
                m_place = Place::Name;
                m_matched = 0;
                m_previous = 0;
                continue;
            }
            m_place = c == '/'   ? Place::EndOpen
                      : c == '!' ? Place::Bang
                      : c == '?' ? Place::Tag
                                 : Place::Text;
            if (m_place == Place::Text)
                continue;
            ++i;
            break;
        case Place::EndOpen:
            m_place = IsLetter(c) ? Place::Tag : Place::Text;
            continue;
        case Place::Bang:
        case Place::BangDash:
            if (c != '-') {
                m_place = Place::Tag;
                continue;
            }
            if (m_place == Place::Bang) {
                m_place = Place::BangDash;
            } else {
                m_place = Place::Comment;
                m_matched = 2; // the dashes read: "<!-->" is a whole comment
            }
            ++i;
            break;
        case Place::Name:
            if (IsBlank(c) || c == '/' || c == '>') {
                m_script = m_matched == ScriptName.size();
                m_place = Place::Tag;
                continue;
            }
            m_matched = m_matched < ScriptName.size() && Lower(c) == ScriptName[m_matched]
                            ? m_matched + 1
                            : OtherName;
            ++i;
            break;
        case Place::Tag:
        case Place::Unquoted:
            if (const qsizetype end = StretchEnd(
                    text, i, m_place == Place::Tag ? BetweenAttributes : InUnquotedValue);
                end > i) {
                m_previous = text[end - 1];
                i = end;
                continue;
            }
            [[fallthrough]];
        case Place::Equals:
            if (c == '>') {
                CloseTag();
                return {i + 1, Kind::Piece};
            }
            if (m_place == Place::Equals && (c == '"' || c == '\'')) {
                m_place = Place::Quoted;
                m_quote = c;
            } else if (m_place == Place::Equals && !IsBlank(c)) {
                m_place = Place::Unquoted;
            } else if (m_place == Place::Unquoted && IsBlank(c)) {
                m_place = Place::Tag;
            } else if (m_place == Place::Tag && c == '=') {
                m_place = Place::Equals;
            }
            m_previous = c;
            ++i;
            break;
        case Place::Quoted:
            if (const qsizetype close = text.sliced(i).indexOf(m_quote); close >= 0) {
                i += close + 1;
                m_place = Place::Tag;
                m_previous = m_quote;
            } else {
                i = size;
            }
            break;
        case Place::Comment:
            ++i;
            if (c == '>') {
                if (m_matched >= 2)
                    m_place = Place::Text;
                m_matched = 0;
                return {i, Kind::Piece};
            }
            m_matched = c == '-' ? qMin(m_matched + 1, 2) : 0;
            break;
        case Place::Script:
        case Place::Passing:
            return {i, Kind::Open}; // not reached: Read takes these
        }
    }
    return {size, Kind::Open};
}

TagReader::Step TagReader::ReadScript(QByteArrayView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size();) {
        const char c = text[i];
        if (m_matched == ScriptEnd.size()) {
            if (IsBlank(c) || c == '/' || c == '>') {
                m_place = c == '>' ? Place::Text : Place::Tag;
                m_matched = 0;
                m_previous = c;
                return {i + 1, Kind::Unsearched};
            }
            m_matched = 0;
        }
        if (m_matched == 0) {
            const qsizetype open = text.indexOf('<', i);
            if (open < 0)
                break;
            m_matched = 1;
            i = open + 1;
        } else {
            m_matched = Lower(c) == ScriptEnd[m_matched] ? m_matched + 1 : c == '<' ? 1 : 0;
            ++i;
        }
    }
    return {text.size(), Kind::Unsearched};
}

qsizetype TagReader::TagClose(QByteArrayView text, qsizetype from)
{
    TagReader reader(text.size());
    reader.m_place = Place::Tag;
    const Step step = reader.ReadMarkup(text, from);
    return step.kind == Kind::Piece ? step.end - 1 : -1;
}

} // namespace transfer

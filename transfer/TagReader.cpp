/*
 * Scans HTML one piece at a time for start tags, and can resume in the next block of bytes where
 * one block ended. Read dispatches on m_place. ReadMarkup drives a state machine through text, tag
 * names, attribute names and values, comments and declarations, and fills m_tag with byte
 * positions counted from the piece's first byte via m_base. ReadScript skips a script body up to
 * "</script", and Pass skips a piece longer than m_longest to its next ">" and resets the reader.
 * A piece ends at each ">" that closes markup or stands in text, and the caller resumes at the
 * returned Step end.
 */
#include "transfer/TagReader.h"

#include <array>
#include <cstring>
#include <string_view>

namespace transfer {

namespace {

constexpr QByteArrayView ScriptName = "script";
// Matched byte by byte in ReadScript after lower-casing, so "</SCRIPT" matches too.
constexpr QByteArrayView ScriptEnd = "</script";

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

// The literal's closing NUL is not part of the string_view, so a NUL byte never stops a stretch.
constexpr Stops StopsAt(std::string_view bytes)
{
    Stops stops{};
    for (const char c : bytes)
        stops[uchar(c)] = true;
    return stops;
}

// A tag's name and an attribute's name end at a blank, "/" or ">" (and the
// attribute's at its "="); a value without quotes at a blank or ">".
constexpr Stops InName = StopsAt("/> \t\n\r\f");
constexpr Stops InAttributeName = StopsAt("/>= \t\n\r\f");
constexpr Stops InUnquotedValue = StopsAt("> \t\n\r\f");

// The position of the first "<" or ">" of text at or after from;
// text.size() when there is none. Looked for a short stretch at a time, so
// that no byte is read more than twice however the two mix.
qsizetype MarkupByte(QByteArrayView text, qsizetype from)
{
    constexpr qsizetype Stretch = 64;
    const char* bytes = text.data();
    // Example with "ab>c<": the "<" is found at 4, ">" is then sought only in bytes 0 to 3 and
    // found at 2, so the earlier of the two is returned.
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

const TagAttribute* StartTag::Find(QByteArrayView piece, QByteArrayView lowerName) const
{
    // Names are matched by length first, then without regard to case against piece, the bytes the
    // positions index. The first of duplicate attributes is returned, and nullptr when none has
    // the name.
    for (const TagAttribute& attribute : attributes) {
        if (attribute.nameEnd - attribute.name == lowerName.size() &&
            qstrnicmp(piece.data() + attribute.name, lowerName.data(), size_t(lowerName.size())) ==
                0)
            return &attribute;
    }
    return nullptr;
}

StartTag TagReader::ReadTag(QByteArrayView text)
{
    // A limit one above the text's size keeps every piece within the limit, so this reader never
    // switches to Passing.
    TagReader reader(text.size() + 1);
    for (qsizetype from = 0; from < text.size();) {
        // The first finished piece is returned even when it holds no start tag (a ">" in text, an
        // end tag, a comment); its m_tag.start is then -1. Running out of text gives a default
        // StartTag.
        const Step step = reader.Read(text, from);
        if (step.kind == Kind::Piece)
            return reader.m_tag;
        from = step.end;
    }
    return {};
}

TagReader::Step TagReader::Read(QByteArrayView text, qsizetype from)
{
    if (m_place == Place::Passing)
        return Pass(text, from);
    if (m_place == Place::Script)
        return ReadScript(text, from);
    // A new piece begins, and its tag stays unset until a "<" and a letter start one.
    if (m_length == 0)
        m_tag.start = -1;
    // m_base turns a position in this text into one counted from the piece's first byte: with 10
    // bytes already read and from 0, position 3 becomes 13.
    m_base = m_length - from;
    // ReadMarkup is shown only as many bytes as the piece may still grow by (m_longest -
    // m_length).
    const qsizetype window = qMin(text.size(), from + (m_longest - m_length));
    const Step step = ReadMarkup(text.first(window), from);
    if (step.kind == Kind::Piece) {
        m_length = 0;
        return step;
    }
    // All of text was read without ending the piece, so the piece carries on into the next call
    // with its length grown by what was read.
    if (window == text.size()) {
        m_length += window - from;
        return step;
    }
    // The piece holds more than m_longest bytes.
    m_place = Place::Passing;
    // The piece is given up: no tag is reported for it, and the bytes up to the next ">" are
    // skipped.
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
    // A recorded script start tag whose last byte before ">" was not "/" ("<script>", not
    // "<script/>") sends the reader into the script body.
    const bool script = m_recording && m_tag.Is(ScriptName);
    m_place = script && m_previous != '/' ? Place::Script : Place::Text;
    m_matched = 0;
    // An unrecorded piece (an end tag, "<!...>" or "<?...>") reports no tag.
    if (!m_recording)
        m_tag.start = -1;
    m_recording = false;
}

void TagReader::BeginAttribute(qsizetype at)
{
    // Only a start tag's attributes are stored. The new entry starts with an empty name at at and
    // no value (-1), both in piece positions.
    if (m_recording)
        m_tag.attributes.push_back({m_base + at, m_base + at, -1, -1});
}

TagReader::Step TagReader::ReadMarkup(QByteArrayView text, qsizetype from)
{
    const qsizetype size = text.size();
    qsizetype i = from;
    while (i < size) {
        const char c = text[i];
        switch (m_place) {
        case Place::Text:
            // Plain text is skipped to the next "<" or ">", and a ">" here ends a piece with no
            // tag.
            i = MarkupByte(text, i);
            if (i == size)
                break;
            if (text[i] == '>')
                return {i + 1, Kind::Piece};
            m_place = Place::Open;
            // m_open keeps where the "<" was, in piece positions, so it can become the tag's
            // start.
            m_open = m_base + i;
            ++i;
            break;
        case Place::Open:
            // "<" and a letter begin a tag; "<" before anything else is text.
            m_previous = 0;
            m_recording = false;
            if (IsLetter(c)) {
                m_place = Place::Name;
                m_recording = true;
                m_tag.start = m_open;
                m_tag.nameLength = 0;
                m_tag.attributes.clear();
                // The letter is not consumed; Name reads it as the first byte of the name.
                continue;
            }
            m_place = c == '/'   ? Place::EndOpen
                      : c == '!' ? Place::Bang
                      : c == '?' ? Place::BeforeName
                                 : Place::Text;
            // Any other byte makes the "<" plain text, and that byte is read again as text, so
            // "<<a" still finds the tag at the second "<".
            if (m_place == Place::Text)
                continue;
            ++i;
            break;
        case Place::EndOpen:
            // Only "</" followed by a letter is an end tag, and the attribute states read it
            // without recording. The letter is read again there.
            m_place = IsLetter(c) ? Place::BeforeName : Place::Text;
            continue;
        case Place::Bang:
        case Place::BangDash:
            if (c != '-') {
                // A declaration such as "<!DOCTYPE" or "<!-x" is read like a tag's attributes,
                // without recording, up to its ">".
                m_place = Place::BeforeName;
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
        case Place::Name: {
            const qsizetype end = StretchEnd(text, i, InName);
            for (; i < end; ++i) {
                // Up to NameSize bytes are stored lower-cased; for a longer name, storing stops
                // and its length is set past NameSize.
                if (m_tag.nameLength < StartTag::NameSize)
                    m_tag.name[m_tag.nameLength++] = Lower(text[i]);
                else
                    m_tag.nameLength = StartTag::NameSize + 1;
            }
            // At the end of text the name may go on in the next call, so the state stays Name.
            if (i < size)
                m_place = Place::BeforeName;
            break;
        }
        case Place::BeforeName:
        case Place::AfterName:
        case Place::AfterQuoted:
            if (c == '>') {
                CloseTag();
                return {i + 1, Kind::Piece};
            }
            if (IsBlank(c)) {
                // A blank after an attribute name keeps AfterName, so in "a = b" the "=" still
                // joins "a"; after a quoted value or a "/", a blank returns to BeforeName.
                m_place = m_place == Place::AfterName ? Place::AfterName : Place::BeforeName;
            } else if (c == '/') {
                m_place = Place::BeforeName;
            } else if (c == '=' && m_place == Place::AfterName) {
                m_place = Place::BeforeValue;
            } else {
                // A new attribute; after a quoted value, or before any name,
                // its first byte belongs to its name whatever it is ("=").
                BeginAttribute(i);
                // Example: in "<a =x>" the "=" is consumed here as the name's first byte, so the
                // attribute is named "=x".
                m_place = Place::AttributeName;
            }
            // m_previous tracks the last byte before a possible ">", which CloseTag checks for
            // "/".
            m_previous = c;
            ++i;
            break;
        case Place::AttributeName: {
            // The name ends at "=", "/", ">" or a blank, and that byte is left for AfterName to
            // handle.
            const qsizetype end = StretchEnd(text, i, InAttributeName);
            if (end > i)
                m_previous = text[end - 1];
            i = end;
            // nameEnd is rewritten on each pass, so a name split across calls ends at its last
            // byte.
            if (m_recording)
                m_tag.attributes.back().nameEnd = m_base + i;
            if (i < size)
                m_place = Place::AfterName;
            break;
        }
        case Place::BeforeValue:
            if (c == '>') {
                if (m_recording)
                    m_tag.attributes.back().value = m_tag.attributes.back().valueEnd = m_base + i;
                CloseTag();
                return {i + 1, Kind::Piece};
            }
            m_previous = c;
            if (IsBlank(c)) {
                ++i;
                break;
            }
            if (c == '"' || c == '\'') {
                m_place = Place::Quoted;
                m_quote = c;
                ++i;
            } else {
                // The first byte of an unquoted value is not consumed; Unquoted reads it.
                m_place = Place::Unquoted;
            }
            if (m_recording)
                m_tag.attributes.back().value = m_base + i;
            break;
        case Place::Unquoted: {
            // Only ">" and blanks end an unquoted value, so in "<script src=x/>" the "/" belongs
            // to the value and still becomes m_previous.
            const qsizetype end = StretchEnd(text, i, InUnquotedValue);
            if (end > i)
                m_previous = text[end - 1];
            i = end;
            if (m_recording)
                m_tag.attributes.back().valueEnd = m_base + i;
            if (i < size)
                m_place = Place::BeforeName;
            break;
        }
        case Place::Quoted: {
            const auto* bytes = text.data();
            const auto* close =
                static_cast<const char*>(std::memchr(bytes + i, m_quote, size_t(size - i)));
            if (close == nullptr) {
                i = size;
                break;
            }
            i = close - bytes;
            if (m_recording)
                m_tag.attributes.back().valueEnd = m_base + i;
            m_place = Place::AfterQuoted;
            // m_previous becomes the quote, so a "/" inside the value never makes the tag look
            // self-closed.
            m_previous = m_quote;
            ++i;
            break;
        }
        case Place::Comment:
            ++i;
            // Every ">" ends a piece, but only one after two dashes ends the comment. In "<!-- a >
            // b -->" the first ">" returns a piece and the reader stays in Comment.
            if (c == '>') {
                if (m_matched >= 2)
                    m_place = Place::Text;
                m_matched = 0;
                return {i, Kind::Piece};
            }
            // m_matched counts the dashes just read, held at 2. Any other byte, a blank included,
            // resets it, so "-- >" does not close the comment.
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
        // All of "</script" has matched, so a blank, "/" or ">" must follow. Otherwise the match
        // restarts at this byte, so "</scripts" does not end the body.
        if (m_matched == ScriptEnd.size()) {
            if (IsBlank(c) || c == '/' || c == '>') {
                // The end tag's remaining bytes are read unrecorded in BeforeName. The script body
                // is reported as Unsearched and is never scanned for tags.
                m_place = c == '>' ? Place::Text : Place::BeforeName;
                m_matched = 0;
                m_previous = c;
                m_recording = false;
                return {i + 1, Kind::Unsearched};
            }
            m_matched = 0;
        }
        if (m_matched == 0) {
            // Without a partial match, the body is skipped straight to its next "<".
            const qsizetype open = text.indexOf('<', i);
            if (open < 0)
                break;
            m_matched = 1;
            i = open + 1;
        } else {
            // Bytes are compared lower-cased against "</script", and a mismatching "<" may start a
            // new match, as in "<</script".
            m_matched = Lower(c) == ScriptEnd[m_matched] ? m_matched + 1 : c == '<' ? 1 : 0;
            ++i;
        }
    }
    // The match count survives in m_matched, so "</scr" at the end of one block and "ipt>" in the
    // next still end the body.
    return {text.size(), Kind::Unsearched};
}

} // namespace transfer

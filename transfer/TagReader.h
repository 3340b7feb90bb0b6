#pragma once
// Where the tags of an HTML page end, read as a browser reads them: a ">" in
// a quoted attribute value ends no tag, a quote opens a value only after an
// attribute's "=" inside a tag (never in text or in a comment), and the text
// of a script is no markup. The page is cut into pieces, each from after the
// previous piece up to and including a ">" that ends a tag or stands in text.
// The reader keeps its place from one block of a page to the next, so that
// each byte is read once, and the cuts do not depend on where blocks end.
// Nothing here changes the bytes, logs, yields or touches a window.

#include <QByteArrayView>

#include <cstdint>

namespace transfer {

class TagReader final {
public:
    enum class Kind {
        Piece,      // the bytes complete a piece
        Open,       // the bytes end before the piece does: it goes on in the next block
        Unsearched, // the bytes, and those of an open piece before them, are written as they came
    };
    struct Step {
        qsizetype end = 0; // after the last byte read
        Kind kind = Kind::Open;
    };

    // longest: the bytes a piece may hold. A piece that reaches it without
    // its end is unsearched up to the next ">" (a quote still open is
    // forgotten), and reading goes on after that as in text.
    explicit TagReader(qsizetype longest) : m_longest(longest) {}

    // Reads text from from on, up to the end of the next piece, of the
    // unsearched bytes or of text; the next call goes on from there, in this
    // block or the next. The text of a script is unsearched: it begins after
    // the ">" of a "<script" tag unless that tag ends in "/>", and ends with
    // "</script" (letter case ignored) and a blank, "/" or ">" after it, or
    // runs to the end of the page.
    Step Read(QByteArrayView text, qsizetype from);

    // The position of the ">" that ends the tag in which text[from] stands,
    // past the tag's name (an attribute, its "=" or its value); a ">" in a
    // quoted value is passed over. -1 when text ends first.
    static qsizetype TagClose(QByteArrayView text, qsizetype from);

private:
    enum class Place : uint8_t {
        Text,     // between tags
        Open,     // after a "<" in text
        EndOpen,  // after "</"
        Bang,     // after "<!"
        BangDash, // after "<!-"
        Name,     // in a start tag's name
        Tag,      // in a tag, between its attributes
        Equals,   // after an attribute's "=", before its value
        Unquoted, // in a value without quotes
        Quoted,   // in a quoted value, up to m_quote
        Comment,  // after "<!--", up to "-->"
        Script,   // in the text of a script
        Passing,  // in a piece too long to search, up to the next ">"
    };

    // Reads the markup of text from from on up to the end of a piece (Piece)
    // or of text (Open).
    Step ReadMarkup(QByteArrayView text, qsizetype from);
    // Reads script text from from on (Unsearched).
    Step ReadScript(QByteArrayView text, qsizetype from);
    // Reads up to and including the next ">" at or after pass (Unsearched),
    // after which reading starts afresh, in text.
    Step Pass(QByteArrayView text, qsizetype pass);
    // Sets the place after the ">" that ends a tag.
    void CloseTag();

    qsizetype m_longest;
    qsizetype m_length = 0; // bytes of the open piece read so far
    Place m_place = Place::Text;
    char m_quote = 0;      // the quote that ends the value (Quoted)
    char m_previous = 0;   // the byte before this one inside a tag: "/" before ">" closes it
    int m_matched = 0;     // "script" read of the tag's name, "</script" of the end tag, dashes
    bool m_script = false; // the tag read is a "<script" tag
};

} // namespace transfer

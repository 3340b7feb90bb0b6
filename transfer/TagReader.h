#pragma once
// The tags of an HTML page read as a browser's tokenizer reads them: a start
// tag's name, then each attribute's whole name and its value (double-quoted
// to the next '"', single-quoted to the next "'", unquoted to a blank or
// ">"), so that a ">" in a quoted value ends no tag, a quote opens a value
// only after an attribute's "=" (never in text or in a comment), and the text
// of a script is no markup. The page is cut into pieces, each from after the
// previous piece up to and including a ">" that ends a tag or stands in text;
// for a piece that a start tag ends, the reader tells where its name and
// attributes stand. The reader keeps its place from one block of a page to
// the next, so that each byte is read once, and neither the cuts nor what it
// tells depend on where blocks end. Nothing here changes the bytes, logs,
// yields or touches a window.

#include <QByteArrayView>
#include <QVarLengthArray>

#include <cstdint>

namespace transfer {

// An attribute of a start tag: positions from the start of its piece.
struct TagAttribute {
    qsizetype name = 0;
    qsizetype nameEnd = 0;
    qsizetype value = -1; // the value without its quotes; -1: the attribute has none
    qsizetype valueEnd = -1;
};

// The start tag that ends a piece.
struct StartTag {
    static constexpr int NameSize = 8;

    qsizetype start = -1; // its "<" in the piece; -1: the piece ends in no start tag
    char name[NameSize] = {};
    int nameLength = 0; // NameSize + 1 for a longer name
    QVarLengthArray<TagAttribute, 8> attributes;

    // The element's name is lowerName (lower case), letter case ignored.
    bool Is(QByteArrayView lowerName) const
    {
        return nameLength == lowerName.size() && QByteArrayView(name, nameLength) == lowerName;
    }
    // The first attribute of piece named lowerName (lower case), letter case
    // ignored, as a browser keeps the first of two; null when none is.
    const TagAttribute* Find(QByteArrayView piece, QByteArrayView lowerName) const;
};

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

    // After a Piece step: the start tag that ends the piece (start -1 when
    // it ends in text, a comment, an end tag or a declaration).
    const StartTag& Tag() const { return m_tag; }

    // The start tag that ends the first piece of text (start -1 when none).
    static StartTag ReadTag(QByteArrayView text);

private:
    enum class Place : uint8_t {
        Text,          // between tags
        Open,          // after a "<" in text
        EndOpen,       // after "</"
        Bang,          // after "<!"
        BangDash,      // after "<!-"
        Name,          // in a start tag's name
        BeforeName,    // in a tag, before an attribute's name
        AttributeName, // in an attribute's name
        AfterName,     // after an attribute's name
        BeforeValue,   // after an attribute's "=", before its value
        Unquoted,      // in a value without quotes
        Quoted,        // in a quoted value, up to m_quote
        AfterQuoted,   // after a quoted value
        Comment,       // after "<!--", up to "-->"
        Script,        // in the text of a script
        Passing,       // in a piece too long to search, up to the next ">"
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
    // A new attribute of the start tag read begins at text[at].
    void BeginAttribute(qsizetype at);

    qsizetype m_longest;
    qsizetype m_length = 0; // bytes of the open piece read so far
    qsizetype m_base = 0;   // the piece's position of text[0] in this call
    qsizetype m_open = 0;   // the piece's position of the last "<" read in text
    Place m_place = Place::Text;
    char m_quote = 0;         // the quote that ends the value (Quoted)
    char m_previous = 0;      // the byte before this one inside a tag: "/" before ">" closes it
    int m_matched = 0;        // "</script" read of a script's end tag, dashes of a comment
    bool m_recording = false; // the tag read is a start tag: its attributes are kept
    StartTag m_tag;
};

} // namespace transfer

#pragma once
// The value of a link attribute: cut out of its tag, and the tag rewritten to
// point at the local copy. Tag text is bytes; what is written back is UTF-8;
// every other byte of the tag stays as it was. Nothing here touches the
// shared state, a file or a window.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace transfer {

struct LinkValue {
    QByteArray text;    // LinkText: the value as written in the tag, fragment included
    qsizetype from = 0; // where the value begins in the tag (from 0)
    QString link;       // to follow: the fragment cut, read by AttributeText
};

// How a value's bytes beyond ASCII are read when they are not UTF-8 (UTF-8
// is read as UTF-8 either way).
enum class ByteReading {
    Url,  // kept as the bytes they are, each written "%XX": a link asked of a server
    Text, // as the Latin-1 characters: a path on the local disk, an address
};

// The link of the attribute value tag[begin, end) as written (its quotes
// not included; begin -1: the attribute has none). For a META refresh the
// value is its content, and the link is the target in it as a browser reads
// it (RefreshTarget). The blanks and controls at the link's ends are no part
// of it; two forms of pages of that time are read as meant: a value written
// with escaped quotes (\"x.html\") loses them, and one ending in " ALT="
// (its closing quote came late) loses that. text is the link as written
// (fragment included): what a rewrite replaces; link is read as reading says,
// its fragment cut.
LinkValue CutValue(QByteArrayView tag, qsizetype begin, qsizetype end, bool refresh,
                   ByteReading reading = ByteReading::Url);

// CutValue for the attribute of tag's first start tag whose name holds or
// follows foundPos (from 1): a meta tag's content is read as a refresh's.
// No such attribute, or one without a value, gives an empty value.
LinkValue CutLinkValue(QByteArrayView tag, qsizetype foundPos,
                       ByteReading reading = ByteReading::Url);

// A value as written in an attribute, read as a browser reads it: its bytes
// as UTF-8 (when they are not UTF-8, as reading says), its character references
// decoded: decimal ("&#45;"), hexadecimal ("&#x2D;") and named ones, of the
// names that HTML escapes markup with (amp, lt, gt, quot, apos) and those of
// the Latin-1 characters 160 to 255 (nbsp, auml, szlig ...), which pages of
// that time write in names and queries, with COPY and REG beside copy and reg. A name without its
// ";" counts unless
// "=" or a letter or digit follows, so that a query's "&copy=1" stays; apos
// needs its ";"; an unknown name stays as written. A reference to a tab, LF
// or CR is dropped. A reference is text: "&auml;" is "ä", whatever the
// bytes around it.
QString AttributeText(QByteArrayView written, ByteReading reading = ByteReading::Url);

// A URL's bytes as the program asks them: as UTF-8 when they are UTF-8, else
// each byte beyond ASCII written "%XX", as a page's link is asked (an input
// list's line, whatever its encoding).
QString UrlText(QByteArrayView bytes);

// Where the fragment of a value as written begins: its first "#" that is no
// part of a character reference, or a reference that reads as "#"; -1 when
// it has none.
qsizetype FragmentStart(QByteArrayView written);

// With subdirectories the saved tree mirrors the server's, so only these
// links need the local reference: a value beginning with "http://" (any case),
// "/" or ".", or holding "?" or "=".
bool RewrittenWithSubDirectories(QByteArrayView linkText);

// With subdirectories a link that the rule above leaves as written must still
// name its saved file: true when linkText, read as a browser reads it (the
// fragment cut, "\\" as "/", a character written as it is in UTF-8, a
// percent-escape as the byte it names), is savedPath spelled in UTF-8, as
// the disk holds it: the file's path relative to the page's own folder with
// "/" or "\\". A value holding "&" (an entity a browser would decode) or an
// escaped "/" or "\\" (part of a name to a browser) never counts as naming it.
bool NamesSavedFile(QByteArrayView linkText, const QString& savedPath);

// A value whose scheme is none the program fetches: two or more letters,
// digits, "+", "-" or "." and a ":" that no "//" follows ("javascript:",
// "data:", "tel:"). A single letter is a drive ("c:"), not a scheme.
bool UnfetchedScheme(const QString& link);

// The reference to write for a local name: UTF-8, with the characters that
// would end or change a reference (blank, quotes, "<", ">", "#", "%")
// percent-encoded and "&" written as "&amp;" (so that it decodes to the name),
// followed by the fragment of linkText (from its FragmentStart on) as written.
// The name's bytes beyond ASCII are percent-encoded too, so that a page in
// any encoding reads the name, unless linkText holds UTF-8 beyond ASCII (the
// page writes UTF-8).
QByteArray LocalReference(const QString& localName, QByteArrayView linkText);


} // namespace transfer

#include "transfer/LinkValue.h"

#include "transfer/LinkSearch.h"
#include "transfer/TagReader.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace transfer {

namespace {

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// bytes read as UTF-8; none when they are not UTF-8.
std::optional<QString> Utf8Text(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// True when bytes hold a byte beyond ASCII and are UTF-8.
bool Utf8BeyondAscii(QByteArrayView bytes)
{
    return !IsAscii(bytes) && Utf8Text(bytes);
}

// bytes as text: as UTF-8, or, when they are not UTF-8, as reading says.
QString Decode(QByteArrayView bytes, ByteReading reading = ByteReading::Text)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    if (std::optional<QString> text = Utf8Text(bytes))
        return *std::move(text);
    if (reading == ByteReading::Text)
        return QString::fromLatin1(bytes);
    QString escaped;
    escaped.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (uchar(c) < 0x80) {
            escaped += QLatin1Char(c);
        } else {
            escaped += QLatin1Char('%');
            escaped += QString::number(uchar(c), 16).toUpper();
        }
    }
    return escaped;
}

// The names of the characters 160 to 255, in that order.
constexpr std::array<const char*, 96> Latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct NamedCharacter {
    const char* name;
    char32_t code;
};
// The names of markup, and the upper-case names that a browser reads without
// their ";" beside the lower-case ones of the list above.
constexpr std::array<NamedCharacter, 10> MarkupNames = {{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"AMP", '&'},
    {"LT", '<'},
    {"GT", '>'},
    {"QUOT", '"'},
    {"COPY", 0xA9},
    {"REG", 0xAE},
}};
// The other names of ASCII characters, which count only with their ";": they
// can stand for any character of a URL's syntax.
constexpr std::array<NamedCharacter, 37> AsciiNames = {{
    {"Tab", '\t'},     {"NewLine", '\n'},  {"excl", '!'},   {"num", '#'},
    {"dollar", '$'},   {"percnt", '%'},    {"apos", '\''},  {"lpar", '('},
    {"rpar", ')'},     {"ast", '*'},       {"midast", '*'}, {"plus", '+'},
    {"comma", ','},    {"period", '.'},    {"sol", '/'},    {"colon", ':'},
    {"semi", ';'},     {"equals", '='},    {"quest", '?'},  {"commat", '@'},
    {"lbrack", '['},   {"lsqb", '['},      {"bsol", '\\'}, {"rbrack", ']'},
    {"rsqb", ']'},     {"Hat", '^'},       {"lowbar", '_'}, {"UnderBar", '_'},
    {"grave", '`'},    {"DiacriticalGrave", '`'},           {"lbrace", '{'},
    {"lcub", '{'},     {"verbar", '|'},    {"vert", '|'},   {"VerticalLine", '|'},
    {"rbrace", '}'},   {"rcub", '}'},
}};

// The character a name stands for; 0 when the tables do not hold it.
char32_t NamedCode(QByteArrayView name, bool semicolon)
{
    for (const NamedCharacter& named : MarkupNames) {
        if (name == named.name)
            return named.code;
    }
    for (std::size_t i = 0; i < Latin1Names.size(); ++i) {
        if (name == Latin1Names[i])
            return char32_t(160 + i);
    }
    if (semicolon) {
        for (const NamedCharacter& named : AsciiNames) {
            if (name == named.name)
                return named.code;
        }
    }
    return 0;
}

char16_t UnitOf(char c)
{
    return uchar(c);
}
char16_t UnitOf(QChar c)
{
    return c.unicode();
}

bool IsAsciiAlnum(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Reference {
    qsizetype length = 0; // characters from the "&" to the ";" if any; 0: none
    char32_t code = 0;
};

// The character reference that begins at the "&" at text[at], read as a
// browser reads one in an attribute value.
template <typename Text> Reference ReferenceAt(Text text, qsizetype at)
{
    const auto unit = [&text](qsizetype i) -> char16_t {
        return i < text.size() ? UnitOf(text[i]) : char16_t(0);
    };
    Reference reference;
    qsizetype i = at + 1;
    if (unit(i) == '#') {
        const bool hex = unit(i + 1) == 'x' || unit(i + 1) == 'X';
        i += hex ? 2 : 1;
        const qsizetype digits = i;
        char32_t code = 0;
        for (;; ++i) {
            const char16_t c = unit(i);
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
                digit = (c | 0x20) - 'a' + 10;
            if (digit < 0)
                break;
            code = qMin<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        }
        if (i == digits)
            return reference;
        const bool invalid = code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
        reference.code = invalid ? 0xFFFD : code;
    } else {
        char name[16];
        qsizetype length = 0;
        for (; IsAsciiAlnum(unit(i)); ++i) {
            if (length < qsizetype(sizeof name))
                name[length] = char(unit(i));
            ++length;
        }
        const bool semicolon = unit(i) == ';';
        if (length == 0 || length > qsizetype(sizeof name) || (!semicolon && unit(i) == '='))
            return reference;
        reference.code = NamedCode(QByteArrayView(name, length), semicolon);
        if (reference.code == 0)
            return reference;
    }
    reference.length = i - at + (unit(i) == ';' ? 1 : 0);
    return reference;
}

} // namespace

namespace {

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The target of a META refresh in its content tag[begin, end), read as a
// browser reads the content (references decoded): a delay of digits and
// dots, then a blank, ";" or ",", then the URL, with or without "url=" (any
// case, blanks around the "="), without its quotes. The range of its bytes as
// written; empty when the content names none.
std::pair<qsizetype, qsizetype> RefreshTarget(QByteArrayView tag, qsizetype begin, qsizetype end)
{
    // The content decoded, one byte per character (any beyond ASCII as 0x80),
    // and where each character is written.
    QVarLengthArray<char, 128> text;
    QVarLengthArray<qsizetype, 129> at;
    const QByteArrayView content = tag.first(end);
    for (qsizetype i = begin; i < end;) {
        at.push_back(i);
        if (content[i] == '&') {
            if (const Reference reference = ReferenceAt(content, i); reference.length > 0) {
                text.push_back(reference.code < 0x80 ? char(reference.code) : char(0x80));
                i += reference.length;
                continue;
            }
        }
        text.push_back(content[i++]);
    }
    at.push_back(end);
    const qsizetype size = text.size();
    const auto isDigit = [&text](qsizetype p) { return text[p] >= '0' && text[p] <= '9'; };
    const auto skipBlanks = [&text, size](qsizetype& p) {
        while (p < size && IsAsciiBlank(text[p]))
            ++p;
    };
    const auto is = [&text, size](qsizetype p, char lower) {
        return p < size && (text[p] | 0x20) == lower;
    };
    const std::pair<qsizetype, qsizetype> none{begin, begin};
    qsizetype p = 0;
    skipBlanks(p);
    const qsizetype digits = p;
    while (p < size && isDigit(p))
        ++p;
    if (p == digits && (p == size || text[p] != '.'))
        return none;
    while (p < size && (isDigit(p) || text[p] == '.'))
        ++p;
    if (p == size || (text[p] != ';' && text[p] != ',' && !IsAsciiBlank(text[p])))
        return none;
    skipBlanks(p);
    if (p < size && (text[p] == ';' || text[p] == ','))
        ++p;
    skipBlanks(p);
    if (p == size)
        return none;
    qsizetype url = p;
    bool unquote = !is(p, 'u');
    if (!unquote && is(p + 1, 'r') && is(p + 2, 'l')) {
        qsizetype q = p + 3;
        skipBlanks(q);
        if (q < size && text[q] == '=') {
            ++q;
            skipBlanks(q);
            url = q;
            unquote = true;
        }
    }
    qsizetype urlEnd = size;
    if (unquote && url < size && (text[url] == '"' || text[url] == '\'')) {
        const char quote = text[url++];
        for (qsizetype q = url; q < size; ++q) {
            if (text[q] == quote) {
                urlEnd = q;
                break;
            }
        }
    }
    return {at[url], at[urlEnd]};
}

} // namespace

LinkValue CutValue(QByteArrayView tag, qsizetype begin, qsizetype end, bool refresh,
                   ByteReading reading)
{
    LinkValue value;
    if (begin < 0 || end <= begin)
        return value;
    if (refresh)
        std::tie(begin, end) = RefreshTarget(tag, begin, end);
    // A URL loses the blanks and controls at its ends.
    while (begin < end && uchar(tag[begin]) <= 0x20)
        ++begin;
    while (end > begin && uchar(tag[end - 1]) <= 0x20)
        --end;
    // A value written with escaped quotes (\"x.html\"), and one whose
    // closing quote came late (src="a.gif ALT="), as pages of that time have.
    if (end - begin > 3 && tag.sliced(begin).startsWith("\\\"")) {
        begin += 2;
        if (const qsizetype quote = tag.first(end).indexOf('"', begin); quote >= 0)
            end = tag[quote - 1] == '\\' ? quote - 1 : quote;
    }
    if (end - begin >= 5 && qstrnicmp(tag.data() + end - 5, " ALT=", 5) == 0) {
        end -= 5;
        while (end > begin && uchar(tag[end - 1]) <= 0x20)
            --end;
    }
    QByteArrayView link = tag.sliced(begin, end - begin);
    value.text = link.toByteArray();
    value.from = begin;
    // A value without "&" holds no character reference: no scan for them.
    const bool references = link.contains('&');
    if (const qsizetype hash = references ? FragmentStart(link) : link.indexOf('#'); hash >= 0)
        link = link.first(hash);
    value.link = references ? AttributeText(link, reading) : Decode(link, reading);
    // A browser removes tabs and line breaks from a URL.
    value.link.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    return value;
}

LinkValue CutLinkValue(QByteArrayView tag, qsizetype foundPos, ByteReading reading)
{
    const StartTag read = TagReader::ReadTag(tag);
    for (const TagAttribute& attribute : read.attributes) {
        if (attribute.nameEnd <= foundPos - 1)
            continue;
        const bool refresh = read.Is("meta") && read.Find(tag, "content") == &attribute;
        return CutValue(tag, attribute.value, attribute.valueEnd, refresh, reading);
    }
    return {};
}

QString AttributeText(QByteArrayView written, ByteReading reading)
{
    QString text = Decode(written, reading);
    if (!written.contains('&'))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (const Reference reference = ReferenceAt(QStringView(text), i);
                reference.length > 0) {
                // A tab or line break has no place in a URL: dropped, as a
                // browser drops it, so that it never splits a list record.
                if (reference.code != '\t' && reference.code != '\n' && reference.code != '\r')
                    decoded += QChar::fromUcs4(reference.code);
                i += reference.length - 1;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

QString UrlText(QByteArrayView bytes)
{
    return Decode(bytes, ByteReading::Url);
}

qsizetype FragmentStart(QByteArrayView written)
{
    const qsizetype hash = written.indexOf('#');
    const qsizetype ampersand = written.indexOf('&');
    if (ampersand < 0 || (hash >= 0 && hash < ampersand))
        return hash;
    for (qsizetype i = ampersand; i < written.size(); ++i) {
        if (written[i] == '#')
            return i;
        if (written[i] != '&')
            continue;
        const Reference reference = ReferenceAt(written, i);
        if (reference.code == '#')
            return i;
        i += qMax<qsizetype>(reference.length, 1) - 1;
    }
    return -1;
}

bool RewrittenWithSubDirectories(QByteArrayView linkText)
{
    return FindCaseBlind(linkText.first(qMin<qsizetype>(7, linkText.size())), "http://") == 0 ||
           linkText.startsWith('/') || linkText.startsWith('.') || linkText.contains('?') ||
           linkText.contains('=');
}

bool NamesSavedFile(QByteArrayView linkText, const QString& savedPath)
{
    QByteArrayView value = linkText;
    if (const qsizetype hash = FragmentStart(value); hash >= 0)
        value = value.first(hash);
    if (value.isEmpty() || value.contains('&'))
        return false;
    // An escaped "/" or "\\" is part of a name to a browser, while the saved
    // file's path took it for a folder.
    for (const char* separator : {"%2f", "%5c"}) {
        if (FindCaseBlind(value, separator) >= 0)
            return false;
    }
    // A character written as it is reaches the disk as UTF-8, as the saved
    // name is spelled; an escaped byte reaches it as that byte.
    QByteArray path = QByteArray::fromPercentEncoding(Decode(value).toUtf8());
    path.replace('\\', '/');
    QString saved = savedPath;
    saved.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path == saved.toUtf8();
}

bool UnfetchedScheme(const QString& link)
{
    const qsizetype colon = link.indexOf(QLatin1Char(':'));
    if (colon < 2 || link.mid(colon + 1).startsWith(QLatin1String("//")))
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = link[i];
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!letter && (i == 0 || !other))
            return false;
    }
    return true;
}

QByteArray LocalReference(const QString& localName, QByteArrayView linkText)
{
    static constexpr QByteArrayView Escaped = " \"'<>#%";
    // A page in another encoding would read the name's UTF-8 as other
    // characters: its bytes beyond ASCII stay only where the value shows
    // that the page writes UTF-8.
    const bool asciiOnly = !Utf8BeyondAscii(linkText);
    const auto plain = [asciiOnly](char c) {
        return c != '&' && !Escaped.contains(c) && !(asciiOnly && uchar(c) >= 0x80);
    };
    QByteArray reference = localName.toUtf8();
    if (!std::all_of(reference.cbegin(), reference.cend(), plain)) {
        const QByteArray name = std::exchange(reference, QByteArray());
        for (const char c : name) {
            if (c == '&')
                reference += "&amp;";
            else if (!plain(c))
                reference += '%' + QByteArray::number(uchar(c), 16).toUpper();
            else
                reference += c;
        }
    }
    if (const qsizetype hash = FragmentStart(linkText); hash >= 0)
        reference += linkText.sliced(hash);
    return reference;
}

} // namespace transfer

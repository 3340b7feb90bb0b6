// Text functions and the texts of the clock (time and date as written).

#include "platform/convert/Convert.h"

#include <initializer_list>
#include <utility>

namespace platform {

namespace {

// Only the space character counts as a blank for LTrim, RTrim and Trim; tabs and other white space
// are kept.
const QLatin1Char Blank(' ');

Qt::CaseSensitivity sensitivity(bool caseBlind)
{
    return caseBlind ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Maps every character by its one-to-one case mapping (never one letter to
// two); a pair of surrogates is mapped as one character, a lone one is kept.
template <typename Map> QString mapLetters(const QString& text, Map map)
{
    // The result always has the length of text: a mapping that would change how many UTF-16 units
    // a character takes is not applied, and that character stays as it was.
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(c, result.at(i + 1)));
            if (QChar::requiresSurrogates(mapped)) {
                result[i] = QChar(QChar::highSurrogate(mapped));
                result[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            // Steps over the low half of the pair just handled.
            ++i;
        } else if (!c.isSurrogate()) {
            const char32_t mapped = map(c.unicode());
            if (!QChar::requiresSurrogates(mapped))
                result[i] = QChar(char16_t(mapped));
        }
    }
    return result;
}

} // namespace

QString LTrim(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == Blank)
        ++start;
    return text.mid(start);
}

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == Blank)
        --end;
    return text.left(end);
}

QString Trim(const QString& text)
{
    return LTrim(RTrim(text));
}

QString Mid(const QString& text, qsizetype start, qsizetype length)
{
    if (length < 0)
        return QString();
    // Positions are 1-based, and a start of 0 or below counts as 1: Mid("kelpa", 2, 3) takes from
    // index 1 and gives "elp". A start past the end gives an empty text.
    const qsizetype from = qMax<qsizetype>(start, 1) - 1;
    return from >= text.size() ? QString() : text.mid(from, length);
}

QString Mid(const QString& text, qsizetype start)
{
    // The whole length is always enough to reach the end from any start.
    return Mid(text, start, text.size());
}

QString Left(const QString& text, qsizetype length)
{
    return length < 0 ? QString() : text.left(length);
}

QString Right(const QString& text, qsizetype length)
{
    return length < 0 ? QString() : text.right(length);
}

qsizetype InStr(qsizetype start, const QString& text, const QString& find, bool caseBlind)
{
    start = qMax<qsizetype>(start, 1);
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // indexOf gives -1 when nothing is found, so adding one gives 0 for no match and a 1-based
    // position otherwise. An empty find is found at start, but only while start lies within text:
    // InStr(6, "kelpa", "") gives 0.
    return text.indexOf(find, start - 1, sensitivity(caseBlind)) + 1;
}

qsizetype InStr(const QString& text, const QString& find, bool caseBlind)
{
    return InStr(1, text, find, caseBlind);
}

qsizetype InStrRev(const QString& text, const QString& find, qsizetype start, bool caseBlind)
{
    // A start of -1 means searching back from the last character.
    if (start == -1)
        start = text.size();
    if (start < 1 || start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // Cutting text at start lets only matches that end at or before start count: InStrRev("a.b.c",
    // ".", 3) searches "a.b" and gives 2.
    return text.left(start).lastIndexOf(find, -1, sensitivity(caseBlind)) + 1;
}

QString UCase(const QString& text)
{
    return mapLetters(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString LCase(const QString& text)
{
    return mapLetters(text, [](char32_t c) { return QChar::toLower(c); });
}

int StrCompText(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    // Qt's compare gives any negative or positive number; this keeps only its sign.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

namespace {

// The numbers as digits, each of its width, separator between them: asked
// for every log line, so written out without a format text to read.
QString Digits(std::initializer_list<std::pair<int, int>> numbers, char separator)
{
    QString text;
    text.reserve(10);
    for (const auto& [number, width] : numbers) {
        if (!text.isEmpty())
            text += QLatin1Char(separator);
        // Width 4 starts at thousands and any other width at tens, so each number is written in
        // exactly two or four digits, zero-padded: 7 at width 2 gives "07".
        for (int unit = width == 4 ? 1000 : 10; unit > 0; unit /= 10)
            text += QLatin1Char(char('0' + number / unit % 10));
    }
    return text;
}

} // namespace

QString TimeText(const QTime& time)
{
    if (!time.isValid())
        return {};
    return Digits({{time.hour(), 2}, {time.minute(), 2}, {time.second(), 2}}, ':');
}

QString DateText(const QDate& date)
{
    // Only years 0 to 9999 fit the four digits that Digits writes; other years, and invalid dates,
    // go through Qt's own format instead.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return Digits({{date.year(), 4}, {date.month(), 2}, {date.day(), 2}}, '-');
}

} // namespace platform

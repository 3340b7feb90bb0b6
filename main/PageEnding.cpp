/*
 * Decides whether a saved answer's file name needs a page ending, and which name the answer gets
 * once its content type is known. Needed judges only from the link's last path part and query;
 * WithoutGivenEnding finds an ending added to a name that the link itself did not carry.
 * AnswerName swaps that ending for the suffix QMimeDatabase gives the answer's type. LeadPage
 * builds a small HTML page that sends a browser on to a target at once. The functions share no
 * state and can be called in any order.
 */
#include "main/PageEnding.h"

#include "main/Naming.h"

#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <array>

namespace pageending {

namespace {

// Endings of server scripts that answer with pages.
constexpr std::array<QStringView, 11> ScriptEndings = {
    u"php", u"php3", u"php4", u"php5", u"phtml", u"asp", u"aspx", u"jsp", u"cgi", u"pl", u"cfm",
};
// Endings a browser opens as pages.
constexpr std::array<QStringView, 4> PageEndings = {u"htm", u"html", u"shtml", u"xhtml"};
// Endings of programs on a server that answer a query.
constexpr std::array<QStringView, 4> ProgramEndings = {u"do", u"action", u"exe", u"dll"};

// Compares case-insensitively, so "PHP" counts as "php"; an empty ending matches no entry.
template <std::size_t N> bool Listed(const std::array<QStringView, N>& endings, QStringView ending)
{
    return std::any_of(endings.cbegin(), endings.cend(), [ending](QStringView listed) {
        return ending.compare(listed, Qt::CaseInsensitive) == 0;
    });
}

// An ending of digits only: a version or a number, no file type.
bool IsNumber(QStringView ending)
{
    return !ending.isEmpty() && std::all_of(ending.cbegin(), ending.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The last part of link's path, its query cut.
QStringView LastOfPath(QStringView link)
{
    const qsizetype query = link.indexOf(u'?');
    const QStringView path = query < 0 ? link : link.first(query);
    // With no separator both searches give -1, so the whole path is kept: "a.php?x=1" gives
    // "a.php".
    return path.sliced(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

} // namespace

bool Needed(QStringView link, QStringView fileName)
{
    // Otherwise "list.php", or "v.1.2" with its ending "2", always needs one; "b?id=3", "b.html?x"
    // or "run.do?x" need one only because of their query.
    if (fileName.endsWith(u".htm", Qt::CaseInsensitive) ||
        fileName.endsWith(u".html", Qt::CaseInsensitive))
        return false;
    const qsizetype query = link.indexOf(u'?');
    const QStringView last = LastOfPath(link);
    const qsizetype dot = last.lastIndexOf(u'.');
    const QStringView ending = dot < 0 ? QStringView() : last.sliced(dot + 1);
    if (Listed(ScriptEndings, ending) || IsNumber(ending))
        return true;
    return query >= 0 &&
           (ending.isEmpty() || Listed(PageEndings, ending) || Listed(ProgramEndings, ending));
}

QString WithoutGivenEnding(QStringView link, const QString& fileName)
{
    const QStringView path = LastOfPath(link);
    for (const QStringView ending : {QStringView(u".htm"), QStringView(Ending)}) {
        // A name that is only the ending is left alone, and an ending the link's own path carries
        // was not added, so it stays.
        if (fileName.size() > ending.size() && fileName.endsWith(ending, Qt::CaseInsensitive) &&
            !path.endsWith(ending, Qt::CaseInsensitive))
            return fileName.chopped(ending.size());
    }
    return {};
}

QString AnswerName(QStringView link, const QString& fileName, QStringView contentType)
{
    const QString base = WithoutGivenEnding(link, fileName);
    // An empty result tells the caller to keep the name as it is.
    if (base.isEmpty() || contentType.isEmpty() ||
        contentType.compare(u"text/plain", Qt::CaseInsensitive) == 0)
        return {};
    const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForName(contentType.toString());
    if (!type.isValid() || type.inherits(QStringLiteral("text/html")) ||
        type.inherits(QStringLiteral("application/xhtml+xml")))
        return {};
    // The default type, application/octet-stream, suggests no suffix, so only the added ending is
    // dropped.
    if (type.isDefault())
        return base;
    // If the base's own name already suggests the answer's type or a subtype, as "a.pdf" answered
    // as application/pdf does, no suffix is added.
    for (const QMimeType& named : types.mimeTypesForFileName(base)) {
        if (named.inherits(type.name()))
            return base;
    }
    const QString suffix = type.preferredSuffix();
    if (suffix.isEmpty())
        return {};
    // The suffix is fitted so that the name stays within one component's byte limit.
    return naming::FitComponent(base, QLatin1Char('.') + suffix);
}

QByteArray LeadPage(const QString& target)
{
    // Characters a path takes as they are stay, as in the names of links.
    const QByteArray reference = QUrl::toPercentEncoding(target, "!$'()*+,;=:@");
    // Escaped so that "<" or "&" in the target shows as text in the title and the link.
    const QByteArray shown = target.toHtmlEscaped().toUtf8();
    return "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"
           "<meta http-equiv=\"refresh\" content=\"0; url=" +
           reference + "\"><title>" + shown + "</title></head>\r\n<body><a href=\"" + reference +
           "\">" + shown + "</a></body></html>\r\n";
}

} // namespace pageending

#include "main/PageEnding.h"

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

template <std::size_t N> bool Listed(const std::array<QStringView, N>& endings, QStringView ending)
{
    return std::any_of(endings.cbegin(), endings.cend(), [ending](QStringView listed) {
        return ending.compare(listed, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool Needed(QStringView link, QStringView fileName)
{
    if (fileName.endsWith(u".htm", Qt::CaseInsensitive) ||
        fileName.endsWith(u".html", Qt::CaseInsensitive))
        return false;
    const qsizetype query = link.indexOf(u'?');
    const QStringView path = query < 0 ? link : link.first(query);
    const QStringView last =
        path.sliced(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = last.lastIndexOf(u'.');
    const QStringView ending = dot < 0 ? QStringView() : last.sliced(dot + 1);
    if (Listed(ScriptEndings, ending))
        return true;
    return query >= 0 && (ending.isEmpty() || Listed(PageEndings, ending));
}

} // namespace pageending

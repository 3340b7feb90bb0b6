#include "transfer/Restrictions.h"

#include "main/Kelpa.h"
#include "platform/convert/Convert.h"
#include "transfer/UrlSplit.h"

#include <QStringList>
#include <QStringTokenizer>

#include <algorithm>

namespace transfer {

namespace {

// The prefixes that let a media file from outside the site through, in order.
const QStringList MediaExtensionList = {
    "QT",  "JPG", "JPE", "JFI", "GIF", "PNG", "BMP", "MPG",
    "MPE", "AVI", "ASF", "WMV", "MOV", "VIV", "RAM", "RM",
};

// The words of a list, the blanks between them left out.
auto Words(const QString& list)
{
    return QStringView(list).tokenize(u' ', Qt::SkipEmptyParts);
}

// True when one word of list occurs in text, ignoring case.
bool AnyWordIn(const QString& list, const QString& text)
{
    for (const QStringView word : Words(list)) {
        if (text.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The list as the test leaves it: trimmed when asked, one blank at its end.
void Normalise(QString& list, bool trim)
{
    if (trim)
        list = platform::Trim(list);
    if (!list.endsWith(QLatin1Char(' ')))
        list += QLatin1Char(' ');
}

bool Blank(const QString& list)
{
    return std::all_of(list.cbegin(), list.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

// True when list has a word; normalises it then.
bool Tested(QString& list, bool trim)
{
    if (Blank(list))
        return false;
    Normalise(list, trim);
    return true;
}

bool HasWord(const QString& list, QStringView word)
{
    // Asked for every link: the words are found without a tokenizer.
    const qsizetype size = word.isEmpty() ? 0 : list.size();
    for (qsizetype at = 0; at < size;) {
        qsizetype end = list.indexOf(QLatin1Char(' '), at);
        if (end < 0)
            end = size;
        if (end - at == word.size() &&
            QStringView(list).sliced(at, end - at).compare(word, Qt::CaseInsensitive) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

// True when the run keeps to sites and Link is on none of them: no word of
// OnlySiteRun occurs in it, and its host is none of HomeHostsRun.
bool OutsideSites()
{
    using namespace KELPA;
    const bool words = Tested(OnlySiteRun, false);
    const bool hosts = !Blank(HomeHostsRun);
    if (words && AnyWordIn(OnlySiteRun, Link))
        return false;
    if (hosts && HasWord(HomeHostsRun, UrlHost(Link)))
        return false;
    return words || hosts;
}

} // namespace

void Einschraenkung()
{
    using namespace KELPA;
    LinkExcluded = 0;
    if (Unrestricted == 1) {
        Unrestricted = 0;
        return;
    }
    if (Tested(NoSite, true) && AnyWordIn(NoSite, Link)) {
        LinkExcluded = 1;
        return;
    }
    if (OutsideSites()) {
        LinkExcluded = 1;
        if (Images == 0)
            return;
        if (Tested(MaskedImages, false) && AnyWordIn(MaskedImages, Link))
            LinkExcluded = 0;
    }
    if (NoExternalBanners == 1 && LinkExcluded == 1)
        return;
    const qsizetype dot = FileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? FileName.mid(dot + 1) : QString();
    if (!extension.isEmpty() && LinkExcluded == 1) {
        const QString upper = extension.toUpper();
        const bool media =
            std::any_of(MediaExtensionList.begin(), MediaExtensionList.end(),
                        [&upper](const QString& prefix) { return upper.startsWith(prefix); });
        if (!media)
            return;
        LinkExcluded = 0;
    }
    if (extension.isEmpty() || !Tested(Exclude, true))
        return;
    if (HasWord(Exclude, extension))
        LinkExcluded = 1;
}

QString AusschlussText()
{
    return KELPA::Link + KELPA::LanguageText[KELPA::RestHome == 1 ? 106 : 107];
}

bool AddHomeHost(const QString& host)
{
    using namespace KELPA;
    if (platform::Trim(host).isEmpty())
        return false;
    if (!HasWord(HomeHostsRun, host))
        HomeHostsRun += QLatin1Char(' ') + host;
    if (HasWord(HomePrefix, host))
        return false;
    HomePrefix += QLatin1Char(' ') + host;
    return true;
}

} // namespace transfer

/*
 * Shortens the folder in a caption until the caller's fits test accepts it, swapping the folders
 * nearest the last one for an ellipsis.
 */
#include "preview/CaptionFolder.h"

#include <QStringList>

namespace preview {

QString FittedFolderCaption(const QString& head, const QString& folder, const QString& tail,
                            const std::function<bool(const QString&)>& fits)
{
    const QString whole = head + folder + tail;
    const QChar separator = QLatin1Char('\\');
    const bool closed = folder.endsWith(separator);
    // The trailing backslash is chopped first, so "C:\a\b\" splits into C:, a, b with no empty
    // last part.
    const QStringList parts = (closed ? folder.chopped(1) : folder).split(separator);
    if (parts.size() < 2 || fits(whole))
        return whole;
    const QString end = QString(QChar(0x2026)) + separator + parts.last() +
                        (closed ? QString(separator) : QString()) + tail;
    QString shown;
    // With parts C:, a, b, c it tries "C:\a\…\c\", "C:\…\c\", then "…\c\", which stays when
    // nothing fits.
    for (qsizetype kept = parts.size() - 2; kept >= 0; --kept) {
        shown = head + QStringList(parts.mid(0, kept)).join(separator) +
                (kept > 0 ? QString(separator) : QString()) + end;
        if (fits(shown))
            break;
    }
    return shown;
}

} // namespace preview

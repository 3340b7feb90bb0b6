/*
 * Turns the run's counters, kept as globals of module KELPA, into text: the status line, the log's
 * totals line and the byte counts both show. CountTransfer and UncountSavedFile move the status
 * line's counters and RunTotals together. ComposeStatusLine builds the whole line, and
 * StatusLineWithUrlsLeft patches only the URL count of a line built before, relying on the
 * Separator that ComposeStatusLine puts after it.
 */
#include "main/StatusLine.h"

#include "main/Kelpa.h"
#include "platform/convert/Convert.h"

namespace {

const QString Separator = QStringLiteral("     ||    ");

} // namespace

StatusCounters CurrentStatusCounters()
{
    return {KELPA::RunStartTime, KELPA::UrlsLeft,    KELPA::FilesLoaded,
            KELPA::FilesKept,    KELPA::BytesLoaded, KELPA::BytesKept};
}

QString StatusBytes(int64_t bytes)
{
    // Below 1 the grouped format is not used, so 0 and negative totals come out as plain decimals.
    if (bytes >= 1)
        return platform::Format(bytes, QStringLiteral("###,###"));
    return QString::number(bytes);
}

QString ComposeStatusLine(const StatusCounters& counters)
{
    const auto& text = KELPA::LanguageText;
    QString line;
    if (!counters.runStartTime.isEmpty())
        line = QStringLiteral(" Start  ") + counters.runStartTime + Separator;
    line +=
        QLatin1Char(' ') + text[230] + QStringLiteral("  ") + QString::number(counters.urlsLeft);
    line += Separator + text[229] + QStringLiteral("  ") + QString::number(counters.filesLoaded) +
            QStringLiteral(" / ") + QString::number(counters.filesKept);
    line += QStringLiteral("  (") + text[232] + QLatin1Char(')');
    line += Separator + text[233] + QStringLiteral("  ") + StatusBytes(counters.bytesLoaded) +
            QStringLiteral(" / ") + StatusBytes(counters.bytesKept);
    return line;
}

std::optional<QString> StatusLineWithUrlsLeft(const QString& line, int32_t urlsLeft)
{
    const QString& links = KELPA::LanguageText[230];
    // InStr counts from 1 and gives 0 for no match; an empty label is treated as not found.
    const qsizetype p = links.isEmpty() ? 0 : platform::InStr(line, links);
    const qsizetype q = p == 0 ? 0 : platform::InStr(p, line, QStringLiteral("|"));
    if (q == 0)
        return std::nullopt;
    // For " Links  12     ||    ...", p is 2 and head is 8, keeping " Links  "; the first "|" is
    // at 16, so tail is the length minus 10, keeping the line from the five blanks on. When the
    // two parts would overlap, the result is empty instead.
    const qsizetype head = p + links.size() + 1;
    const qsizetype tail = line.size() - q + 6;
    if (head + tail > line.size())
        return std::nullopt;
    return platform::Left(line, head) + QString::number(urlsLeft) + platform::Right(line, tail);
}

QString TotalsLine(const QString& head, const KELPA::RunCounts& counts)
{
    const auto& text = KELPA::LanguageText;
    return head + StatusBytes(counts.bytesLoaded) + QLatin1Char('/') +
           StatusBytes(counts.bytesKept) + text[233] + QLatin1Char('(') +
           QString::number(counts.filesLoaded) + QLatin1Char('/') +
           QString::number(counts.filesKept) + text[229] + QStringLiteral(") ") + text[232] +
           QStringLiteral("******");
}

void CountTransfer(int32_t filesLoaded, int32_t filesKept, int64_t bytesLoaded, int64_t bytesKept)
{
    using namespace KELPA;
    FilesLoaded += filesLoaded;
    FilesKept += filesKept;
    BytesLoaded += bytesLoaded;
    BytesKept += bytesKept;
    RunTotals.filesLoaded += filesLoaded;
    RunTotals.filesKept += filesKept;
    RunTotals.bytesLoaded += bytesLoaded;
    RunTotals.bytesKept += bytesKept;
}

void UncountSavedFile()
{
    using namespace KELPA;
    // A count of 0 stays 0 instead of going negative.
    if (FilesKept >= 1)
        --FilesKept;
    if (RunTotals.filesKept >= 1)
        --RunTotals.filesKept;
}

#pragma once
// The ending a saved page needs for a browser to open it from the copy as a
// page: the answer of a server script, or of an address with a query, is
// saved under a name such as "page.php_id=1", whose ending no browser takes
// for a page. Pure work over plain values: nothing here reads a setting,
// touches a file or yields.

#include <QString>

namespace pageending {

// The ending added.
inline const QString Ending = QStringLiteral(".html");

// Whether the page that link (the URL as named) leads to, saved as fileName,
// needs Ending for a browser to open it as a page: link's path ends in the
// ending of a server script (".php", ".asp", ".cgi" ...; letter case
// ignored), or link has a query and its path ends in no ending, in a page's
// (".htm", ".html" ...) or in a script's. Never when fileName ends in ".htm"
// or ".html"; a path ending in any other type (".pdf", ".png", ".txt" ...)
// keeps its name, with a query or without.
bool Needed(QStringView link, QStringView fileName);

} // namespace pageending

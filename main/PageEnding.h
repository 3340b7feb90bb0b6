#pragma once
// The ending a saved page needs for a browser to open it from the copy as a
// page: the answer of a server script, or of an address with a query, is
// saved under a name such as "page.php_id=1", whose ending no browser takes
// for a page; and the name a file is saved under when its answer proves no
// page after all. Pure work over plain values: nothing here reads a setting,
// touches a file or yields.

#include <QByteArray>
#include <QString>

namespace pageending {

// The ending added.
inline const QString Ending = QStringLiteral(".html");

// Whether the page that link (the URL as named) leads to, saved as fileName,
// needs Ending for a browser to open it as a page: link's path ends in the
// ending of a server script (".php", ".asp", ".cgi" ...; letter case
// ignored) or in digits only (a version, "release/v1.2", no file type), or
// link has a query and its path ends in no ending, in a page's (".htm",
// ".html" ...), a script's or a program's (".do", ".exe" ...). Never when
// fileName ends in ".htm" or ".html"; a path ending in any other type
// (".pdf", ".png", ".txt" ...) keeps its name, with a query or without.
bool Needed(QStringView link, QStringView fileName);

// fileName without the ending ".htm" or ".html" that the naming gave it
// and link's path does not end in; empty when it has none such.
QString WithoutGivenEnding(QStringView link, const QString& fileName);

// The name the file of link, named fileName before its answer came, is
// saved under, now that the answer's media type is contentType: when the
// naming gave fileName an ending ".htm" or ".html" (a browser opens it as a
// page) that link's path does not end in, and the answer is no page (a
// picture, a PDF, a feed ...): fileName without that ending when what is
// left names the type by its own ending, or the answer is any file
// ("application/octet-stream"), else with the type's ending added
// ("img.php_id=3.html", "image/gif": "img.php_id=3.gif"). Empty when
// fileName stays: an ending of the server's own, a page, plain text (a
// browser shows it readable either way), a type no name tells, or none told.
QString AnswerName(QStringView link, const QString& fileName, QStringView contentType);

// The page left under a page's name whose answer was saved as target (a
// file name in the same folder, AnswerName): it leads the browser on to
// target at once, and links to it.
QByteArray LeadPage(const QString& target);

} // namespace pageending

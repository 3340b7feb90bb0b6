#pragma once
// Which URL each file of a download directory holds. A fetch that puts a file
// in place appends a record to the directory's hidden list ".kelpa-files":
// the URL, then the file's path below the directory, one line each (CR LF,
// UTF-8), as the work lists hold their records. The last record of a path
// tells whose the file there is: a later fetch of the same URL replaces it,
// a fetch of another URL is numbered away, whichever working folder the run
// works in. A URL line always holds a ":" (its scheme's) and a path line
// never does (the naming replaces every ":"), so a record cut short by an
// abrupt end costs that record alone: the reader finds its step again at the
// next URL line, and a line cut short is ended before the next record. The
// list is read once a run and then only what was appended to it since; while
// it holds many more records than paths, reading it writes it anew with one
// record a path (replaced whole, never left in part). Every process that
// appends to the list or writes it anew holds the directory's lock
// (platform::FolderLock) meanwhile: a record appended by another process is
// never lost to a list written anew, and a file is put in place only once
// the list, with what others appended, names no other URL for it.

#include "platform/files/Files.h"

#include <QString>
#include <QStringList>

namespace savedfiles {

// The list's name in a download directory.
inline const QString ListName = QStringLiteral(".kelpa-files");
// Whether name (a file name) is the list's, letter case ignored.
bool IsListName(QStringView name);

// url as the list compares it: without its scheme (a link with "https://" is
// fetched over plain HTTP into the same file), letter case ignored.
QString UrlKey(const QString& url);

// The UrlKey of the URL whose fetch last put a file at path (a program path
// below directory, the download directory ending in "\"); empty when the
// list of directory names none.
QString OwnerOf(const QString& directory, const QString& path);
// A fetch of url put its file at path: the record is appended to the list of
// directory, created when missing. Returns 0 or the error of the writing.
int Note(const QString& directory, const QString& url, const QString& path);

enum class Placing {
    Placed,  // the file took its name and the list says so
    Claimed, // a file another URL's record claims stands at path: nothing done
    Failed,  // error and failed (the file that could not be written) tell
};
// Gives the file of url received apart its name, path (apart's target), and
// records it: the file takes the name first, and is deleted again when the
// record cannot be written, unless an earlier copy of url stood there. Never
// replaces a file that holds data and that the list names another URL for.
Placing Place(const QString& directory, const QString& url, const QString& path,
              const platform::Apart& apart, int& error, QString& failed);

// Whether name (a file name) is one of the list's copies being written anew:
// ".", the list's name, "." and six more characters.
bool IsCopyName(QStringView name);
// Deletes copies (file names in directory) of the list that a process ended
// while it wrote the list anew, unless a process writes it anew now.
void RemoveCopies(const QString& directory, const QStringList& copies);

// A run starts: the list is read again when it is next asked.
void Forget();

} // namespace savedfiles

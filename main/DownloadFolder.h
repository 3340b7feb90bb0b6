#pragma once
// The download directory: the folder the setting names, the symbolic links
// that would lead a saved file out of it, and why a run cannot write in it or
// in the working folder.

#include "platform/files/Files.h"

#include <QString>
#include <QStringList>

namespace downloadfolder {

// The folder the setting directory names, ending in "\": a setting without
// a drive lies below currentDirectory (unless that begins with it), an
// empty one or "\" is currentDirectory itself.
QString Absolute(const QString& directory, const QString& currentDirectory);

// Why files cannot be created in folder, in the chosen language, as lines:
// the heading, the folder and the fault; none when state holds no fault.
QStringList Problem(const QString& folder, const platform::FolderState& state);

// Whether a folder on the way from directory (the download directory, ending
// in "\") to directory & folder (a relative folder) is a symbolic link,
// wherever it leads: a file saved there would land outside, or in another
// folder of the copy, over the file of another URL. Folders that are not
// there yet are no link. Each folder is looked at once, until ForgetLinks.
bool PassesLink(const QString& directory, const QString& folder);
// Whether path (a program path) is longer than the system takes a path to
// be (4,096 bytes with its end): no file can be made there.
bool PathTooLong(const QString& path);
// A run starts: links may have come or gone meanwhile.
void ForgetLinks();
// Removes path (a program path) when it is a symbolic link, never what the
// link leads to; false when no link stands there.
bool DropLink(const QString& path);
// Removes a symbolic link standing at the name of one of the program's own
// files in directory (the download directory, ending in "\"): the index
// page, the e-mail list, the saved files' list. The run then writes that
// file anew in the directory itself.
void DropOwnFileLinks(const QString& directory);

// Clears what processes that ended abruptly left in directory (the download
// directory, ending in "\"): the part folders of processes that no longer
// run, and copies of the saved files' list that were being written anew.
void ClearLeftOvers(const QString& directory);

// Why the file of the working folder (a work list or the protocol) could not
// be written with error, as lines: the heading, the folder and the file with
// the cause.
QStringList WriteProblem(const QString& folder, const QString& file, int error);

} // namespace downloadfolder

#pragma once
// The download folder, the start URL and the settings the unfinished work
// belongs to. Every run starts by emptying KELPA.NOT, so what that list holds
// was left by the last run that started here; the record "KELPA.DIR" in the
// current directory names the folder that run saved into on its first line,
// then "TaskURL=" and the URL a new search of it starts from, then the
// settings that shaped its names and limits (RunKeys) as the settings file
// writes them. It is written as the run starts, replaced whole, and so kept
// through an abrupt end and a new start; a record of one line (an older
// version's) names the folder only. A completion saves there, with those
// settings, whatever the settings say meanwhile; a new search uses the
// settings.

#include <QString>
#include <QStringList>

namespace unfinishedfolder {

// The record's name in the current directory.
extern const QString Record;

// The settings that shape a run's names and limits, keyed as the settings
// file spells them.
const QStringList& RunKeys();

// The run starting now saves into folder (the download directory made
// absolute), started from startUrl, with the settings of RunKeys as they
// are now: the unfinished work it leaves belongs there. A record that cannot
// be written whole is deleted, so that no older run's folder is taken for
// this one's.
void Note(const QString& folder, const QString& startUrl);
// The folder the record names; "" without one.
QString Noted();
// The start URL the record names; "" without one.
QString NotedStart();

// For a completion: directory (the download directory variable) becomes the
// noted folder unless it names that folder already, and each setting the
// record holds takes its value; what they held is put aside as the
// settings. True when directory or a setting changed.
bool Enter(QString& directory);
// For a new search: directory and the settings get back what Enter put
// aside, each unless it was changed since. True when one changed.
bool Leave(QString& directory);
// What the settings file holds for directory: the setting put aside while
// directory is the folder Enter gave it, directory itself otherwise.
QString Setting(const QString& directory);

// While one lives, the settings Enter changed hold what it put aside (each
// unless changed since), as the settings file keeps them.
class SettingsAsSet final {
public:
    SettingsAsSet();
    ~SettingsAsSet();
    SettingsAsSet(const SettingsAsSet&) = delete;
    SettingsAsSet& operator=(const SettingsAsSet&) = delete;

private:
    QStringList keys_;
    QStringList values_; // the values of the run, given back at the end
};

} // namespace unfinishedfolder

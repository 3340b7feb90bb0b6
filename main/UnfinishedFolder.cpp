/*
 * Keeps the record KELPA.DIR and swaps the download directory and the run settings between what
 * the settings file holds and what the record names. Note writes the record as a run starts, and
 * Read parses it afresh for each of Noted, NotedStart and Enter. Enter fills the file-scope state
 * below with what it replaced and what it gave; Leave gives back each value still as Enter left
 * it, then clears that state. SettingsAsSet reads the same state without clearing it, so Leave
 * still works after one has lived.
 */
#include "main/UnfinishedFolder.h"

#include "main/DownloadFolder.h"
#include "main/Settings.h"
#include "platform/convert/Convert.h"
#include "platform/files/Files.h"

#include <QDir>
#include <QHash>

#include <optional>

namespace unfinishedfolder {

namespace {

const QString StartKey = QStringLiteral("TaskURL");

// What the record holds.
struct Noting {
    QString folder;
    QString startUrl;
    QList<std::pair<QString, QString>> settings; // key of RunKeys, value
};

// The setting Enter put aside, and the folder it gave the directory then;
// the settings it put aside, and the values it gave them, by key.
std::optional<QString> setAside;
QString entered;
QHash<QString, QString> settingsAside;
QHash<QString, QString> settingsEntered;

// The folder of the file system that a download directory setting names.
QString FolderOf(const QString& directory)
{
    // A relative setting is made absolute against the current directory and cleaned, so "." and
    // the current directory's full path name the same folder.
    return QDir::cleanPath(
        platform::ToLinuxPath(downloadfolder::Absolute(directory, platform::CurDir())));
}

bool SameFolder(const QString& a, const QString& b)
{
    return FolderOf(a) == FolderOf(b);
}

// The key of RunKeys that key names, letter case ignored; "" for none.
QString RunKey(const QString& key)
{
    // Returning the table's spelling puts "depth" and "Depth" under one hash key; keys outside
    // RunKeys are dropped, so a record sets no other setting.
    for (const QString& known : RunKeys())
        if (known.compare(key, Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

Noting Read()
{
    Noting noting;
    const int number = platform::FreeFile();
    // No free file number or no record gives an empty Noting: Noted and NotedStart give "", and
    // Enter changes nothing.
    if (number == 0 || platform::Open(Record, platform::OpenMode::Input, number) != 0)
        return noting;
    platform::LineInput(number, noting.folder);
    noting.folder = platform::Trim(noting.folder);
    QString line;
    // A one-line record ends here with the folder only; lines without "=" are skipped, and a
    // repeated TaskURL keeps its last value.
    while (!platform::Eof(number) && platform::LineInput(number, line) == 0) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = platform::Trim(line.left(equals));
        const QString value = platform::Trim(line.mid(equals + 1));
        if (key.compare(StartKey, Qt::CaseInsensitive) == 0)
            noting.startUrl = value;
        else if (const QString known = RunKey(key); !known.isEmpty())
            noting.settings.append({known, value});
    }
    platform::Close(number);
    return noting;
}

} // namespace

const QString Record = QStringLiteral("KELPA.DIR");

const QStringList& RunKeys()
{
    static const QStringList keys{QStringLiteral("SubDirectories"), QStringLiteral("LongFilenames"),
                                  QStringLiteral("LocalBrowsing"),  QStringLiteral("SaveHTML"),
                                  QStringLiteral("RestHome"),       QStringLiteral("OnlySite"),
                                  QStringLiteral("NoSite"),         QStringLiteral("Depth"),
                                  QStringLiteral("Exclude"),        QStringLiteral("Images"),
                                  QStringLiteral("JavaApplets"),    QStringLiteral("MinFileSize"),
                                  QStringLiteral("MaxFileSize")};
    return keys;
}

void Note(const QString& folder, const QString& startUrl)
{
    QStringList lines{folder, StartKey + QLatin1Char('=') + platform::Trim(startUrl)};
    for (const QString& key : RunKeys())
        lines.append(key + QLatin1Char('=') + inifile::ValueOf(key));
    const int number = platform::FreeFile();
    int error = platform::Open(Record, platform::OpenMode::Replace, number);
    if (error == 0) {
        for (const QString& line : lines) {
            // A line break would start a line of its own.
            if (error == 0 && !line.contains(QLatin1Char('\n')) &&
                !line.contains(QLatin1Char('\r')))
                error = platform::PrintLine(number, line);
        }
        if (const int closed = platform::Close(number); error == 0)
            error = closed;
    }
    if (error != 0)
        platform::Kill(Record);
}

QString Noted()
{
    return Read().folder;
}

QString NotedStart()
{
    return Read().startUrl;
}

bool Enter(QString& directory)
{
    const Noting noted = Read();
    if (noted.folder.isEmpty())
        return false;
    bool changed = false;
    // Setting aside only when the folders differ keeps Leave from putting back another spelling of
    // the same folder.
    if (!SameFolder(directory, noted.folder)) {
        setAside = directory;
        entered = noted.folder;
        directory = noted.folder;
        changed = true;
    }
    bool settingChanged = false;
    for (const auto& [key, value] : noted.settings) {
        // A setting already at the record's value is neither set nor put aside.
        const QString now = inifile::ValueOf(key);
        if (now == value)
            continue;
        inifile::SetValue(key, value);
        settingsAside.insert(key, now);
        settingChanged = true;
    }
    if (settingChanged) {
        // A record is text anyone may edit: the values come into range.
        inifile::CheckSettings();
        // The values are taken after CheckSettings, so a value the check moved counts as Enter's
        // own, not as a later change.
        for (auto it = settingsAside.cbegin(); it != settingsAside.cend(); ++it)
            settingsEntered.insert(it.key(), inifile::ValueOf(it.key()));
    }
    return changed || settingChanged;
}

bool Leave(QString& directory)
{
    bool changed = false;
    if (setAside) {
        // The directory goes back only while it still names the folder Enter gave it; either way
        // the set-aside state ends here.
        changed = SameFolder(directory, entered);
        if (changed)
            directory = *setAside;
        setAside.reset();
        entered.clear();
    }
    for (auto it = settingsAside.cbegin(); it != settingsAside.cend(); ++it) {
        // A setting changed since Enter keeps its new value, yet is cleared from the maps like the
        // others.
        if (inifile::ValueOf(it.key()) != settingsEntered.value(it.key()))
            continue;
        inifile::SetValue(it.key(), it.value());
        changed = true;
    }
    settingsAside.clear();
    settingsEntered.clear();
    return changed;
}

QString Setting(const QString& directory)
{
    // After Enter moved directory from "dl" to the noted folder, this gives "dl" for that folder,
    // so the settings file keeps the user's own choice.
    return setAside && SameFolder(directory, entered) ? *setAside : directory;
}

SettingsAsSet::SettingsAsSet()
{
    for (auto it = settingsAside.cbegin(); it != settingsAside.cend(); ++it) {
        const QString now = inifile::ValueOf(it.key());
        // Only settings still at Enter's value are swapped; keys_ and values_ stay in step, and
        // the destructor sets the run's values back in the same order.
        if (now != settingsEntered.value(it.key()))
            continue;
        keys_.append(it.key());
        values_.append(now);
        inifile::SetValue(it.key(), it.value());
    }
}

SettingsAsSet::~SettingsAsSet()
{
    for (qsizetype i = 0; i < keys_.size(); ++i)
        inifile::SetValue(keys_.at(i), values_.at(i));
}

} // namespace unfinishedfolder

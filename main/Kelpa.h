#pragma once
// Module KELPA: the program's public variables, shared by every window.
//
// Every window and procedure reads and writes these directly (one thread, no
// locking). At program load numbers are 0 (Socket -1, no socket) and texts
// empty; start-up and the settings reader give them their values. Switches
// hold 0 or 1. A variable that one file alone uses is that file's own. The
// comment at each variable, or its group's, names who writes it;
// ResetRunDefaults (below) also sets the ones it names.

#include "platform/winsock/Winsock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace KELPA {

// PageState: what the answer under transfer is, and how far its search got.
enum class PageStatus : int16_t {
    Undecided = 0,
    Html = 1, // a page to search
    NotHtml = 2,
    Searched = 3, // its links were searched; also a "Not Found" page, never searched
    Busy = 4,     // the server said it is busy or unavailable
};

// TransferVerdict: what the transfer driver records of the current file.
enum class Verdict : int16_t {
    None = 0,
    Record = 1,        // record it in KELPA.GOT
    ReceiveError = -1, // reception ended on a receive error: record it as not loaded
};

// Relocated: how the current transfer stands with a relocation (or a
// substitute) that its answer led to.
enum class Relocation : int16_t {
    None = 0,
    Nested = 1, // the nested transfer that follows it is under way
    Done = 2,   // followed or refused: this transfer records and searches nothing itself
};

// LevelsLeft counts down the levels of a run: StartDepth on the start level,
// one less after each level that collected links; the level at 0 collects
// none. Without a depth limit, and once the loop ends, it holds a marker.
namespace levels {
constexpr int16_t Ended = -1;               // the level loop ends after this pass
constexpr int16_t Unlimited = -2;           // Depth 0: the start level
constexpr int16_t UnlimitedAfterStart = -3; // Depth 0: every level after the start
// StartDepth once the start page's transfer was aborted: no later level
// passes the first-level test (StartDepth equals LevelsLeft).
constexpr int16_t NoStartLevel = -1;
} // namespace levels

// RecvCount: the bytes the last receive took, or one of these.
namespace received {
constexpr int64_t Closed = 0;      // the server closed the connection
constexpr int64_t Error = -1;      // the receive failed (SOCKET_ERROR), or the head was too long
constexpr int64_t HeaderOnly = -2; // the block held no body bytes, only the header
} // namespace received

// The text table: slots 0 to 489, filled by TexteDeutsch or TexteEnglisch.
extern std::array<QString, 490> LanguageText;
// The language named by the settings file's Language line: start-up
// (MDIForm_Load), the settings reader and the installer's language window.
extern QString Language;

// Settings: one variable per key of KELPA.INI and the task files, named like the key.
// Written by the settings reader (inilesen, through the settings table) and
// corrected by CheckSettings; besides, as each comment says, by the window
// that shows it (FormOptions, FormProfessional) or by others.
extern QString Accept;            // FormProfessional
extern int16_t AcceptMetaRefresh; // FormOptions
extern int16_t AcceptRelocation;  // FormOptions
extern int16_t AnalyseOnStop;     // FormProfessional
extern QString Background;        // FormOptions
extern int16_t ConnectBlocking;   // FormProfessional
extern QString Connection;        // FormProfessional
extern int16_t Depth;             // FormOptions
// FormOptions, the installer: the download directory as set, perhaps relative
// and without a final "\". CacheVerzeichnis and RunSetUp make it absolute
// (downloadfolder::Absolute): a full path ending in "\", as "C:\kelpa\site\".
// A completion's folder (unfinishedfolder::Enter) is one such path.
extern QString Directory;
extern int16_t ConnectTO;             // FormProfessional
extern QString Exclude;               // FormOptions
extern int16_t eMailAddresses;        // FormOptions
extern int16_t GetHostByNameBlocking; // FormProfessional
extern QString HeadLine;              // FormProfessional
extern int16_t HideMin;               // FormProfessional
extern QString Host;                  // FormProfessional
extern QString IfModifiedSince;       // FormProfessional
extern int16_t Images;                // FormOptions
// The main window's input-list command and drop, the assistant.
extern QString InputFile;
extern int16_t JavaApplets;    // FormOptions
extern int16_t LocalBrowsing;  // FormOptions
extern int16_t LogAllMessages; // FormProfessional
extern int16_t LongFilenames;  // FormOptions
// Emptied by RunSetUp but for a completion of a run with images.
extern QString MaskedImages;
extern int16_t MaxFileSize; // FormOptions
extern int32_t MaxkBytes;   // FormOptions
// The notes window (FormMemo), the settings reader's memo lines.
extern QString MemoText;
extern int16_t MinFileSize;       // FormOptions
extern int16_t NoExternalBanners; // FormProfessional
extern QString NoSite;            // FormOptions
extern QString OnlySite;          // FormOptions
// Also URLListe and the main window's clear commands.
extern std::array<QString, 8> Page;       // slots 1 to 6: recent start pages, newest in 1
extern QString Position;                  // the main window: RestoreGeometry, inischreiben
extern QString PositionEdit;              // FormEdit on load and unload, inischreiben
extern QString PositionOptions;           // FormOptions on placing and unload, inischreiben
extern QString PositionPreview;           // inischreiben, from the open preview window
extern QString PositionPreviewTop;        // inischreiben, from the open preview window
extern int16_t PreviewTop;                // the main window's MenuPreviewTop
extern int16_t RecvBlocking;              // FormProfessional
extern int16_t RecvBuffer;                // FormProfessional
extern QString Referer;                   // FormProfessional
extern int16_t RefreshHTML;               // FormProfessional
extern int16_t RestHome;                  // FormOptions
extern int16_t SaveHTML;                  // FormOptions
extern int16_t SaveSettingsAutomatically; // the main window's menu command
extern int16_t SendBlocking;              // FormProfessional
extern int16_t ShowEdit;                  // the main window's MenuEdit, FormEdit on unload
extern int16_t ShowOptions;               // the main window's MenuOptions, FormOptions on unload
extern int16_t ShowProtocol;              // the main window's MenuProtocol
extern int16_t ShowToolbar;               // the main window's MenuToolbar
// FormOptions (AutoDir, DirCheck), the chooser's standard button.
extern QString StandardDirectory;
extern int16_t SubDirectories; // FormOptions
extern int16_t Timeout;        // FormOptions
extern QString TimeProcs;      // inilesen and inischreiben, from the scheduler labels
extern QString UserAgent;      // FormProfessional
extern int16_t UseRecycleBin;  // FormProfessional
extern QString UserIcon;       // FormOptions
extern QString UserTitle;      // FormOptions
// Also every child window's Form_Resize.
extern int16_t WindowState; // child windows: 0 normal, 2 maximised
// The settings reader alone.
extern int16_t StartWindowState; // read from the WindowState key
extern int16_t ParseJava;        // FormProfessional

// Task: the current task file and its own keys.
// The command line, MenuOpenTask, MenuSaveTask, TaskLaden, the drop, the assistant.
extern QString TaskFile;
// The program's command line: one task-file path, possibly empty.
extern QString CommandLine; // start-up (MDIForm_Load)
// The task reader (ReadTaskKeys), FormComments; TaskLesen joins slot 6.
extern std::array<QString, 7> Comment; // 0-5 Comment1-Comment6, 6 the joined text
extern QString Repeat;                 // the task reader (ReadTaskKeys), CheckSettings
extern QString Start;                  // the task reader (ReadTaskKeys), CheckSettings
extern QString Time;                   // the task reader (ReadTaskKeys), CheckSettings
extern int16_t UseList;                // the task reader (ReadTaskKeys), CheckSettings
extern QString TaskURL;                // the task reader (ReadTaskKeys)
// The task reader, CheckSettings, TaskLesen, the scheduler, the run's end.
extern int16_t WindowsShutDown; // 0 off, 1 armed, 2 shut down at the exit

// Run flags: tested by every loop and window that starts or ends work.
extern int16_t Running;         // RunSetUp, the run's end, Abbruch
extern int16_t StopRun;         // CommandStop, TimerRepeat, the run's end
extern int16_t UserStopped;     // CommandStop, RunSetUp
extern int16_t TransferAborted; // Abbruch, RunSetUp
// The list options of the main window, LevelLoop, FormOptions::CompleteCheck.
extern int16_t ContinueSearch;      // 0 new search, 1 continuation
extern int16_t CompleteAsked;       // FormOptions::CompleteCheck, CommandStop, the run's end
extern int16_t CompleteRequested;   // FormOptions::CompleteCheck, RunSetUp
extern int16_t CompletingNotLoaded; // FormOptions::CompleteCheck
extern int16_t CompletionDone;      // Vervollstaendigen, RunSetUp
extern int16_t TotalsSuppressed;    // MenuClearGenerated, RunSetUp
extern int16_t IdleExit;            // MenuClearGenerated, CommandExit, MDIForm_QueryUnload
extern int16_t ListLoadFailed;      // INPanlesen, CheckListe
extern int16_t DirectoryInvalid;    // FormOptions::DirCheck, the chooser, RunSetUp
extern int16_t Unrestricted;        // RunSetUp, HttpTransfer, Einschraenkung
extern int16_t ImagesOnly;          // RunSetUp, the page decision (AuswertenEntscheiden)

// Answers of questions: platform::MsgBoxAnswer codes (vbYes, vbNo, vbCancel, vbOK).
// The main window's questions (stop, exit, open task, completion), RunSetUp.
extern int16_t MsgAnswer;
extern int16_t CancelConfirmAnswer; // MenuCancel, RunSetUp

// Run counters, shown in the status line, running on across runs until the
// status is reset, and written as the exit's combined totals.
extern int32_t FilesLoaded; // Runtergeladen, MenuClearStatus
extern int32_t FilesKept;   // Runtergeladen, Statistics, MenuClearStatus
extern int64_t BytesLoaded; // Statistics, MenuClearStatus
extern int64_t BytesKept;   // Statistics, MenuClearStatus
// The same counts of the run under way alone, from zero at each run's start
// (a repetition and a completion too): its totals line and its download
// maximum. Counted through CountTransfer (StatusLine.h).
struct RunCounts {
    int32_t filesLoaded = 0;
    int32_t filesKept = 0;
    int64_t bytesLoaded = 0;
    int64_t bytesKept = 0;
};
extern RunCounts RunTotals; // Runtergeladen, Statistics, RunSetUp
extern int64_t BytesSoFar;  // HttpTransfer, RunSetUp
// The list readers, RunSetUp, the run's end, Nichtgeladen, each transfer.
extern int32_t UrlsLeft;
// TimerBusy, hypertexttransport.
extern int32_t TransferTicks; // seconds of the current transfer

// Current transfer: the URL and its local names.
// The list readers, RunSetUp, NamenGeben, the transfer window and its link search.
extern QString Link;
// The list readers, RunSetUp, NamenGeben and its numbering, the transfer window.
extern QString FileName;
// NamenGeben and its numbering, Uebertragung, HttpTransfer, Auswerten.
extern QString LocalFileName;
extern QString FileDirectory; // NamenGeben, Uebertragung
extern int16_t NameAltered;   // NamenGeben, GivePageEnding, Doublette
// NamenGeben (the first one named), RunSetUp, InputFileLesen.
extern QString StartDirectory;
extern QString Protocol; // Uebertragung
// AlreadyLoaded, Runtergeladen, Nichtgeladen, WriteNextLevelList.
extern QString ListEntry;
extern QString CompareUrl; // AlreadyLoaded, InlineNamen
extern QString RootPrefix; // Uebertragung
// Uebertragung.
extern QString
    PageDirectory;           // FileDirectory of the page under work, which RootPrefix climbs out of
extern QString LastHost;     // Connect, RunSetUp
extern QString LastFile;     // HttpTransfer, EndHttpTransfer
extern int16_t FileRetained; // EndHttpTransfer, Statistics
extern int16_t SkipRecord;   // MenuCancel, Runtergeladen
extern int16_t LinkExcluded; // Einschraenkung
// HandleHead, Relocate, Statistics, RunSetUp.
extern Relocation Relocated;

// The state of one transfer. FormHTTP::ResetTransfer clears it as each
// transfer begins, and SavedLink and SavedFileName take the URL and name it
// begins with; the comment at each names who else writes it.
extern int16_t AbortTransfer;      // the run's commands and timers
extern int16_t EvaluationComplete; // Nichtgeladen, Vervollstaendigen
extern int64_t BytesReceived;      // ProcessBody, Auswerten, RunSetUp, InputFileLesen
extern PageStatus PageState;       // HttpTransfer, SearchAndReport, the page decision
extern Verdict TransferVerdict;    // Refuse, SettlePart, MenuCancel
extern int64_t ContentLength;      // the answer head, ReceiveLoop
extern QString TransferMessage;    // ShowPageMessage, ReceiveLoop
extern QString SavedLink;          // the URL the transfer started with
extern QString SavedFileName;      // the name the transfer started with
extern int16_t TransferStarted;    // HttpTransfer, the search of a saved page
extern int16_t FileComplete;       // RunSetUp, the transfer's steps
// HostDateiPortTrennen, a local source's base, the answer head, a base tag.
extern QString UrlPath;
// The last segment of the base's path after UrlPath, without its query: what
// a link of a query alone goes behind. HostDateiPortTrennen, a base tag.
extern QString UrlFile;
// The link search, ProcessBody, NameFoundLink, Auswerten.
extern int16_t MetaRefreshFound;
extern int16_t NotLoadedPending; // Nichtgeladen, MenuCancel
extern int32_t Port;             // HostDateiPortTrennen; 1 to 65535
// A platform::MsgBoxAnswer code: MenuCancel, Nichtgeladen, Refuse.
extern int16_t CancelAnswer;

// Levels and work lists of a run.
extern QString ListFile;     // LevelLoop, CheckListe, OptionContinue
extern QString NextListFile; // LevelLoop
extern QString LinkListFile; // LevelLoop
extern int16_t StartDepth;   // RunSetUp, FetchStartPage
// RunSetUp, LevelLoop.
extern int16_t LevelsLeft;
extern int16_t LevelToggle;     // RunSetUp, LevelLoop
extern int16_t CollectLinks;    // RunSetUp, LevelLoop, InputFileLesen
extern int16_t DepthReached;    // RunSetUp, LevelLoop
extern int16_t SkipFirstRecord; // FetchStartPage, InputFileLesen, WriteNextLevelList

// Chooser protocol: the caller sets filter and title, then reads ChosenPath.
extern QString ChooseFilter; // each caller of the chooser
extern QString ChooseTitle;  // each caller of the chooser
// The chooser window (FormChoose); its callers empty it after use.
extern QString ChosenPath;

// Window-open flags: 1 while that window is loaded. Each window writes its own
// as it loads and unloads (platform::Form::TrackOpenFlag).
extern int16_t EditOpen;
extern int16_t OptionsOpen;
extern int16_t PreviewOpen;
extern int16_t PreviewTopOpen;

// Message boxes and system calls: the prompt, the last results, the file to delete.
// The main window's commands and FormInfo, before they ask.
extern QString MessageText;
// Each shell call of the windows (main, FormInfo, FormMemo, FormEdit, previews, FormHTTP).
extern int32_t ApiResult;
// MenuClearGenerated, CommandExit, RunSetUp, FormEdit's log deletion.
extern QString RecycleFile;

// File numbers of open files, each taken from the next free number.
extern int16_t FileNumber; // the settings reader and writer, ReadLanguageLine
// The list readers, WriteRestOfList, FormOptions (ReadNotLoaded).
extern int16_t ListFileNumber;
// The transfer window: HttpTransfer, WriteBody, CloseDataFile, Relocate.
extern int16_t DataFileNumber;
extern int16_t CheckFileNumber; // LevelLoop, WriteNextLevelList
extern int16_t LogFileNumber;   // start-up (CreateWorkFiles)
extern int16_t LockFileNumber;  // start-up (TakeLockFile), CommandExit
// The lock file: "KELPA.TMP" in the current directory, or, for an
// installation started from a folder it may not write, its place in the
// user's runtime folder (platform::UserLockFile).
extern QString LockFile; // start-up (TakeLockFile)

// Scheduler: delayed start, repeat, duration and the blinking caption.
// The scheduler (CheckStart, TimerStartIn, VScroll2), the assistant.
extern int16_t StartInLeft;
extern QString StartInText;         // the scheduler (VScroll2), the assistant
extern QString StartClock;          // the scheduler (CheckStart), the assistant
extern int16_t RepeatLeft;          // RunSetUp, TimerRepeat
extern int16_t DurationLeft;        // the scheduler (Dauer_Change, TimerDauer)
extern QString RepeatSubject;       // RunSetUp
extern int16_t RepeatSubjectSet;    // RunSetUp
extern int16_t RepeatPending;       // TimerRepeat, the run's end
extern int16_t AssistantStartSet;   // the assistant (HandSchedule)
extern QString PercentText;         // TimerDauer, the transfer window's progress
extern QString StatusCaption;       // the run's end, DomainNameServerAnfrage
extern int16_t CaptionTimerPending; // MDIForm_Resize, TimerCaption

// Log, status line and main-window layout.
// Logging, the transfer window's time-outs and HandleHead.
extern int16_t LogError;
extern int16_t LogLineCount;   // logging, MenuClearProtocol
extern QString StatusLineText; // StatusZeile
extern QString RunStartTime;   // RunSetUp
extern int16_t LayoutBusy;     // MDIForm_Resize, RestoreGeometry
extern int16_t MainShown;      // MDIForm_Resize
// PictureButtons_MouseDown.
extern double PopupLeft; // twips
// PictureButtons_MouseDown.
extern double PopupTop; // twips

// Transfer window: socket, URL parts and the state of the HTTP exchange.
// Connect, CloseSocket, Abbruch.
extern winsock::SOCKET Socket; // -1 when there is none
// The socket notice sink, the connection and receive steps, Vervollstaendigen.
extern QString AsyncSignal;
// HostDateiPortTrennen.
extern QString HostName;
// HostDateiPortTrennen.
extern QString RequestPath;
// Connect, DomainNameServerAnfrage, ZeigerAuslesen.
extern int32_t HostAddress; // network byte order; 0 or -1 none
extern int64_t RecvCount;   // ReceiveLoop, ProcessBody, Drain
// The answer head, ReceiveLoop, hypertexttransport.
extern int16_t LengthUnknown;
extern QString HomePrefix;  // FormOptions (CheckRestHome), AddHomeHost
extern QString OnlySiteRun; // RunSetUp, FormOptions (TextOnlySite)
// The hosts the home restriction adds during a run (start pages, accepted
// redirections and META refreshes), words separated by blanks; a URL whose
// host is one of them is on the run's sites. RunSetUp empties it at the start
// of a run; AddHomeHost adds to it.
extern QString HomeHostsRun;
extern QString PreviewFile; // the preview windows, FeedPreview

// Receive buffers of fixed sizes, never written.
extern const QByteArray ReceiveBuffer2048;
extern const QByteArray ReceiveBuffer8192;
// The fixed buffer of size 512, 1024 or 2048; the 8192 one for any other size.
const QByteArray& FixedReceiveBuffer(int16_t size);

// Link search and rewriting: the tag and file under evaluation, what the search found.
extern QByteArray CurrentTag; // ProcessBody, CheckSizes, AuswertenMap
extern QString EvalFile;      // Auswerten
// The link search, NameFoundLink, AuswertenMap; FormBackground counts with it.
extern int32_t FoundPos;
extern int32_t InlineCount;   // hypertexttransport, Auswerten, InlineNamen
extern int16_t HasStatusLine; // the page decision (AuswertenEntscheiden)
extern int16_t ErrorPage;     // the page decision (AuswertenEntscheiden)
extern int16_t ImageLink;     // the link search, NameFoundLink
// 1 while the link under work leads to a page a browser shows (a link, frame,
// area, form or META refresh; not a picture, applet, embed or sound). Written
// by the link search, NameFoundLink and AuswertenMap.
extern int16_t PageLink;

// Preview windows.
extern QString PreviewImage;   // PreviewWindow::Preview
extern int16_t PreviewLoading; // the preview windows on load and resize
extern int32_t PreviewError;   // PreviewWindow::Preview

// The socket library's start-up record.
extern winsock::WSAData WinsockData; // RunSetUp (WSAStartup)

// Gives the values start-up sets before the settings are read, from which
// every run's counts start: FilesLoaded, FilesKept, BytesLoaded, BytesKept,
// UrlsLeft and LogLineCount 0; StopRun, UserStopped, IdleExit, WindowsShutDown
// and RepeatSubjectSet 0; CompletionDone, EvaluationComplete and FileRetained
// 1; DurationLeft 60 and StartInLeft 480; RunStartTime empty; no last run's
// start page known (StartPages.h). Touches no setting, file or window.
void ResetRunDefaults();

} // namespace KELPA

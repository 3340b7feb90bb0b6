#pragma once
// The transfer window: fetches one URL at a time, from a local file or over
// HTTP/1.0, into the download directory.
//
// The class is implemented in several files, one per concern:
//   FormHTTP.cpp          construction, the window's controls and handlers
//   FormHTTPDriver.cpp    Uebertragung, Runtergeladen, SubDirErstellen
//   FormHTTPConnect.cpp   name resolution, the connection, the socket notices
//   FormHTTPTimeouts.cpp  the time-out timers and the transfer rate
//   FormHTTPReceive.cpp   the request, its sending and the reception
//   FormHTTPHeader.cpp    the head of the answer and its relocations
//   FormHTTPBody.cpp      size limits, progress and the local file
//   FormHTTPLinks.cpp     the links of a page

#include "platform/files/Files.h"
#include "platform/forms/Form.h"
#include "platform/forms/Paced.h"
#include "platform/pump/Timer.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace transfer {
struct ResponseHeader;
class EncodedBody;
struct LinkMatch;
struct LinkValue;
struct ValueRewrite;
class OnlineSearch;
} // namespace transfer

namespace winsock {
class NotifyTarget;
}

class FormHTTP final : public platform::Form {
    Q_OBJECT
public:
    static FormHTTP& Instance();
    ~FormHTTP() override;

    // --- the window (FormHTTP.cpp) -------------------------------------------
    // Lays the window out for its width: normal windows at the top left,
    // 1300 twips high; the source and link boxes and the two buttons follow
    // the width. Records the state in WindowState. Does nothing while
    // minimised or while ResizeGuard is 1.
    void Form_Resize();
    // The source text changed: enables or disables the start controls and
    // counts the source (UrlsLeft 1 or 0).
    void Text1_Change();
    // Puts the activity lamps out.
    void Text1_Click();
    // Selects the whole source and empties the target.
    void Text1_DblClick();
    // Enter (13) in either box starts a run when the start command is enabled.
    void Text1_KeyPress(int keyAscii);
    void Text2_KeyPress(int keyAscii);
    // Recomputes the target file name in Text2 from the URL in Text1.
    void Text2_Click();
    // Selects the whole target.
    void Text2_DblClick();
    // Clears a "Ready!" caption and the target box.
    void Form_Click();
    // Opens the saved file (LastFile, else LocalFileName) with its program,
    // once something of it arrived (a file being received is there only
    // once whole: until then its earlier copy); the result goes to ApiResult.
    void Label2_DblClick();
    // Opens an "http://" or "file://" source with its program.
    void Label4_DblClick();
    // Replaces the source with the clipboard's text, then names the target.
    void CommandPaste_Click();
    // Lets the user choose a local page or map file as the source.
    void CommandChooseFile_Click();

    // --- one transfer (FormHTTPDriver.cpp) -----------------------------------
    // Fetches Link into FileName: names and places the local file, copies a
    // local source or connects and runs the HTTP exchange, then records the
    // result in KELPA.GOT or KELPA.NOT and keeps the run's statistics. Does
    // nothing while StopRun is 1. A stand-in set with SetTransfer runs instead.
    void Uebertragung();
    // Tests replace the transfer with a stand-in; an empty function restores it.
    static void SetTransfer(std::function<void()> transfer);
    // Appends Text1 and FileName to KELPA.GOT and counts the file as loaded.
    void Runtergeladen();
    // A run starts knowing no URL answered with an error status or without a
    // body, none that failed and no picture named bare (FormHTTPHeader.cpp,
    // as RecordedUrl).
    void ForgetErrorAnswers();
    // The URL under which source (a URL as the source box shows it) is
    // recorded in the work lists: while a relocation's target or a PNG's
    // ".gif" substitute is fetched, its URL stands for the URL first asked
    // for, which a completion asks again and whose name the file takes; any
    // other URL stands for itself.
    QString RecordedUrl(const QString& source) const;
    // The fetch of source, recorded as recorded (RecordedUrl), failed: the
    // run asks for neither again.
    void NoteFailed(const QString& source, const QString& recorded);
    // Whether url (as the source box shows it) failed in this run, or was
    // answered with an error that no later try helps.
    bool AskedBefore(const QString& url) const;
    // source is a PNG's ".gif" substitute whose request failed while no stop
    // and no answer of the user asks to keep it for later: the PNG is then
    // fetched again as it is, and nothing of the substitute is recorded.
    bool SubstituteFailed(const QString& source);
    // Creates every directory level of Directory & FileDirectory; returns
    // the folders it made below Directory, the deepest last.
    QStringList SubDirErstellen();

    // --- connection (FormHTTPConnect.cpp) ------------------------------------
    // Resolves HostName into HostAddress (0 when it fails), blocking or not by
    // GetHostByNameBlocking; sets connectError_ to the lookup's error code
    // unless the transfer was aborted.
    void DomainNameServerAnfrage();
    // Takes the first address of the resolved host entry into HostAddress.
    void ZeigerAuslesen();
    // The sink of every socket notice: AsyncSignal := "mousemove".
    void AsyncAufruf_MouseMove();

    // --- time-outs and rate (FormHTTPTimeouts.cpp) ---------------------------
    // Arms TimerTimeout anew from Timeout (below 1: no time-out).
    void TimeOutErneuern();
    void TimerTimeout_Timer();
    void TimerConnect_Timer();
    void TimerDNSLookUp_Timer();
    // Logs the size and speed of the file just received.
    void Uebertragungsrate();

    // --- the HTTP exchange (FormHTTPReceive.cpp, FormHTTPHeader.cpp) ---------
    // Sends the request on the connected Socket and receives the answer into
    // LastFile. Leaves BytesReceived, ContentLength, TransferVerdict, PageState
    // and Relocated; may run a nested transfer for a relocation.
    void hypertexttransport();

    // --- links of a page (FormHTTPLinks.cpp) ---------------------------------
    // Handles the link found in CurrentTag at FoundPos: names, filters and
    // lists it, and rewrites the tag for local browsing.
    void InlineNamen();
    // The link handler of a page's search: InlineNamen for the link match
    // found in tag; returns the rewrite of its value.
    std::optional<transfer::ValueRewrite> NameFoundLink(QByteArrayView tag,
                                                        const transfer::LinkMatch& match);
    // Searches a saved (local) page for links and rewrites it in place.
    void Auswerten();
    // The same for a server-side image map file.
    void AuswertenMap();
    // Names, filters and lists the link of value; the local reference to
    // write over its text, or none when the tag stays as written.
    std::optional<QByteArray> NameLink(const transfer::LinkValue& value);

    QLineEdit* Text1 = nullptr;     // source URL
    QLineEdit* Text2 = nullptr;     // target file name
    QLineEdit* TextLinks = nullptr; // the link under work
    // TextLinks takes a new link at most once a frame (a page's links pass
    // faster than they can be read).
    platform::PacedText LinkShown;
    QLabel* PictureHTTP = nullptr;
    QLabel* Label1 = nullptr; // "Link:"
    QLabel* Label2 = nullptr; // "Target:"
    QLabel* Label4 = nullptr; // "Source:"
    QPushButton* CommandPaste = nullptr;
    QPushButton* CommandChooseFile = nullptr;
    // Receives the socket notices (the hidden AsyncAufruf box).
    winsock::NotifyTarget* AsyncAufruf = nullptr;
    platform::Timer TimerDNSLookUp;
    platform::Timer TimerConnect;
    platform::Timer TimerTimeout;

    // 1 while the load or resize handler lays the window out.
    int16_t ResizeGuard = 0;

    // Relocations followed in a row before the next one counts as refused.
    static constexpr int MaxRelocations = 10;

protected:
    // Places the window for the main window's width and sets the texts.
    void Form_Load() override;
    void Form_QueryUnload(int& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FormHTTP();
    void setupControls();
    void wireControls();
    void PlaceButtons();

    // Driver steps.
    // Clears what one transfer uses (see Kelpa.h), as each transfer begins.
    void ResetTransfer();
    void ShowWaiting();
    void TakeScheme();
    void DropUserPart();
    void SkipAskedBefore();
    bool PlaceLocalFile(QStringList& madeFolders);
    void SkipLoadedBefore();
    void TakeLocalName(const QString& owner);
    void CopyLocalSource();
    // The HTTP fetch of Link into LocalFileName, the name of owner's URL.
    void HttpTransfer(const QString& owner);
    bool Connect();
    bool ConnectFailed();
    void EndHttpTransfer();
    void SearchAndReport(bool collect);
    void Statistics();

    // Exchange steps.
    int SendRequest(const QByteArray& request);
    int64_t ReceiveBlock(QByteArray& block);
    // Waits until a socket notice arrives, AbortTransfer is 1 or passes
    // passes went by (0: no bound); returns the passes waited. Sleeps.
    int WaitForNotice(int passes);
    void SetBlocking(bool blocking);
    void ReceiveLoop();
    bool HandleHead(const transfer::ResponseHeader& head, const QByteArray& body);
    void ErrorAnswer(const transfer::ResponseHeader& head, const QByteArray& body);
    void AnswerWithoutBody(const transfer::ResponseHeader& head);
    void DoneForTheRun();
    // The answer names the file (pageending::AnswerName): the target becomes
    // that name, and the name given leads to it (WriteLeadPage).
    void NameByAnswer();
    // A picture's link listed under a page's name is named without it.
    void NamePictureBare();
    void WriteLeadPage();
    void ShowPageMessage(int entry);
    void Relocate(bool png);
    static QByteArray DecodedStart(const transfer::ResponseHeader& head, const QByteArray& body);
    bool BeginBody(const transfer::ResponseHeader& head, const QByteArray& firstBody);
    void ProcessBody(QByteArray body);
    void SaveBody(const QByteArray& body);
    bool CheckSizes(const QByteArray& body, bool firstBody);
    // The body's file is made (empty) unless it is already: false when it
    // cannot be.
    bool OpenBodyFile();
    void WriteBody(const QByteArray& bytes);
    // A page arrives in many small blocks and its file writes them in few
    // large pieces: this writes what it holds, so that a failed write shows.
    void WriteUnwritten();
    void FailWriting(int error);
    void Refuse();
    void ShowProgress();
    void Drain();
    void CloseDataFile(bool deleteWritten);
    // The part file takes the target's name, or goes (false).
    bool SettlePart();

    int16_t MinutesLeft = 0; // ticks of TimerTimeout left
    int noticeError_ = 0;    // error carried by the last socket notice
    // The error code of the failed host lookup, socket or connect, which the
    // connection reports in its caption and log.
    int32_t connectError_ = 0;
    int relocationDepth_ = 0;
    // A size limit refused the file of this transfer.
    bool refused_ = false;
    // The ".gif" substitute of a PNG: asked for by the nested transfer (until
    // its head arrives; substituteNested_ until the nested transfer ends),
    // failed, and the PNG fetched again to be kept as it is.
    bool substituteAsked_ = false;
    bool substituteNested_ = false;
    bool substituteFailed_ = false;
    bool keepPng_ = false;
    // The URL whose name a relocation's answer is saved under.
    QString relocationOwner_;
    // While a relocation's target or a PNG's substitute is fetched: its
    // Link, and the URL it is recorded under (RecordedUrl).
    QString nestedLink_;
    QString nestedSource_;
    // The file being received: its part file is made at the first byte of the
    // body and takes the target's name only when the body arrived whole
    // (SettlePart), so that a failed fetch never touches the target. A target
    // named as a part file itself is written directly, made anew.
    struct BodyFile {
        QString target;
        QString owner;         // the URL whose name target is
        platform::Apart apart; // empty: the body goes to the target itself
        bool written = false;  // the body began
        int64_t bytes = 0;
        QString lead; // the name given, when the answer named target: it leads there
    };
    BodyFile file_;
    // The answer's status and media type (ResponseHeader), for the page decision.
    int statusCode_ = 0;
    QString contentType_;
    // The URLs of this run answered with an error status that no completion
    // helps, or without a body (their work-list key), and the local names
    // they had.
    QHash<QString, QString> errorAnswers_;
    // The URLs of this run (savedfiles::UrlKey) that a picture's tag links
    // under their name without the page's ending the lists give them: a
    // picture answer takes that name (NamePictureBare).
    QSet<QString> barePictures_;
    // The URLs whose fetch failed in this run (their work-list key): asked
    // for once a run, whatever list names them again.
    QSet<QString> failedUrls_;
    std::unique_ptr<transfer::OnlineSearch> search_;
    // The decoder of a compressed body; whether the body is in a coding the
    // program cannot decode; whether its first bytes went to the file.
    std::unique_ptr<transfer::EncodedBody> coded_;
    bool unreadable_ = false;
    bool bodyBegun_ = false;
    QByteArray lookupBuffer_;
};

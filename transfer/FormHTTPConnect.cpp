// Name resolution, the connection to the server and the socket notices.

#include "transfer/FormHTTP.h"

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/convert/Convert.h"
#include "platform/pump/Pump.h"
#include "platform/winsock/Winsock.h"
#include "transfer/FormHTTPDetail.h"

#include <cstring>

using namespace KELPA;

namespace {

// The resolved host entry, copied from the resolver's.
winsock::HostEntry HostEntry;
// The address Connect connects the socket to.
winsock::SockAddrIn ServerAddress;

using httpdetail::LogIfAsked;

constexpr int LookupBufferSize = 1024;
constexpr int ConnectPasses = 20000;
constexpr int MaxConnectAttempts = 3;

// The host entry of the last blocking resolution (owned by the library).
const winsock::HostEntry* blockingEntry = nullptr;

} // namespace

// Notice sink for every socket notice sent to AsyncAufruf: it only sets AsyncSignal, which
// WaitForNotice polls, so the waiting code decides what the notice meant.
void FormHTTP::AsyncAufruf_MouseMove()
{
    AsyncSignal = httpdetail::NoticeArrived;
}

// Returns the pass on which a notice or an abort was seen, or passes when none came in time;
// passes of 0 or less waits with no limit. For example, with passes 3 and no notice it sleeps
// three times and returns 3.
int FormHTTP::WaitForNotice(int passes)
{
    for (int pass = 0; passes <= 0 || pass < passes; ++pass) {
        if (AsyncSignal == httpdetail::NoticeArrived || AbortTransfer == 1)
            return pass;
        platform::WaitEvents(httpdetail::PassMs);
    }
    return passes;
}

// Resolves HostName into HostAddress, either blocking or through an asynchronous request;
// connectError_ gets the error either way, and ZeigerAuslesen reads the result.
void FormHTTP::DomainNameServerAnfrage()
{
    HostAddress = 0;
    // The fill also sizes the buffer to LookupBufferSize bytes; a zeroed entry has no address
    // list, so a lookup that fills nothing leaves HostAddress at 0.
    lookupBuffer_.fill('\0', LookupBufferSize);
    // A failed blocking call then leaves a null entry, and ZeigerAuslesen returns without touching
    // HostAddress.
    blockingEntry = nullptr;
    if (GetHostByNameBlocking == 1) {
        StatusCaption = Caption();
        SetCaption(LanguageText[155] + QStringLiteral("WinSockCall: GETHOSTBYNAME"));
        LogIfAsked(Caption());
        platform::DoEvents();
        // The entry is owned by the library and read at once by ZeigerAuslesen, before another
        // call can replace it.
        blockingEntry = winsock::gethostbyname(HostName.toUtf8());
        connectError_ = winsock::WSAGetLastError();
        SetCaption(StatusCaption);
        ZeigerAuslesen();
        return;
    }
    TimerDNSLookUp.setInterval(ConnectTO * 1000);
    TimerDNSLookUp.setEnabled(true);
    AsyncSignal.clear();
    noticeError_ = 0;
    const winsock::AsyncHandle request =
        winsock::WSAAsyncGetHostByName(AsyncAufruf, httpdetail::NoticeMessage, HostName.toUtf8(),
                                       lookupBuffer_.data(), LookupBufferSize);
    // A request that failed to start (0) is not waited for; its error comes from WSAGetLastError
    // below.
    if (request != 0)
        WaitForNotice(0);
    TimerDNSLookUp.setEnabled(false);
    if (AbortTransfer == 1) {
        winsock::WSACancelAsyncRequest(request);
        return;
    }
    connectError_ = request == 0 ? winsock::WSAGetLastError() : noticeError_;
    ZeigerAuslesen();
}

// Copies the entry from the mode's source and takes its first address, as raw bytes, into
// HostAddress; with no address it stays 0.
void FormHTTP::ZeigerAuslesen()
{
    const bool asynchronous = GetHostByNameBlocking != 1;
    const winsock::HostEntry* entry =
        asynchronous ? reinterpret_cast<const winsock::HostEntry*>(lookupBuffer_.constData())
                     : blockingEntry;
    if (!entry)
        return;
    // Only the struct is copied: h_addr_list still points into lookupBuffer_ or the library's
    // storage, so it is read here and not later.
    std::memcpy(&HostEntry, entry, sizeof HostEntry);
    HostAddress = 0;
    if (HostEntry.h_addr_list && HostEntry.h_addr_list[0])
        std::memcpy(&HostAddress, HostEntry.h_addr_list[0], sizeof HostAddress);
}

// One connection attempt's connect on Socket; true when it failed for good,
// with its error code in connectError_.
bool FormHTTP::ConnectFailed()
{
    ServerAddress.sin_family = winsock::AfInet;
    ServerAddress.sin_port = winsock::htons(Port);
    ServerAddress.sin_addr = static_cast<uint32_t>(HostAddress);
    std::memset(ServerAddress.sin_zero, ' ', sizeof ServerAddress.sin_zero);
    if (ConnectBlocking == 1) {
        SetCaption(LanguageText[155] + QStringLiteral("WinSockCall: CONNECT"));
        LogIfAsked(Caption());
        platform::DoEvents();
        const bool failed = winsock::connect(Socket, ServerAddress, 16) == winsock::SOCKET_ERROR;
        if (failed)
            connectError_ = winsock::WSAGetLastError();
        SetCaption(QStringLiteral(" "));
        return failed;
    }
    TimerConnect.setInterval(ConnectTO * 1000);
    TimerConnect.setEnabled(true);
    noticeError_ = 0;
    AsyncSignal.clear();
    // Notices for this socket go to AsyncAufruf from here on; Winsock also makes the socket
    // non-blocking, so the connect below returns without waiting.
    winsock::WSAAsyncSelect(Socket, AsyncAufruf, httpdetail::NoticeMessage,
                            winsock::FD_READ | winsock::FD_WRITE | winsock::FD_CONNECT |
                                winsock::FD_CLOSE);
    // A connect refused at once (an address or port no connection can use)
    // fails the attempt at once, as in blocking mode.
    if (winsock::connect(Socket, ServerAddress, 16) == winsock::SOCKET_ERROR) {
        const int error = winsock::WSAGetLastError();
        // These three codes mean the connect is under way or already made, so the attempt waits
        // for notices.
        if (error != winsock::WSAEWOULDBLOCK && error != winsock::WSAEALREADY &&
            error != winsock::WSAEISCONN) {
            connectError_ = error;
            TimerConnect.setEnabled(false);
            return true;
        }
    }
    bool failed = false;
    // Each round waits for a notice (or the pass limit), then asks connect again: 0 or WSAEISCONN
    // means connected, WSAEALREADY or WSAEWOULDBLOCK means still pending, any other code fails the
    // attempt. Only an abort ends the loop otherwise.
    while (AbortTransfer == 0) {
        WaitForNotice(ConnectPasses);
        if (AbortTransfer == 1)
            break;
        // Cleared before the connect so a notice arriving after it still wakes the next wait.
        AsyncSignal.clear();
        if (winsock::connect(Socket, ServerAddress, 16) == 0)
            break;
        const int error = winsock::WSAGetLastError();
        if (error == winsock::WSAEISCONN)
            break;
        if (error != winsock::WSAEALREADY && error != winsock::WSAEWOULDBLOCK) {
            // A notice's error is preferred, since the repeated connect may only report its own
            // state.
            connectError_ = noticeError_ != 0 ? noticeError_ : error;
            failed = true;
            break;
        }
    }
    TimerConnect.setEnabled(false);
    return failed;
}

// Tries up to MaxConnectAttempts sockets. The host is resolved only when it changed or has no
// usable address; an unresolved host ends the transfer without retries.
bool FormHTTP::Connect()
{
    FormKelpa& form = FormKelpa::Instance();
    int16_t attempts = 0;
    for (;;) {
        form.IndiLED(QStringLiteral("sende"));
        platform::DoEvents();
        Socket = winsock::INVALID_SOCKET;
        if (AbortTransfer == 1)
            return false;
        // The address found last is that of LastHost; an empty name has none.
        if (HostName.isEmpty() || HostName != LastHost || HostAddress == 0 || HostAddress == -1) {
            SetCaption(QStringLiteral("Searching '") + HostName + QStringLiteral("'..."));
            LogIfAsked(Caption());
            HostAddress = 0;
            // Names of three characters or fewer are not looked up: the error is preset and the
            // check below fails them.
            if (HostName.size() > 3) {
                bool hostIsName = false;
                for (const QChar c : HostName)
                    hostIsName = hostIsName || c > QLatin1Char('9');
                // Set before the lookup, so a retry with the same host and a valid address skips
                // resolution.
                LastHost = HostName;
                if (hostIsName) {
                    DomainNameServerAnfrage();
                    if (AbortTransfer == 1)
                        return false;
                } else {
                    HostAddress = static_cast<int32_t>(winsock::inet_addr(HostName.toLatin1()));
                    connectError_ = winsock::WSAHOST_NOT_FOUND;
                }
            } else {
                connectError_ = winsock::WSAHOST_NOT_FOUND;
            }
        }
        // -1 is the all-ones value inet_addr returns for text it cannot read. LastHost is cleared
        // so the next transfer resolves again.
        if (HostAddress == 0 || HostAddress == -1) {
            LastHost.clear();
            SetCaption(QStringLiteral("Host: '") + HostName + LanguageText[120] +
                       QStringLiteral(" (Error ") + platform::Trim(platform::Str(connectError_)) +
                       QStringLiteral(")"));
            form.logging(Relocated == Relocation::Nested ? QStringLiteral("Location: ") + Caption()
                                                         : Caption());
            AbortTransfer = 1;
            return false;
        }
        Socket = winsock::socket(winsock::AfInet, winsock::SockStream, 0);
        const bool noSocket = Socket == winsock::INVALID_SOCKET;
        if (noSocket)
            connectError_ = winsock::WSAGetLastError();
        else if (!ConnectFailed())
            return AbortTransfer == 0;
        if (AbortTransfer == 1)
            return false;
        // On the third failure the caption tells a missing socket from a failed connect;
        // AbortTransfer ends the transfer.
        if (++attempts >= MaxConnectAttempts) {
            SetCaption(noSocket ? LanguageText[130] + QStringLiteral("(Error ")
                                : QStringLiteral(
                                      "Server-connection-error or no network connection! (Error "));
            SetCaption(Caption() + platform::Trim(platform::Str(connectError_)) +
                       QStringLiteral(")"));
            form.logging(Caption());
            AbortTransfer = 1;
            return false;
        }
        winsock::WSACancelBlockingCall();
        // The failed socket is closed before the loop makes a new one for the next attempt.
        httpdetail::CloseSocket();
    }
}

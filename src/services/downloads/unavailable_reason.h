#pragma once

// Why something of the libraries cannot be had, in one account for every
// catalogue, download and listen: a creed's text, a letter's narration, a
// commentary, a hymnal, Bible audio. The reader's translation availability
// uses the same words for the server's two answers.

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace lectorio {

enum class UnavailableReason {
    // This copy has no account server set up: nothing can be fetched.
    noAccountServer,
    // The server answered that it has no such thing.
    notOnThisServer,
    // The server could not be reached (no network, no answer in time).
    noConnection,
    // A proxy on the way refused the request.
    refusedByProxy,
    // The answer began and broke off before its end.
    stoppedMidway,
};

// A download of several parts that ended before every part arrived; what
// arrived stays for the next try. `what` names the download ("translation"),
// `parts` its parts ("books"); the cause is the first part's failure, whose
// text this one keeps.
class DownloadShortfall final : public std::runtime_error {
public:
    DownloadShortfall(QString what, QString parts, int arrived, int total, std::exception_ptr cause);

    [[nodiscard]] const QString &download() const { return _what; }
    [[nodiscard]] const QString &parts() const { return _parts; }
    [[nodiscard]] int arrived() const { return _arrived; }
    [[nodiscard]] int total() const { return _total; }
    [[nodiscard]] std::exception_ptr cause() const { return _cause; }

private:
    QString _what;
    QString _parts;
    int _arrived;
    int _total;
    std::exception_ptr _cause;
};

// "The <what> download stopped midway: <arrived> of <total> <parts> arrived. Try again to fetch the rest."
[[nodiscard]] QString shortfallSentence(const QString &what, const QString &parts, int arrived, int total);

// Why the failure happened; none for a failure of another kind (a bad file,
// a full disk), whose own text is the reason. Without an account server set
// up every failure is that.
[[nodiscard]] std::optional<UnavailableReason> unavailableReasonOf(std::exception_ptr error);
// The same for a request a caller made through a server it was given, so
// that a server is set up whatever this copy's own settings say.
[[nodiscard]] std::optional<UnavailableReason> requestFailureReason(std::exception_ptr error);

// The short form the choosers show beside an item ("Not on this server").
[[nodiscard]] QString unavailableLabel(UnavailableReason reason);

// The sentence for a user about `what` ("this text", "the narration"): what
// failed and why, and what may help.
[[nodiscard]] QString unavailableSentence(UnavailableReason reason, const QString &what);
// Whether the same request made again may succeed: the way to the server, not the server, failed.
[[nodiscard]] bool mayClearOnAnotherTry(UnavailableReason reason);

// The same for a failure: its reason's sentence, or "Couldn't get <what>: "
// and the failure's own text. A shortfall in which some parts arrived says
// how many did; one in which none did is said as its cause.
[[nodiscard]] QString failureSentence(std::exception_ptr error, const QString &what);

// The one reason a call to a function of the server was not had: no server,
// not offered, not reached or refused by the proxy. None for a failure of
// another kind (the function's own refusal, a time limit), whose own text is
// the reason. Read from the failure alone, as the client that failed saw it.
[[nodiscard]] std::optional<UnavailableReason> serverFunctionReasonOf(std::exception_ptr error);
// That reason said of the function, `what` ("the study assistant").
[[nodiscard]] std::optional<QString> serverFunctionUnavailable(std::exception_ptr error, const QString &what);
// The same sentence for a reason already read.
[[nodiscard]] QString serverFunctionSentence(UnavailableReason reason, const QString &what);

} // namespace lectorio

/*
 * Turns a failed download or server call into a reason a user can act on, and that reason into a
 * label or a sentence. An exception_ptr is rethrown and sorted by type; a shortfall with no parts
 * arrived is followed down to its cause. Download failures pass through unavailableReasonOf, which
 * asks the configuration first, while serverFunctionReasonOf judges by the error alone. Failures
 * that fit no reason give nullopt, and failureSentence then falls back to the HTTP status or the
 * error's own text.
 */
#include "services/downloads/unavailable_reason.h"

#include "services/backend/backend_error.h"
#include "services/downloads/binary_download_client.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"

namespace lectorio {

namespace {

bool isNoSuchThing(int status)
{
    return status == 404 || status == 410;
}

std::optional<UnavailableReason> backendReasonOf(const BackendError &backend)
{
    // The codes are tested before the status, so a proxy's refusal that carries a 404 isn't
    // reported as the server's own answer.
    if (backend.code() == QLatin1String("no_server"))
        return UnavailableReason::noAccountServer;
    if (backend.code() == BackendError::kProxyCode)
        return UnavailableReason::refusedByProxy;
    if (isNoSuchThing(backend.status()))
        return UnavailableReason::notOnThisServer;
    // Status 0 means no HTTP answer came. It is tested after the two codes, since errors that
    // carry them may have status 0 as well.
    if (backend.status() == 0)
        return UnavailableReason::noConnection;
    return std::nullopt;
}

} // namespace

// The base is initialised first, while cause still holds the exception, so its text can be read
// there. The pointer is moved away only by the last initialiser.
DownloadShortfall::DownloadShortfall(QString what, QString parts, int arrived, int total, std::exception_ptr cause)
    : std::runtime_error(describeException(cause).toStdString()), _what(std::move(what)), _parts(std::move(parts)),
      _arrived(arrived), _total(total), _cause(std::move(cause))
{
}

QString shortfallSentence(const QString &what, const QString &parts, int arrived, int total)
{
    return QStringLiteral("The %1 download stopped midway: %2 of %3 %4 arrived. Try again to fetch the rest.")
        .arg(what)
        .arg(arrived)
        .arg(total)
        .arg(parts);
}

std::optional<UnavailableReason> unavailableReasonOf(std::exception_ptr error)
{
    // Asked before the error is looked at: without a configured server even a null error gives
    // noAccountServer.
    if (!SupabaseConfig::isConfigured())
        return UnavailableReason::noAccountServer;
    return requestFailureReason(error);
}

std::optional<UnavailableReason> requestFailureReason(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const DownloadShortfall &shortfall) {
        // Parts that came show the thing is there: the rest stopped on the way.
        if (shortfall.arrived() > 0)
            return UnavailableReason::stoppedMidway;
        // Nothing arrived, so the first failure tells more than the shortfall: 0 of 66 parts with
        // a 404 as cause gives notOnThisServer, not stoppedMidway.
        return requestFailureReason(shortfall.cause());
    } catch (const HttpStatusException &status) {
        // A 404 or 410 is decided first, whoever sent it. Another status gives a reason only when
        // the proxy sent it, so a server's 500 leaves the try block and ends as nullopt.
        if (isNoSuchThing(status.status()))
            return UnavailableReason::notOnThisServer;
        if (status.byProxy())
            return UnavailableReason::refusedByProxy;
    } catch (const ProxyFailure &) {
        return UnavailableReason::refusedByProxy;
    } catch (const DownloadCutOff &) {
        return UnavailableReason::stoppedMidway;
    } catch (const NetworkFailure &) {
        return UnavailableReason::noConnection;
    } catch (const BackendError &backend) {
        return backendReasonOf(backend);
    } catch (...) {
    }
    return std::nullopt;
}

QString unavailableLabel(UnavailableReason reason)
{
    switch (reason) {
    case UnavailableReason::noAccountServer:
        return QStringLiteral("No account server set up");
    case UnavailableReason::notOnThisServer:
        return QStringLiteral("Not on this server");
    case UnavailableReason::noConnection:
        return QStringLiteral("No connection");
    case UnavailableReason::refusedByProxy:
        return QStringLiteral("Refused by the network's proxy");
    case UnavailableReason::stoppedMidway:
        return QStringLiteral("Stopped midway");
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new reason lacks its case.
    return {};
}

QString unavailableSentence(UnavailableReason reason, const QString &what)
{
    switch (reason) {
    case UnavailableReason::noAccountServer:
        return QStringLiteral("This copy of Lectorio has no account server set up, so %1 can't be downloaded.")
            .arg(what);
    case UnavailableReason::notOnThisServer:
        return QStringLiteral("The account server doesn't offer %1.").arg(what);
    case UnavailableReason::noConnection:
        return QStringLiteral("Couldn't reach the account server for %1. Check your connection and try again.")
            .arg(what);
    case UnavailableReason::refusedByProxy:
        return QStringLiteral("The network's proxy refused the request for %1.").arg(what);
    case UnavailableReason::stoppedMidway:
        return QStringLiteral("The download of %1 stopped midway. Try again to fetch the rest.").arg(what);
    }
    return {};
}

bool mayClearOnAnotherTry(UnavailableReason reason)
{
    return reason == UnavailableReason::noConnection || reason == UnavailableReason::refusedByProxy ||
           reason == UnavailableReason::stoppedMidway;
}

QString failureSentence(std::exception_ptr error, const QString &what)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const DownloadShortfall &shortfall) {
        // The count is given only when a server is configured. Otherwise the call below unwraps
        // the cause, and that ends in the sentence about the missing account server.
        if (SupabaseConfig::isConfigured() && shortfall.arrived() > 0)
            return shortfallSentence(shortfall.download(), shortfall.parts(), shortfall.arrived(), shortfall.total());
        return failureSentence(shortfall.cause(), what);
    } catch (...) {
    }
    // A null error gets here too, and still has a reason when no server is configured.
    if (const std::optional<UnavailableReason> reason = unavailableReasonOf(error))
        return unavailableSentence(*reason, what);
    // A server's own failure is said by its status, not by the request's inner names.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const HttpStatusException &status) {
        // Statuses without a reason of their own end here: a 500 for "the narration" reads "The
        // account server couldn't send the narration (HTTP 500)."
        return QStringLiteral("The account server couldn't send %1 (HTTP %2).").arg(what).arg(status.status());
    } catch (...) {
    }
    return QStringLiteral("Couldn't get %1: %2").arg(what, describeException(error));
}

std::optional<UnavailableReason> serverFunctionReasonOf(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const BackendError &backend) {
        // A time limit, a cancel or an answer too large to read came from a server that was there.
        const QString code = backend.code();
        // Status 0 alone doesn't prove that the server was out of reach. It counts so only with no
        // code or with one of these; with another code the error's own text stands.
        const bool unreached = code.isEmpty() || code == QLatin1String("network") || code == QLatin1String("no_server")
                               || code == BackendError::kProxyCode;
        if (backend.status() == 0 && !unreached)
            return std::nullopt;
        return backendReasonOf(backend);
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<QString> serverFunctionUnavailable(std::exception_ptr error, const QString &what)
{
    const std::optional<UnavailableReason> reason = serverFunctionReasonOf(error);
    if (!reason)
        return std::nullopt;
    return serverFunctionSentence(*reason, what);
}

QString serverFunctionSentence(UnavailableReason reason, const QString &what)
{
    // This reason needs its own wording, because the shared sentence says that something can't be
    // downloaded, which doesn't fit a function. The other reasons read the same for both.
    if (reason == UnavailableReason::noAccountServer)
        return QStringLiteral("This copy of Lectorio has no account server set up, so %1 isn't available.").arg(what);
    return unavailableSentence(reason, what);
}

} // namespace lectorio

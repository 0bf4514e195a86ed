/*
 * Lets a picture into a note only after the server has passed it. ensureNoteImageAllowed asks for
 * a session, has prepareNoteImagePayload settle bytes, media type and extension together, sends
 * them to "moderate-image" and returns those same bytes if the answer allows them. A failed
 * request, or an answer without a true "allowed", ends in NoteImageBlockedException with a message
 * meant for the user.
 */
#include "services/study/notes/note_image_moderation.h"

#include "platform/desktop/image_downscale.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/session/supabase_config.h"
#include "utils/json.h"

#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <array>

namespace lectorio {
namespace {

const QString kSignInMessage = QStringLiteral("Sign in to attach images \u2014 they are checked before being added.");
const QString kNoServerMessage =
    QStringLiteral("This copy of Lectorio has no account server set up, so pictures can't be checked or added to notes.");
const QString kNotOfferedMessage =
    QStringLiteral("This server doesn't check images, so pictures can't be added to notes here.");
const QString kNotReachedMessage = QStringLiteral("Couldn't verify this image \u2014 check your connection and try again.");
const QString kRefusedMessage =
    QStringLiteral("The server refused to check this image, so it can't be added. Try again later.");
const QString kUnclearMessage =
    QStringLiteral("The server's image check gave no answer that could be read, so the picture can't be added.");
const QString kUnreadableMessage = QStringLiteral("This file couldn't be read as an image.");
const QString kOffTopicMessage = QStringLiteral("Images must relate to Christian faith or Bible study.");
const QString kInappropriateMessage =
    QStringLiteral("This image can't be attached \u2014 it appears to contain inappropriate content.");

struct MediaTypeRow {
    const char *extension;
    const char *mediaType;
};

// A picture whose extension has no row is re-encoded as PNG. An extension added here also needs a
// place in the name pattern of noteImageFile, or its stored copies will not be found, and a new
// media type needs a test in startsAsMediaType.
constexpr std::array<MediaTypeRow, 5> kMediaTypes{{
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"png", "image/png"},
    {"webp", "image/webp"},
    {"gif", "image/gif"},
}};

// Whether the bytes begin as files of that media type do: a file whose name
// claims a kind it is not goes the re-encoding way, so that what is sent and
// stored is what its type says.
bool startsAsMediaType(const QByteArray &bytes, const QString &mediaType)
{
    if (mediaType == QLatin1String("image/jpeg"))
        return bytes.startsWith("\xFF\xD8\xFF");
    if (mediaType == QLatin1String("image/png"))
        return bytes.startsWith("\x89PNG\r\n\x1A\n");
    if (mediaType == QLatin1String("image/gif"))
        return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
    // WebP is a RIFF container: "RIFF" in bytes 0 to 3, a size in 4 to 7, "WEBP" in 8 to 11, hence
    // at least 12 bytes.
    if (mediaType == QLatin1String("image/webp"))
        return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    // A media type without a test above counts as no match, which leads to re-encoding rather than
    // to sending unchecked bytes.
    return false;
}

// Whether the function's answer lets the picture through; throws the refusal.
void requireAllowed(const Json &answer)
{
    const auto allowed = answer.is_object() ? answer.find("allowed") : answer.end();
    // Only a real boolean counts. A missing field or the string "true" blocks the picture as an
    // unclear answer.
    if (allowed == answer.end() || !allowed->is_boolean())
        throw NoteImageBlockedException(kUnclearMessage);
    if (allowed->get<bool>())
        return;
    const auto category = answer.find("category");
    // The category only chooses the wording, as the picture is already refused. "unrelated" in any
    // case gives the off-topic message; a missing, non-string or other category gives the
    // inappropriate-content one.
    const QString name = category != answer.end() && category->is_string() ? json::toQString(*category) : QString();
    throw NoteImageBlockedException(name.compare(QLatin1String("unrelated"), Qt::CaseInsensitive) == 0
                                        ? kOffTopicMessage
                                        : kInappropriateMessage);
}

// The one reason the check could not be had: no server, not offered, not reached, or refused.
QString uncheckedReason(std::exception_ptr error)
{
    // Rethrown so that the handlers can sort the error by its type.
    try {
        std::rethrow_exception(error);
    } catch (const BackendError &failure) {
        const QString code = failure.code();
        if (code == QLatin1String("no_server"))
            return kNoServerMessage;
        // Tested before the status, so an error with this code and status 404 reads as refused and
        // not as a check the server doesn't offer.
        if (code == BackendError::kProxyCode)
            return kRefusedMessage;
        if (failure.status() == 404 || failure.status() == 410)
            return kNotOfferedMessage;
        if (code == QLatin1String("network") || code == QLatin1String("timeout"))
            return kNotReachedMessage;
    } catch (...) {
    }
    // Reached by exceptions of other types and by a BackendError that none of the tests above
    // took.
    return kRefusedMessage;
}

} // namespace

std::optional<QString> noteImageMediaType(const QString &extension)
{
    const QString lower = extension.toLower();
    for (const MediaTypeRow &row : kMediaTypes)
        if (lower == QLatin1String(row.extension))
            return QString::fromLatin1(row.mediaType);
    return std::nullopt;
}

QCoro::Task<CheckedNoteImage> prepareNoteImagePayload(QByteArray bytes, QString extension)
{
    const QString lower = extension.toLower();
    // The picture goes out unchanged only if its extension is known, its size is at most the limit
    // and its first bytes fit the type. A PNG named "photo.jpg" fails the last test and is
    // re-encoded below.
    if (const auto mediaType = noteImageMediaType(lower);
        mediaType && bytes.size() <= kNoteImageSendLimit && startsAsMediaType(bytes, *mediaType))
        co_return CheckedNoteImage{bytes, *mediaType, lower};
    // Runs on a pool thread, so decoding a large picture does not block the thread that awaits it.
    // QtConcurrent keeps its own copies of the arguments for the task.
    const FirstFramePng frame = co_await QtConcurrent::run(&firstFrameAsPng, bytes, kNoteImageWidth);
    if (!frame.decoded)
        throw NoteImageBlockedException(kUnreadableMessage);
    if (frame.png.isEmpty())
        throw NoteImageBlockedException(kUnreadableMessage);
    // The bytes are PNG now, so media type and extension change with them, whatever the picked
    // name said.
    co_return CheckedNoteImage{frame.png, QStringLiteral("image/png"), QStringLiteral("png")};
}

// Without a configured server signing in could not help, so the message names the missing server
// instead.
QString noteImageSignInMessage() { return SupabaseConfig::isConfigured() ? kSignInMessage : kNoServerMessage; }

QCoro::Task<CheckedNoteImage> ensureNoteImageAllowed(BackendClient &client, QByteArray bytes, QString extension)
{
    // Comes first, so that without a session nothing is decoded or sent.
    if (!client.auth().currentSession())
        throw NoteImageBlockedException(kSignInMessage);
    CheckedNoteImage checked = co_await prepareNoteImagePayload(std::move(bytes), std::move(extension));
    Json body = Json::object();
    // JSON can't carry raw bytes. Base64 makes 4 characters of every 3 bytes, so 3,000,000 bytes
    // become 4,000,000 characters in the request.
    body["image"] = checked.bytes.toBase64().toStdString();
    body["media_type"] = checked.mediaType;
    Json answer;
    try {
        const BackendResponse response = co_await client.functions().invoke(QStringLiteral("moderate-image"), body);
        answer = response.json();
    } catch (const std::exception &) {
        // current_exception has something to give only inside a handler, so the reason is worked
        // out here.
        throw NoteImageBlockedException(uncheckedReason(std::current_exception()));
    }
    // Stands outside the try block, so that a refusal thrown here keeps its own message and is not
    // reworded by uncheckedReason.
    requireAllowed(answer);
    // These are the bytes that were sent, so the caller stores exactly what was judged.
    co_return checked;
}

} // namespace lectorio

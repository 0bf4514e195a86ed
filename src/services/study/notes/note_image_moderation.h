#pragma once

// Every picture is checked by the backend's "moderate-image" function before
// a note may hold it; only signed-in users can attach pictures.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace lectorio {

class BackendClient;

// The one failure the editor reports for pictures; `message` is shown as is.
class NoteImageBlockedException final : public std::exception {
public:
    explicit NoteImageBlockedException(QString message) : message(std::move(message)), _what(this->message.toStdString()) {}
    [[nodiscard]] const char *what() const noexcept override { return _what.c_str(); }

    QString message;

private:
    std::string _what;
};

// What a picture attempt without a signed-in backend session is told: to
// sign in, or that this copy has no server to sign in to.
[[nodiscard]] QString noteImageSignInMessage();

inline constexpr qsizetype kNoteImageSendLimit = 900 * 1024;
inline constexpr int kNoteImageWidth = 768;

// The bytes that were checked, as they are to be stored.
struct CheckedNoteImage final {
    QByteArray bytes;
    QString mediaType;
    QString extension; // lower case: "jpg", "jpeg", "png", "webp" or "gif"
};

// "image/jpeg" for "jpg" or "JPEG"; none for kinds that are sent re-encoded.
[[nodiscard]] std::optional<QString> noteImageMediaType(const QString &extension);

// The picked bytes when their kind is known and they are small enough, else
// their first frame as a PNG at most 768 pixels wide.
QCoro::Task<CheckedNoteImage> prepareNoteImagePayload(QByteArray bytes, QString extension);

// Completes with what was checked when the picture may be attached; throws
// NoteImageBlockedException otherwise. The client must outlive the call.
QCoro::Task<CheckedNoteImage> ensureNoteImageAllowed(BackendClient &client, QByteArray bytes, QString extension);

} // namespace lectorio

#pragma once

#include <QString>

#include <stdexcept>

namespace lectorio {

// A failed backend call. status is the HTTP status, or 0 when no answer came
// (network failure, time limit). The message is safe to log: it never holds
// a token, password or code.
class BackendError : public std::runtime_error {
public:
    BackendError(int status, const QString &message, const QString &code = {});

    [[nodiscard]] int status() const { return _status; }
    [[nodiscard]] QString code() const { return _code; }
    [[nodiscard]] QString message() const { return _message; }

    // The code of a refusal a proxy gave, or of a proxy that failed, in the backend's place.
    static inline const QString kProxyCode = QStringLiteral("proxy");

    // The call needs a signed-in user and there is none.
    [[nodiscard]] static BackendError notAuthenticated();

private:
    int _status;
    QString _message;
    QString _code;
};

} // namespace lectorio

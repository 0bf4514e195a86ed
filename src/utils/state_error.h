#pragma once

#include <QString>

#include <stdexcept>

namespace lectorio {

// A call that cannot go on in the current state; its message is meant for
// the user ("Sign in to use the AI assistant.").
class StateError : public std::runtime_error {
public:
    explicit StateError(const QString &message) : std::runtime_error(message.toStdString()), _message(message) {}

    [[nodiscard]] QString message() const { return _message; }

private:
    QString _message;
};

} // namespace lectorio

#pragma once

// Listening mode: whether the chapter on screen plays on the app-wide player,
// and a chapter asked for that plays instead of it. Not persisted; one per app.

#include <QObject>

#include <optional>

namespace lectorio {

class BibleListenStore final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool listening() const { return _listening; }
    [[nodiscard]] std::optional<int> requestedChapter() const { return _requestedChapter; }

    // Turning listening off also forgets the requested chapter.
    void setListening(bool listening);
    void requestChapter(std::optional<int> chapter);

Q_SIGNALS:
    void changed();

private:
    bool _listening = false;
    std::optional<int> _requestedChapter;
};

} // namespace lectorio

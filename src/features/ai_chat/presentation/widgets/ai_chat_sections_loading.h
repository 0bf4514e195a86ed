#pragma once

// "GATHERING SOURCES" with three pulsing ghost pills, under a streamed reply
// whose directive blocks have begun.

#include <QList>
#include <QWidget>

namespace lectorio {

class AssistantConnectionGhost;

class AiChatSectionsLoading final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatSectionsLoading(QWidget *parent = nullptr);

    [[nodiscard]] const QList<AssistantConnectionGhost *> &ghosts() const { return _ghosts; }

private:
    QList<AssistantConnectionGhost *> _ghosts;
};

// A bubble on the surface colour holding an 18 px spinner: no text has come yet.
class AiChatTypingIndicator final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatTypingIndicator(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio

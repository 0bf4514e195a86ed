#pragma once

// Whether an assistant sheet opened by showAiChatSheet is showing; the
// launcher orb hides while it is.

#include <QObject>

namespace lectorio {

class AiChatSheetOpenFlag final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static AiChatSheetOpenFlag &instance();
    [[nodiscard]] bool isOpen() const { return _open; }
    void setOpen(bool open);

Q_SIGNALS:
    void changed(bool open);

private:
    AiChatSheetOpenFlag() = default;
    bool _open = false;
};

} // namespace lectorio

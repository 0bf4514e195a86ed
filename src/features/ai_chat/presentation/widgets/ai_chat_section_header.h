#pragma once

// The header of a section under an assistant reply ("VERSES MENTIONED",
// "LETTERS", …): a 13 px icon and the title at 10, extra bold, letter
// spacing 0.6, both muted.

#include <QWidget>

namespace lectorio {

class AiChatSectionHeader final : public QWidget {
    Q_OBJECT
public:
    AiChatSectionHeader(const QString &icon, const QString &title, QWidget *parent = nullptr);
};

} // namespace lectorio

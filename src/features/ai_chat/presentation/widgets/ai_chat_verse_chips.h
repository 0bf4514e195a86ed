#pragma once

// "VERSES MENTIONED" under an assistant reply: one chip per distinct Bible
// reference the reply names, each opening the verse actions sheet. Shows
// nothing (and takes no space) for a reply without references.

#include "services/ai_chat/verse_reference_detection.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class VerseChip;

class AiChatVerseChips final : public QWidget {
    Q_OBJECT
public:
    AiChatVerseChips(const QString &replyText, VerseActionsServices services, QWidget *parent = nullptr);

    [[nodiscard]] const QList<DetectedVerse> &references() const { return _references; }
    [[nodiscard]] QList<VerseChip *> chips() const;

private:
    QList<DetectedVerse> _references;
};

} // namespace lectorio

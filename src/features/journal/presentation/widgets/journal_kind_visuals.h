#pragma once

// How the journal draws an entry's kind, and its small pills.

#include "features/journal/domain/journal_entry_kind.h"

#include <QString>
#include <QWidget>

namespace lectorio {

// "note_alt_outlined", "search", "mic_none", "folder_open", "smart_display", "gesture".
[[nodiscard]] QString journalKindIcon(JournalEntryKind kind);

// A fully rounded pill of text 10, weight 600: plain on the background, or
// the accent tint of the primary colour.
class JournalChip final : public QWidget {
    Q_OBJECT
public:
    JournalChip(QString text, bool accent, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] bool isAccent() const { return _accent; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    bool _accent;
};

} // namespace lectorio

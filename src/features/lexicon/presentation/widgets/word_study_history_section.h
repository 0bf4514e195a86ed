#pragma once

// The reader's word-history entry for one lexeme: its figures measured from
// the shared lexeme index, then the compact history panel; nothing while the
// index loads, when it failed or when the word is not in it.

#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class LexemeHistoryPanel;

class WordStudyHistorySection final : public QWidget {
    Q_OBJECT
public:
    WordStudyHistorySection(QString strong, QString headword, VerseActionsServices actions, QWidget *parent = nullptr);
    [[nodiscard]] const QString &strong() const { return _strong; }
    // None until the word's figures are here.
    [[nodiscard]] LexemeHistoryPanel *panel() const { return _panel; }

private:
    static QCoro::Task<> _load(QPointer<WordStudyHistorySection> section);

    QString _strong;
    QString _headword;
    VerseActionsServices _actions;
    LexemeHistoryPanel *_panel = nullptr;
};

} // namespace lectorio

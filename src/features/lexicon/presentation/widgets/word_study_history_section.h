#pragma once

// The reader's word-history entry for one lexeme: its figures measured from
// the shared lexeme index, then the compact history panel; nothing while the
// index loads, when it failed or when the word is not in it. It says when it
// has settled (shows its panel, or stays empty for good), so the study around
// it can be built once instead of being pushed down when it appears.

#include "shared/widgets/sheets/verse_actions_sheet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class LexemeHistoryPanel;

// The word's figures as a history reading asks for them, one fact a line.
using WordHistoryDigest = std::function<QString()>;
// The figures of a Strong's number; none when the index does not hold it. An
// empty lookup reads the lexeme index.
using WordHistoryLookup = std::function<QCoro::Task<std::optional<WordHistoryDigest>>(QString strong)>;

class WordStudyHistorySection final : public QWidget {
    Q_OBJECT
public:
    WordStudyHistorySection(QString strong, QString headword, VerseActionsServices actions,
                            WordHistoryLookup lookup = {}, QWidget *parent = nullptr);
    [[nodiscard]] const QString &strong() const { return _strong; }
    // None until the word's figures are here.
    [[nodiscard]] LexemeHistoryPanel *panel() const { return _panel; }
    // Its figures answered: it shows its panel, or nothing for good.
    [[nodiscard]] bool isSettled() const { return _settled; }

Q_SIGNALS:
    void settled();

private:
    static QCoro::Task<> _load(QPointer<WordStudyHistorySection> section, WordHistoryLookup lookup);
    void _settle(std::optional<WordHistoryDigest> digest);

    QString _strong;
    QString _headword;
    VerseActionsServices _actions;
    LexemeHistoryPanel *_panel = nullptr;
    bool _settled = false;
};

} // namespace lectorio

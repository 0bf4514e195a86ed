#pragma once

// The catalogue's letters that engage the verse while the device is online,
// one row each; offline, or when none does, a note when asked for, else
// nothing. The full catalogue is loaded once for the sheet (VerseOnlineSources).

#include "features/verse_sheet/application/verse_online_sources.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class ConnectivityStore;
class OnlineLetterRow;

inline const QString kLettersOfflineMessage =
    QStringLiteral("You're offline. Reconnect to browse letters whose correspondence engages this verse, or download "
                   "letters in the Library to read them offline.");
inline const QString kNoLetterMessage =
    QStringLiteral("No letter engages this verse yet. Coverage is broadest for densely-scriptural letters and thinnest "
                   "in OT historical narratives.");

class OnlineLettersForVerseSection final : public QWidget {
    Q_OBJECT
public:
    OnlineLettersForVerseSection(QString bookId, int chapter, int verse, bool showEmptyState, VerseOnlineSources &sources,
                                 QPointer<ConnectivityStore> connectivity,
                                 std::function<void(const QString &letterId)> openLetter, QWidget *parent = nullptr);

    [[nodiscard]] bool hasContent() const { return _shown != nullptr; }
    [[nodiscard]] QList<OnlineLetterRow *> rows() const;
    // The empty-state message shown, or empty.
    [[nodiscard]] QString emptyMessage() const;

private:
    void rebuild();

    QString _bookId;
    int _chapter;
    int _verse;
    bool _showEmptyState;
    QPointer<VerseOnlineSources> _sources;
    QPointer<ConnectivityStore> _connectivity;
    std::function<void(const QString &)> _openLetter;
    QVBoxLayout *_column;
    QWidget *_shown = nullptr;
};

} // namespace lectorio

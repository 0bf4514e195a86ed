#pragma once

// "Who reads with whom" as strips: one band per commentator across the
// scope's units in clustered order (eight until "Show <n> more"), under an
// axis, over the sentences naming the kinds of reader and the telling pairs.
// A band opens the commentator's page.

#include "features/insights/application/affinity_sentences.h"
#include "features/insights/application/commentary_affinity.h"
#include "services/commentators/commentator_directory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class KitText;
class PressableRow;
class Router;
class TapSurface;

class CommentaryAffinityMatrix final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedRows = 8;

    CommentaryAffinityMatrix(CommentaryAffinity affinity, CommentatorDirectory directory, QString bookId,
                             Router *router, bool showAll = false, QWidget *parent = nullptr);

    [[nodiscard]] bool showsAll() const { return _showAll; }
    [[nodiscard]] QList<PressableRow *> bands() const;
    // The band of a commentator id, when drawn.
    [[nodiscard]] PressableRow *bandOf(const QString &commentatorId) const;
    // "Show <n> more" / "Show fewer"; none when every row fits.
    [[nodiscard]] TapSurface *toggle() const { return _toggle; }
    [[nodiscard]] QString toggleText() const { return _toggleText; }
    // The axis's left, centre and right texts.
    [[nodiscard]] QStringList axisTexts() const;
    [[nodiscard]] const QList<AffinitySentence> &sentences() const { return _sentences; }

Q_SIGNALS:
    void showAllChanged(bool showAll);

private:
    void _build();
    [[nodiscard]] QWidget *_axis();
    [[nodiscard]] PressableRow *_band(const AffinityRow &row);

    const CommentaryAffinity _affinity;
    const CommentatorDirectory _directory;
    const QString _bookId;
    Router *_router;
    const QList<AffinitySentence> _sentences;
    bool _showAll;
    QVBoxLayout *_column;
    QList<KitText *> _axisTexts;
    TapSurface *_toggle = nullptr;
    QString _toggleText;
};

} // namespace lectorio

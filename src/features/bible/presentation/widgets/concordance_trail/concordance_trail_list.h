#pragma once

// The stops of the open concordance trail, shared by the sheet and the docked
// panel: a header with the trail's title and count (and, in the panel, the
// steps), "Back to …", then one 76 px row per loaded stop, the current one
// tinted and kept in view, and a spinner row while more can come.

#include "features/lexicon_text/application/concordance_trail_store.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;

class AnimationController;
class KitText;
class PaintedIconButton;

struct ConcordanceTrailListActions {
    std::function<void(const ConcordanceTrailVerse &)> onVerse;
    std::function<void(const QString &route)> onOrigin;
    std::function<void()> onClose;
    // Given: the header steps by one stop and shows the current position.
    std::function<void(int delta)> onStep;
};

// The painted rows; fetches the verse text of a stop that came without one.
class ConcordanceTrailRows final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 76;

    ConcordanceTrailRows(ConcordanceTrailStore &store, BibleJsonService &text, QString translationId,
                         std::function<void(int)> onTap, QWidget *parent = nullptr);

    [[nodiscard]] int rowCount() const;
    [[nodiscard]] QString shownSnippet(int row) const;
    void tapRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    [[nodiscard]] QSize sizeHint() const override;

private:
    // A row's reference and snippet lines, cut to the width.
    struct RowLines {
        QString reference;
        QStringList snippet;
    };
    void _fetchSnippet(int row);
    // Laid out once per width: a step repaints the rows without shaping them again.
    const RowLines &_rowLines(const QString &reference, const QString &snippet, double width);

    ConcordanceTrailStore &_store;
    BibleJsonService &_text;
    QString _translationId;
    std::function<void(int)> _onTap;
    QHash<QString, QString> _fetched; // by reference
    QSet<QString> _asked;
    QHash<QString, RowLines> _lines; // by reference and snippet
    double _linesWidth = -1.0;
};

class ConcordanceTrailList final : public QWidget {
    Q_OBJECT
public:
    // The rows read their verses through the text service in the translation given.
    ConcordanceTrailList(ConcordanceTrailStore &store, BibleJsonService &text, QString translationId,
                         ConcordanceTrailListActions actions, QWidget *parent = nullptr);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] ConcordanceTrailRows *rows() const { return _rows; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] QWidget *originButton() const { return _origin; }
    [[nodiscard]] PaintedIconButton *nextButton() const { return _next; }
    [[nodiscard]] PaintedIconButton *previousButton() const { return _previous; }
    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _sync();
    void _reveal(bool jump);

    ConcordanceTrailStore &_store;
    ConcordanceTrailListActions _actions;
    KitText *_title;
    KitText *_subtitle;
    PaintedIconButton *_previous = nullptr;
    PaintedIconButton *_next = nullptr;
    PaintedIconButton *_close;
    QWidget *_origin;
    KitText *_originLabel;
    QScrollArea *_scroll;
    ConcordanceTrailRows *_rows;
    AnimationController *_motion;
    int _motionFrom = 0;
    int _motionTo = 0;
    std::optional<int> _revealed;
};

} // namespace lectorio

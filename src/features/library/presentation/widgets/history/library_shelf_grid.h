#pragma once

// "Your shelves": five coloured tiles for the installed kinds of content
// and three chips below them, each counting what is on this device and
// opening its catalogue. Five tiles share one row from 860 pixels; below
// that the commentary tile lies across the top and the others pair up.

#include "services/library/history/library_history.h"

#include <QColor>
#include <QHash>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

struct LibrarySummaryStatus final {
    QString value;
    QString caption;
    std::function<void()> onTap;
};

struct LibraryShelfGridData final {
    int commentaryCount = 0;
    int confessionCount = 0;
    int letterCount = 0;
    int hymnalCount = 0;
    int translationCount = 0;
    int bibleAudioCount = 0;
    std::function<void()> onCommentaries;
    std::function<void()> onConfessions;
    std::function<void()> onLetters;
    std::function<void()> onHymns;
    std::function<void()> onTranslations;
    std::function<void()> onBibleAudio;
    // Offers to download again what the account had installed.
    std::function<void()> onRestore;
    LibrarySummaryStatus lexicon;
    LibrarySummaryStatus illustrations;
    QHash<QString, int> restorableByType;
    QList<HistoryEntry> commentaryFaces;
    QList<HistoryEntry> letterFaces;
};

class LibraryShelfTile final : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString title;
        QString subtitle;
        std::optional<QString> caption;
        QColor accent;
        QWidget *mark = nullptr;
        std::function<void()> onTap;
        int accountCount = 0;
        std::function<void()> onRestore;
        bool horizontal = false;
    };
    explicit LibraryShelfTile(Fields fields, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &subtitle() const { return _subtitle; }
    [[nodiscard]] bool isHorizontal() const { return _horizontal; }
    // The account pill's text, "" without one.
    [[nodiscard]] QString accountPill() const;
    // The account pill, which offers the restore; none without one.
    [[nodiscard]] QWidget *restoreControl() const { return _restore; }
    void tap() const;

private:
    QString _title;
    QString _subtitle;
    QWidget *_restore = nullptr;
    bool _horizontal;
    std::function<void()> _onTap;
};

class LibraryShelfChip final : public QWidget {
    Q_OBJECT
public:
    LibraryShelfChip(const QString &icon, const QString &label, const QString &value, const QString &caption,
                     std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] const QString &value() const { return _value; }
    [[nodiscard]] const QString &caption() const { return _caption; }
    void tap() const;

private:
    QString _label;
    QString _value;
    QString _caption;
    std::function<void()> _onTap;
};

class LibraryShelfGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 860;

    // The layout starts from the width the grid is about to get.
    LibraryShelfGrid(LibraryShelfGridData data, int width, QWidget *parent = nullptr);

    [[nodiscard]] bool isNarrow() const { return _narrow; }
    [[nodiscard]] QList<LibraryShelfTile *> tiles() const;
    [[nodiscard]] QList<LibraryShelfChip *> chips() const;
    [[nodiscard]] LibraryShelfTile *tileTitled(const QString &title) const;
    [[nodiscard]] LibraryShelfChip *chipLabelled(const QString &label) const;
    // Replaces only the shelves that draw differently, each shown at once in
    // its place, so a press or the keys on another shelf stay where they are.
    void setData(LibraryShelfGridData data);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut(bool narrow);
    [[nodiscard]] QList<QWidget *> _shelves(bool narrow) const;
    [[nodiscard]] QList<QWidget *> _chips() const;

    LibraryShelfGridData _data;
    bool _narrow = true;
    QWidget *_body = nullptr;
    // The tiles, then the chips, in the order they are built.
    QList<QWidget *> _parts;
};

} // namespace lectorio

#pragma once

// The cross references of one verse with their texts, less those the study
// already links to; each row's "Connect" opens the add-reference screen
// with both ends filled in.

#include "services/bible/versification.h"
#include "services/study/cross_reference_resolver.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class KitText;
class LoadingRing;
class PressBounce;
class Router;
class TapSurface;
class TranslationStore;

struct CrossReferenceListTarget {
    // A book id or a display name.
    QString book;
    int chapter = 0;
    int verse = 0;
    std::optional<QString> passageId;
    std::optional<int> rangeStart;
    std::optional<int> rangeEnd;
    // The translation whose numbers these are; the common numbering when empty.
    QString translationId;
};

// The verses the target's cross-references are listed under: cross-references
// name their verses in the common numbering, so Psalm 51:3 of the Hebrew asks
// for 51:1 and a joined verse for each verse it holds.
[[nodiscard]] QList<VersePlace> crossReferencePlaces(const CrossReferenceListTarget &target, const QString &bookId);

class CrossReferenceList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedRows = 6;
    static constexpr int kMaxColumnWidth = 480;
    static constexpr int kGridRowHeight = 120;

    CrossReferenceList(CrossReferenceListTarget target, QPointer<BibleStudyStore> store, BibleJsonService &text,
                       QPointer<TranslationStore> translations, QPointer<Router> router, QWidget *parent = nullptr);

    // A new book, chapter or verse loads again and collapses; the rest takes
    // effect at the next build.
    void setTarget(CrossReferenceListTarget target);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const QList<ResolvedXref> &loadedRows() const { return _rows; }
    // The loaded rows less the linked ones, in load order.
    [[nodiscard]] QList<ResolvedXref> visibleRows() const;
    [[nodiscard]] QString headerText() const;
    // "Show all 9", "Show less", or empty when there is no toggle.
    [[nodiscard]] QString toggleText() const;
    [[nodiscard]] TapSurface *toggleButton() const { return _toggle; }
    [[nodiscard]] QList<PressBounce *> shownRowWidgets() const { return _rowWidgets; }
    [[nodiscard]] int placedColumns() const { return _placedColumns; }
    [[nodiscard]] QString creditText() const;
    // "/add-reference?toBook=…" for a row.
    [[nodiscard]] QString connectLocation(const CrossReference &xref) const;

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> _load(QPointer<CrossReferenceList> self, quint64 generation);
    [[nodiscard]] QSet<QString> _linkedKeys() const;
    void _rebuild();
    void _placeRows();
    void _addAsMap(const CrossReference &xref);
    [[nodiscard]] int _columns() const;

    CrossReferenceListTarget _target;
    QPointer<BibleStudyStore> _store;
    BibleJsonService &_text;
    QPointer<TranslationStore> _translations;
    QPointer<Router> _router;
    quint64 _generation = 0;
    bool _loading = true;
    bool _expanded = false;
    QList<ResolvedXref> _rows;
    std::optional<QString> _bookId;
    bool _desktopGrid = false;
    int _placedColumns = 0;
    // The widest shown card's reference, votes and whole badge on one line.
    int _widestRowLine = 0;

    QVBoxLayout *_column;
    LoadingRing *_ring;
    QWidget *_content;
    KitText *_header;
    QWidget *_rowsBox;
    QGridLayout *_grid;
    TapSurface *_toggle;
    KitText *_toggleLabel;
    KitText *_credit;
    QList<PressBounce *> _rowWidgets;
};

} // namespace lectorio

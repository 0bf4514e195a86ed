#pragma once

// The "Editions" card: how the Greek and Hebrew editions, the ancient
// versions and the scrolls read the contested verses of the chapter in view,
// as a matrix of dots or, when enough editions compare, their family map.

#include "features/insights/application/edition_witnesses.h"
#include "features/insights/presentation/widgets/edition_card_frame.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace lectorio {

class EditionFamilyOrbitPanel;
class EditionTextBasisNotesView;
class Router;
class SegmentedTabs;

// Opens the reader at a translators' note's verse.
using EditionNoteOpener = std::function<void(const QString &bookId, int chapter, int verse)>;

// The body over one comparison; its only state, matrix or map, survives new comparisons.
class EditionsBody final : public QWidget {
    Q_OBJECT
public:
    EditionsBody(std::shared_ptr<const EditionWitnesses> comparison, int chapter, QList<int> verses,
                 std::function<void(const QString &)> openEdition, EditionNoteOpener openNote = {},
                 QWidget *parent = nullptr);

    void setComparison(std::shared_ptr<const EditionWitnesses> comparison, int chapter, QList<int> verses);
    void setShowMap(bool showMap);

    [[nodiscard]] bool mapOffered() const;
    [[nodiscard]] bool showingMap() const { return _showMap && mapOffered(); }
    [[nodiscard]] const QList<int> &shownVerses() const { return _shown; }
    // The note or sentence under the matrix, as shown.
    [[nodiscard]] const QString &line() const { return _line; }
    // The witnesses the comparison goes without and why, as shown; empty when none.
    [[nodiscard]] const QString &notComparedLine() const { return _notComparedLine; }
    [[nodiscard]] const QString &unreadLine() const { return _unreadLine; }
    [[nodiscard]] SegmentedTabs *tabs() const { return _tabs; }
    [[nodiscard]] EditionFamilyOrbitPanel *familyMap() const { return _map; }
    // The matrix rows, in row order; pressable ones open the edition's page.
    [[nodiscard]] const QList<QWidget *> &matrixRows() const { return _rows; }
    // The translators' notes, when the comparison has any and the matrix shows.
    [[nodiscard]] EditionTextBasisNotesView *notes() const { return _notes; }
    // Whether a row or the family map shown opens an edition's page.
    [[nodiscard]] bool opensEditions() const { return _opensEditions; }

Q_SIGNALS:
    void built();

private:
    void _build();
    void _showTabs(bool offered);
    void _fill(QVBoxLayout &column, const EditionWitnesses &comparison, const QList<EditionWitness> &rows,
               const QList<int> &contested);

    std::shared_ptr<const EditionWitnesses> _comparison;
    int _chapter = 0;
    QList<int> _verses;
    std::function<void(const QString &)> _openEdition;
    EditionNoteOpener _openNote;
    bool _showMap = false;
    QList<int> _shown;
    QString _line;
    QString _notComparedLine;
    QString _unreadLine;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    SegmentedTabs *_tabs = nullptr;
    EditionFamilyOrbitPanel *_map = nullptr;
    EditionTextBasisNotesView *_notes = nullptr;
    QList<QWidget *> _rows;
    bool _opensEditions = false;
};

class EditionsCard final : public EditionCardFrame {
    Q_OBJECT
public:
    EditionsCard(InsightsProviders &providers, Router *router, TranslationStore *translations, InsightsScope scope,
                 QString scopeLabel, QWidget *parent = nullptr);

    // The comparison's body, when the card shows one.
    [[nodiscard]] EditionsBody *editionsBody() const { return _body; }

private:
    void _show() override;

    QPointer<EditionsBody> _body;
};

} // namespace lectorio

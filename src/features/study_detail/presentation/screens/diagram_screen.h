/*
 * Splits the detail page into an outer screen, which keeps the passage id, the mode, the services
 * and the text loading, and an inner view that works on the passage's links. The inner view
 * borrows an animation controller and a selection from whoever creates it, and the screen exposes
 * one of each through its getters. Child widgets are held as raw pointers that mostly start out
 * null, so an accessor can return null. The passage text is loaded by a coroutine outside the
 * class, which gets a guarded pointer to the screen and a generation number.
 */
#pragma once

// The detail screen of one study: its passage text in the reading
// translation, the mode toolbar and the chosen mode's view; the reference
// mode shows the diagram (or the orbit), the cards and the statistics.

#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/widgets/connected_references.h"
#include "features/study_detail/presentation/widgets/reference_diagram_canvas.h"
#include "features/study_detail/presentation/widgets/study_detail_services.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

// Names are enough here because the header just holds pointers to these types or passes
// references; code that calls into one of them must include its own header.
class AnimationController;
class DiagramPill;
class KitText;
class ModesToolbar;
class ReferenceOrbitView;
class ReferenceSelectionBar;
class StudyPassageText;

inline const QString kPassageNotFound = QStringLiteral("Passage not found");

// The passage's text in a translation: the stored one when they agree (any case).
using PassageTextLoader = std::function<QCoro::Task<QString>(QString passageId, QString translationId)>;

// The reference mode: header, diagram or orbit, cards and statistics.
class DiagramMapView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOrbitThreshold = 6;

    // The controller and the selection come as references, so both must exist before this view is
    // constructed; see the members for how long they have to live.
    DiagramMapView(QString passageId, QList<ReferenceLink> links, StudyDetailServices services, AnimationController &flow,
                   StudyRefSelection &selection, bool desktop, QWidget *parent = nullptr);

    void setLinks(QList<ReferenceLink> links);

    // The inline getters hand out the member pointer as it stands. The members start as nullptr,
    // so test the result before using it.
    [[nodiscard]] ReferenceDiagramCanvas *canvas() const { return _canvas; }
    [[nodiscard]] ReferenceOrbitView *orbit() const { return _orbit; }
    [[nodiscard]] DiagramPill *styleToggle() const { return _toggle; }
    [[nodiscard]] DiagramPill *addReference() const;
    [[nodiscard]] ConnectedReferencesList *list() const;
    [[nodiscard]] ConnectedReferencesBody *body() const { return _body; }
    [[nodiscard]] ReferenceStatistics *statistics() const;
    [[nodiscard]] ReferenceSelectionBar *selectionBar() const { return _bar; }
    [[nodiscard]] NodeExplainStyle explainStyle() const { return _style; }
    [[nodiscard]] QScrollArea *listScroll() const { return _listScroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildDiagram();
    void rebuildCards();
    // Repaints the cards' check boxes and shows or hides the bar.
    void showSelection();
    [[nodiscard]] DiagramPill *makeToggle();
    void toggleStyle();
    void placeBar();

    QString _passageId;
    QList<ReferenceLink> _links;
    StudyDetailServices _services;
    // Held as a reference, so it cannot be reseated or tested: the controller must outlive this
    // view.
    AnimationController &_flow;
    // Taken by reference but kept as a QPointer, which turns null when the selection object is
    // destroyed. Code that runs after construction can therefore test it, unlike the controller
    // above.
    QPointer<StudyRefSelection> _selection;
    bool _desktop;
    NodeExplainStyle _style = NodeExplainStyle::card;
    // No list has -1 entries, so the start value differs from every real count, including the 0 of
    // an empty list.
    int _shownCount = -1;
    // The word "class" lets this line name the type even if no header has declared it yet; it then
    // belongs to the enclosing namespace, and a pointer needs no definition.
    class DiagramPanelHeader *_header = nullptr;
    QWidget *_diagramBox = nullptr;
    QVBoxLayout *_diagramColumn = nullptr;
    ReferenceDiagramCanvas *_canvas = nullptr;
    ReferenceOrbitView *_orbit = nullptr;
    DiagramPill *_toggle = nullptr;
    QWidget *_cardsBox = nullptr;
    QVBoxLayout *_cardsColumn = nullptr;
    QWidget *_statsBox = nullptr;
    QVBoxLayout *_statsColumn = nullptr;
    ConnectedReferencesList *_list = nullptr;
    ConnectedReferencesBody *_body = nullptr;
    ReferenceStatistics *_statistics = nullptr;
    QWidget *_rightColumn = nullptr;
    QScrollArea *_listScroll = nullptr;
    ReferenceSelectionBar *_bar = nullptr;
    QWidget *_tailSpace = nullptr;
};

class DiagramScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlowMs = 2800;

    DiagramScreen(QString passageId, DiagramMode mode, StudyDetailServices services, NoteEditorServices notes,
                  PassageTextLoader loadText, QWidget *parent = nullptr);

    [[nodiscard]] const QString &passageId() const { return _passageId; }
    [[nodiscard]] DiagramMode mode() const { return _mode; }
    void setMode(DiagramMode mode);
    [[nodiscard]] bool showsNotFound() const;
    // Dereferences without a test, as flow() does, so the member must point to a live object for
    // as long as the screen can be asked for it.
    [[nodiscard]] StudyRefSelection &selection() { return *_selection; }
    [[nodiscard]] AnimationController &flow() const { return *_flow; }
    [[nodiscard]] ModesToolbar *toolbar() const { return _toolbar; }
    [[nodiscard]] StudyPassageText *passageText() const { return _text; }
    [[nodiscard]] DiagramMapView *mapView() const { return _mapView; }
    [[nodiscard]] QWidget *modeView() const { return _modeView; }
    [[nodiscard]] ReferenceSelectionBar *selectionBar() const { return _bar; }
    [[nodiscard]] QWidget *closeButton() const { return _close; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isDesktopLayout() const { return _desktop; }

    // A free function rather than a member coroutine, so no raw this pointer is held while it is
    // suspended: the QPointer reads null if the screen goes away meanwhile. The passage and the
    // translation id are taken by value, which keeps copies in the coroutine's own frame. It is a
    // friend because it is not a member yet belongs to the screen's private loading state.
    friend QCoro::Task<> loadDiagramPassageText(QPointer<DiagramScreen> screen, quint64 generation, BiblePassage passage,
                                                QString translationId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void buildContent();
    void buildModeView();
    void buildToolbar();
    void placeBar();
    void reloadText();

    QString _passageId;
    DiagramMode _mode;
    StudyDetailServices _services;
    NoteEditorServices _notes;
    PassageTextLoader _loadText;
    // This pointer, the selection and the column below have no default value, so the constructor
    // has to set them before anything reads them.
    AnimationController *_flow;
    StudyRefSelection *_selection;
    bool _desktop = false;
    bool _started = false;
    // A load is handed a generation number when it starts; comparing that number with this counter
    // tells a late result from the current one.
    quint64 _textGeneration = 0;
    QString _textPassageId;
    QString _textTranslation;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    KitText *_notFound = nullptr;
    QWidget *_close = nullptr;
    KitText *_title = nullptr;
    StudyPassageText *_text = nullptr;
    QVBoxLayout *_bodyColumn = nullptr;
    ModesToolbar *_toolbar = nullptr;
    QWidget *_modeView = nullptr;
    DiagramMapView *_mapView = nullptr;
    // Separate from the map view's own bar pointer: selectionBar() on the screen and on the map
    // view read different members.
    ReferenceSelectionBar *_bar = nullptr;
};

} // namespace lectorio

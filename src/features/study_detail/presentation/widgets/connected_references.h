#pragma once

// The study's links as cards beside or under the diagram: far passage, type,
// note, text and topics, with edit, delete, analyse and open actions; the
// selection bar that runs a pair analysis or a synthesis; the statistics.

#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/study_detail_services.h"
#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"
#include "models/study/topic.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QPlainTextEdit;
class QHBoxLayout;
class QVBoxLayout;

namespace lectorio {

class CrossReferenceList;
class DiagramPill;
class KitText;
class ReferenceSelectionBar;
class SegmentedTabs;
class StudySwipeToDelete;
class TopicsByReferenceRadar;

inline const QString kNoReferencesYet =
    QStringLiteral("No references yet.\nUse \"Add reference\" to connect related passages.");

[[nodiscard]] QString deleteReferenceMessage(const QString &label);

// Opens the two-passage analysis of the study and one linked passage.
void launchStudyPairAnalysis(QWidget *context, const StudyDetailServices &services, const BiblePassage &source,
                             const BiblePassage &target, ReferenceType type);
// Opens the synthesis of the study and the records (at most six are sent).
void launchStudySynthesis(QWidget *context, const StudyDetailServices &services, const QList<LinkTarget> &records,
                          const QString &mode, const BiblePassage &source);

class BarrierDialog;

// The edit dialog's panel: the type picker and the note; closes its dialog
// with {note (null for none), type} or nothing.
class ReferenceEditPanel final : public QWidget {
    Q_OBJECT
public:
    ReferenceEditPanel(const ReferenceLink &link, BarrierDialog &dialog);

    [[nodiscard]] QString title() const { return _title; }
    [[nodiscard]] QPlainTextEdit *noteField() const { return _field; }
    [[nodiscard]] DiagramPill *action(const QString &label) const;
    [[nodiscard]] QWidget *typePicker() const { return _picker; }
    [[nodiscard]] QList<DiagramPill *> typeChips() const { return _chips; }
    [[nodiscard]] ReferenceType chosenType() const { return _type; }
    void chooseType(ReferenceType type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildPicker();

    QString _title;
    ReferenceType _type;
    bool _expanded = false;
    QPlainTextEdit *_field;
    DiagramPill *_picker;
    QWidget *_grid;
    QList<DiagramPill *> _chips;
    QList<DiagramPill *> _actions;
};

// The far passage's topics: two and "+N" when there are more, all and "Less" once opened.
class RefTopicChips final : public QWidget {
    Q_OBJECT
public:
    RefTopicChips(QList<Topic> topics, StudyDetailServices services, QWidget *parent = nullptr);
    [[nodiscard]] QStringList pillLabels() const;
    [[nodiscard]] QList<DiagramPill *> pills() const { return _pills; }

private:
    void rebuild();

    QList<Topic> _topics;
    StudyDetailServices _services;
    bool _expanded = false;
    QList<DiagramPill *> _pills;
};

class ConnectedReferenceCard final : public QWidget {
    Q_OBJECT
public:
    ConnectedReferenceCard(ReferenceLink link, BiblePassage far, QString passageId, bool desktop,
                           StudyRefSelection &selection, StudyDetailServices services, QWidget *parent = nullptr);

    [[nodiscard]] const ReferenceLink &link() const { return _link; }
    [[nodiscard]] QString targetLabel() const { return _label; }
    [[nodiscard]] DiagramPill *actionButton(const QString &label) const;
    [[nodiscard]] RefTopicChips *topicChips() const { return _chips; }
    [[nodiscard]] DiagramPill *typePill() const { return _typePill; }
    // In a narrow card the type's pill goes under the reference, which keeps its room.
    [[nodiscard]] bool typeUnderLabel() const { return _typeUnderLabel; }

    // The edit dialog and its result stored through the study store.
    static QCoro::Task<> editReference(QPointer<ConnectedReferenceCard> card);
    static QCoro::Task<bool> confirmDelete(QPointer<QWidget> context, QString label);
    static QCoro::Task<> deleteWithConfirm(QPointer<ConnectedReferenceCard> card);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTypePill();

    ReferenceLink _link;
    BiblePassage _far;
    QString _passageId;
    QString _label;
    QPointer<StudyRefSelection> _selection;
    StudyDetailServices _services;
    RefTopicChips *_chips = nullptr;
    QList<DiagramPill *> _actions;
    QHBoxLayout *_header = nullptr;
    QVBoxLayout *_labelColumn = nullptr;
    KitText *_labelText = nullptr;
    DiagramPill *_typePill = nullptr;
    bool _typeUnderLabel = false;
};

// "Connected", the cards (two masonry columns on the desktop), then the
// verse's cross references.
class ConnectedReferencesList final : public QWidget {
    Q_OBJECT
public:
    ConnectedReferencesList(QString passageId, QList<ReferenceLink> links, bool desktop, StudyRefSelection &selection,
                            StudyDetailServices services, QWidget *parent = nullptr);

    [[nodiscard]] const QList<ConnectedReferenceCard *> &cards() const { return _cards; }
    // The cards of a masonry column, top to bottom (one column when narrow).
    [[nodiscard]] QList<ConnectedReferenceCard *> column(int index) const;
    [[nodiscard]] QList<StudySwipeToDelete *> swipeRows() const { return _swipes; }
    [[nodiscard]] CrossReferenceList *crossReferences() const { return _xrefs; }
    [[nodiscard]] bool showsEmptyState() const { return _empty; }

    // Two masonry columns on the desktop when each card keeps this width.
    static constexpr int kMasonryCardWidth = 240;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeColumns(int count);

    QList<ConnectedReferenceCard *> _cards;
    QList<QList<ConnectedReferenceCard *>> _columns;
    QHBoxLayout *_masonry = nullptr;
    QList<StudySwipeToDelete *> _swipes;
    CrossReferenceList *_xrefs = nullptr;
    bool _empty = false;
};

// "Statistics" and the topics-by-reference chart.
class ReferenceStatistics final : public QWidget {
    Q_OBJECT
public:
    ReferenceStatistics(const QString &passageId, const QList<ReferenceLink> &links, BibleStudyStore &store,
                        QWidget *parent = nullptr);
    [[nodiscard]] TopicsByReferenceRadar *chart() const { return _chart; }

private:
    TopicsByReferenceRadar *_chart;
};

// The narrow layout's "Connected" and "Statistics" tabs.
enum class DiagramMapTab { connected, statistics };

class ConnectedReferencesBody final : public QWidget {
    Q_OBJECT
public:
    // Opens on "Connected".
    ConnectedReferencesBody(QString passageId, QList<ReferenceLink> links, StudyRefSelection &selection,
                            StudyDetailServices services, QWidget *parent = nullptr);
    [[nodiscard]] SegmentedTabs *tabs() const { return _tabs; }
    [[nodiscard]] ConnectedReferencesList *list() const { return _list; }
    [[nodiscard]] ReferenceStatistics *statistics() const { return _statistics; }
    // The tabs stay; what the chosen tab shows is built again from the links.
    void setLinks(QList<ReferenceLink> links);

private:
    void showTab(DiagramMapTab tab);
    void buildShownTab();

    QString _passageId;
    QList<ReferenceLink> _links;
    QPointer<StudyRefSelection> _selection;
    StudyDetailServices _services;
    DiagramMapTab _tab = DiagramMapTab::connected;
    QVBoxLayout *_column;
    SegmentedTabs *_tabs;
    ConnectedReferencesList *_list = nullptr;
    ReferenceStatistics *_statistics = nullptr;
};

// The shared selection bar: the count, the hint, "Analyze" or "Synthesize".
[[nodiscard]] ReferenceSelectionBar *makeConnectedSelectionBar(const QString &passageId, const QList<ReferenceLink> &links,
                                                               StudyRefSelection &selection, StudyDetailServices services,
                                                               QWidget *parent);
// The bar's action: clears the selection, then opens the analysis.
void runConnectedSelection(QWidget *context, const QString &passageId, const QList<ReferenceLink> &links,
                           StudyRefSelection &selection, const StudyDetailServices &services);

} // namespace lectorio

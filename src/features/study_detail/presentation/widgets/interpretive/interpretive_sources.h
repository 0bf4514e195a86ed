#pragma once

// What anchors a study's interpretive analysis: the evidence of the answer
// (genre as a badge, long cross-reference lists as bullets) and the sources
// of the installed library for the passage's first verse.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/study_detail/application/interpretive_weight_parts.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace lectorio {

class AnimatedHeightBox;
class AnimationController;
class BibleStudyStore;
class KitIcon;
class KitText;

// The genre label in bold on a primary pill.
class InterpretiveGenreBadge final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveGenreBadge(QString label, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// The detail lines of one evidence entry.
[[nodiscard]] QList<QWidget *> interpretiveEvidenceDetail(const QString &label, const QString &text,
                                                          const VerseActionsServices &services);
// The "Evidence" panel of the entries with text; null when none has any.
[[nodiscard]] QWidget *makeInterpretiveEvidencePanel(const QList<EvidenceRow> &evidence, const VerseActionsServices &services,
                                                     QWidget *parent = nullptr);
[[nodiscard]] bool interpretiveHasEvidence(const QList<EvidenceRow> &evidence);

// "Evidence" over three skeleton lines.
class InterpretiveEvidencePreview final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveEvidencePreview(QWidget *parent = nullptr);
};

// One source; with a detail it unfolds under its header on a tap.
class InterpretiveSourceRowTile final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveSourceRowTile(InterpretiveSourceRow row, QWidget *parent = nullptr);
    [[nodiscard]] const InterpretiveSourceRow &row() const { return _row; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] KitIcon *chevron() const { return _chevron; }
    [[nodiscard]] QWidget *header() const { return _header; }
    [[nodiscard]] QLabel *titleLabel() const { return _title; }
    // The detail, unfolding under the header.
    [[nodiscard]] AnimatedHeightBox *unfold() const { return _unfold; }
    void toggle();

private:
    InterpretiveSourceRow _row;
    bool _expanded = false;
    QWidget *_header = nullptr;
    QLabel *_title = nullptr;
    KitIcon *_chevron = nullptr;
    AnimatedHeightBox *_unfold = nullptr;
    AnimationController *_turn = nullptr;
};

class InterpretiveSourceGroupCard final : public QWidget {
    Q_OBJECT
public:
    explicit InterpretiveSourceGroupCard(const InterpretiveSourceGroup &group, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QList<InterpretiveSourceRowTile *> tiles() const;
    // "+N more", or empty.
    [[nodiscard]] QString moreLine() const { return _more; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    QString _more;
};

// "Sources": the groups (two columns when wide), a spinner while the
// lookups run, or the text for nothing found.
class InterpretiveSources final : public QWidget {
    Q_OBJECT
public:
    InterpretiveSources(QPointer<BibleStudyStore> store, QString book, QString bookId, int chapter, int verse, bool wide,
                        QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] QList<InterpretiveSourceGroupCard *> groups() const;
    // The left and right columns of the wide layout; empty when narrow.
    [[nodiscard]] QList<QList<InterpretiveSourceGroupCard *>> columns() const { return _columns; }
    [[nodiscard]] QString emptyText() const;

    friend QCoro::Task<> loadInterpretiveSources(QPointer<InterpretiveSources> view, quint64 generation);

private:
    void rebuild();

    QPointer<BibleStudyStore> _store;
    QString _book, _bookId;
    int _chapter, _verse;
    bool _wide;
    bool _loading = true;
    quint64 _generation = 0;
    InterpretiveSourceLists _remote;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
    KitText *_empty = nullptr;
    QList<QList<InterpretiveSourceGroupCard *>> _columns;
};

} // namespace lectorio

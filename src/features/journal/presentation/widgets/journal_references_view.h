#pragma once

// A sermon's references tab: the passages as a timeline in the sermon's
// order, each marked by how it came up and when, opening into its actions;
// two to six analysed together (a longer list picks up to six); and the
// theologians, lexicon words and topics behind mode pills.

#include "features/analyze/presentation/widgets/analyze_launchers.h"
#include "features/journal/application/journal_refs_picking.h"
#include "features/journal/domain/journal_citation.h"
#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_lexeme.h"
#include "features/journal/domain/journal_reference.h"
#include "features/journal/domain/journal_topic.h"
#include "features/journal/presentation/widgets/journal_cited_sections.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnimationController;
class BibleStudyStore;
class HymnAudioPlaybackStore;
class KitIcon;
class ReferenceSelectionBar;
class TranslationStore;

struct JournalReferencesData {
    QList<JournalReference> references;
    std::optional<JournalReference> mainText;
    // The entry when its recording can be played.
    std::optional<JournalEntry> audioEntry;
    QList<JournalCitation> citations;
    QList<JournalLexeme> words;
    QList<JournalTopic> topics;
};

struct JournalReferencesServices {
    AnalyzeLaunchServices analyze;
    QPointer<HymnAudioPlaybackStore> player;
    QPointer<TranslationStore> translations;
    QPointer<BibleStudyStore> studies;
    JournalOpenRoute open;
    // The app's letters and lexicon unless given.
    JournalCitationsSection::LetterLoader letters;
    JournalWordsSection::LexemeResolver lexemes;
};

// "Speaker quoted", "Turn to", …; empty for `other`.
[[nodiscard]] QString journalReferencePrefix(ReferenceKind kind);
[[nodiscard]] QColor journalReferenceHue(ReferenceKind kind);
[[nodiscard]] QString journalReferenceIcon(ReferenceKind kind);

class JournalRefActionChip final : public TapSurface {
    Q_OBJECT
public:
    JournalRefActionChip(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool) override { update(); }

private:
    QString _icon;
    QString _label;
};

// A text button ("Select all"), an outlined pill ("Select") or a pill of the mode row.
class JournalRefButton final : public TapSurface {
    Q_OBJECT
public:
    enum class Look { text, outlined, mode, modeCurrent };
    JournalRefButton(QString label, Look look, std::function<void()> onTap, std::optional<int> count = std::nullopt,
                     QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] Look look() const { return _look; }
    [[nodiscard]] std::optional<int> count() const { return _count; }
    // A mode pill eases from how it stood before the mode changed.
    void changeFrom(bool wasCurrent);
    // A mode pill eases to current or plain.
    void setCurrent(bool current);
    // A mode pill's look between plain (0) and current (1).
    [[nodiscard]] double currentness() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool) override { update(); }

private:
    QString _label;
    Look _look;
    std::optional<int> _count;
    AnimationController *_current = nullptr;
};

class JournalRefsModePills final : public QWidget {
    Q_OBJECT
public:
    // `previous`: the mode the pills showed before, whose change they ease.
    JournalRefsModePills(JournalRefsMode current, std::optional<JournalRefsMode> previous,
                         const QList<std::pair<JournalRefsMode, int>> &modes, std::function<void(JournalRefsMode)> onMode,
                         QWidget *parent = nullptr);
    [[nodiscard]] const QList<JournalRefButton *> &pills() const { return _pills; }
    void setCurrent(JournalRefsMode current);

private:
    QList<JournalRefButton *> _pills;
    QList<JournalRefsMode> _modes;
};

class JournalRefToolbar final : public QWidget {
    Q_OBJECT
public:
    explicit JournalRefToolbar(QWidget *parent = nullptr);
    // The lead's text when it is text (not the pills).
    [[nodiscard]] QString leadText() const { return _leadText; }
    [[nodiscard]] JournalRefsModePills *pills() const { return _pills; }
    // "Select all" or "Clear"; null unless selecting.
    [[nodiscard]] JournalRefButton *selectAllButton() const { return _selectAll; }
    // "Select" or "Done"; null when selecting is not offered.
    [[nodiscard]] JournalRefButton *selectButton() const { return _select && !_select->isHidden() ? _select : nullptr; }

private:
    friend class JournalReferencesView;
    QString _leadText;
    JournalRefsModePills *_pills = nullptr;
    JournalRefButton *_selectAll = nullptr;
    JournalRefButton *_select = nullptr;
};

class JournalAnalyzeAllCta final : public TapSurface {
    Q_OBJECT
public:
    JournalAnalyzeAllCta(QString title, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool) override { update(); }

private:
    QString _title;
};

class JournalRefEmpty final : public QWidget {
    Q_OBJECT
public:
    explicit JournalRefEmpty(QWidget *parent = nullptr);
};

class JournalReferenceTile final : public TapSurface {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> togglePick;
        std::function<void()> preview;
        std::function<void()> interpretive;
        std::function<void()> openInBible;
        // Absent when the passage cannot be weighed or listened to.
        std::function<void()> referenceWeight;
        std::function<void()> listen;
    };
    // `first` and `last` end the timeline's line at the dot.
    JournalReferenceTile(JournalReference passage, bool first, bool last, Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] const JournalReference &passage() const { return _passage; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] bool isPicked() const { return _picked; }
    // "Speaker quoted John 3:16  ·  0:12".
    [[nodiscard]] QString headline() const;
    // The chips' labels, in order; empty while collapsed.
    [[nodiscard]] QStringList chipLabels() const;
    [[nodiscard]] JournalRefActionChip *chip(const QString &label) const;
    // Turning selection on collapses the tile.
    void setSelection(bool selecting, bool picked);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _onTap();
    void setExpanded(bool expanded);
    void showChips();

    JournalReference _passage;
    bool _first;
    bool _last;
    Actions _actions;
    bool _selecting = false;
    bool _picked = false;
    bool _expanded = false;
    QWidget *_headline;
    QWidget *_detail = nullptr;
    QWidget *_chips = nullptr;
    QList<JournalRefActionChip *> _chipList;
    KitIcon *_chevron;
    QWidget *_check;
    AnimationController *_turn;
    QVBoxLayout *_middle;
};

class JournalReferencesView final : public QWidget {
    Q_OBJECT
public:
    JournalReferencesView(JournalReferencesData data, JournalReferencesServices services, QWidget *parent = nullptr);

    // New lists; the mode, the selection and the picks stay.
    void setData(JournalReferencesData data);

    [[nodiscard]] const JournalRefsPicking &picking() const { return _picking; }
    // Null when the view shows no list of passages.
    [[nodiscard]] JournalRefToolbar *toolbar() const { return _toolbar; }
    [[nodiscard]] JournalAnalyzeAllCta *callToAction() const { return _cta; }
    [[nodiscard]] const QList<JournalReferenceTile *> &tiles() const { return _tiles; }
    [[nodiscard]] ReferenceSelectionBar *selectionBar() const { return _bar; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // The list shown under the toolbar in another mode, or the sections shown without passages.
    [[nodiscard]] QWidget *sectionShown() const { return _section; }
    [[nodiscard]] bool showsEmpty() const { return _empty != nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void buildContent();
    void refresh();
    void buildToolbar();
    // The modes the pills offer, with their counts.
    [[nodiscard]] QList<std::pair<JournalRefsMode, int>> toolbarModes() const;
    void placeBar();
    [[nodiscard]] QWidget *sectionFor(JournalRefsMode mode, bool label);
    [[nodiscard]] JournalReferenceTile::Actions tileActions(const JournalReference &passage);
    void _listenFrom(const JournalReference &passage);
    void _setMode(JournalRefsMode mode);
    void _toggleSelecting();

    JournalReferencesData _data;
    JournalReferencesServices _services;
    JournalRefsPicking _picking;
    // The mode the pills last showed, and the modes the toolbar was built with.
    std::optional<JournalRefsMode> _pillsMode;
    QList<std::pair<JournalRefsMode, int>> _toolbarModes;
    QWidget *_content = nullptr;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_column = nullptr;
    JournalRefToolbar *_toolbar = nullptr;
    JournalAnalyzeAllCta *_cta = nullptr;
    QWidget *_section = nullptr;
    QWidget *_tail = nullptr;
    QList<JournalReferenceTile *> _tiles;
    ReferenceSelectionBar *_bar = nullptr;
    JournalRefEmpty *_empty = nullptr;
};

} // namespace lectorio

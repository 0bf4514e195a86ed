#pragma once

// The journal tour's slide: what the sermon journal does and a live-looking
// sample sermon whose four tabs and reference lists really switch. All of it
// is fixed sample content: nothing is loaded, played or saved, and the rows
// with a chevron do nothing when tapped.

#include "features/journal/application/journal_refs_picking.h"
#include "features/journal/domain/journal_reference.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

namespace lectorio {

class AnimatedHeightBox;
class JournalRefsModePills;
class JournalSegmentedGrid;
class JournalTabController;
class TourSlideScroll;

// A cross-fade of bodies keyed by name whose height is the shown body's.
class JournalPreviewSwitch final : public KeyedSlideSwitcher {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFade{180};

    explicit JournalPreviewSwitch(QWidget *parent = nullptr);

    void showBody(QWidget *body, const QString &key);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askForHeight();
};

// One line of the scripture timeline.
struct _RefRowData final {
    ReferenceKind kind;
    QString reference;
    QString time;
    QString note;
    bool last = false;
};

class _RefRow final : public QWidget {
    Q_OBJECT
public:
    explicit _RefRow(_RefRowData row, QWidget *parent = nullptr);

    [[nodiscard]] const _RefRowData &row() const { return _row; }
    // Whether the timeline's line runs on below the circle.
    [[nodiscard]] bool drawsConnector() const { return !_row.last; }
    [[nodiscard]] QString headline() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    _RefRowData _row;
};

// The four passages the sample sermon cites, in its order.
[[nodiscard]] const QList<_RefRowData> &journalPreviewPassages();

// The bodies of the sample's tabs and of its references' lists, built anew on each call.
[[nodiscard]] QWidget *JournalSummaryPreview();
[[nodiscard]] QWidget *JournalTranscriptPreview();
[[nodiscard]] QWidget *JournalQuizPreview();
[[nodiscard]] QWidget *JournalTheologiansPreview();
[[nodiscard]] QWidget *JournalWordsPreview();
[[nodiscard]] QWidget *JournalTopicsPreview();

class JournalReferencesPreview final : public QWidget {
    Q_OBJECT
public:
    explicit JournalReferencesPreview(QWidget *parent = nullptr);

    [[nodiscard]] JournalRefsMode mode() const { return _mode; }
    [[nodiscard]] JournalRefsModePills *pills() const { return _pills; }
    [[nodiscard]] JournalPreviewSwitch *body() const { return _body; }
    void setMode(JournalRefsMode mode);

private:
    void rebuildPills(std::optional<JournalRefsMode> previous);

    JournalRefsMode _mode = JournalRefsMode::passages;
    JournalRefsModePills *_pills = nullptr;
    JournalPreviewSwitch *_body;
};

class JournalEntryPreview final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHeightEase{220};

    explicit JournalEntryPreview(QWidget *parent = nullptr);

    [[nodiscard]] JournalTabController &tabs() const { return *_tabs; }
    [[nodiscard]] JournalSegmentedGrid *grid() const { return _grid; }
    [[nodiscard]] JournalPreviewSwitch *bodySwitch() const { return _bodySwitch; }
    [[nodiscard]] AnimatedHeightBox *heightBox() const { return _heightBox; }
    // The body of a tab: 0 summary, 1 transcript, 3 quiz, any other the references.
    [[nodiscard]] static QWidget *_body(int tab);

private:
    void _onTab(int tab);

    JournalTabController *_tabs;
    JournalSegmentedGrid *_grid;
    AnimatedHeightBox *_heightBox;
    JournalPreviewSwitch *_bodySwitch;
};

class WelcomeJournalSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeJournalSlide(QWidget *parent = nullptr);

    [[nodiscard]] JournalEntryPreview *preview() const { return _preview; }
    [[nodiscard]] TourSlideScroll *scroll() const { return _scroll; }

private:
    JournalEntryPreview *_preview;
    TourSlideScroll *_scroll;
};

} // namespace lectorio

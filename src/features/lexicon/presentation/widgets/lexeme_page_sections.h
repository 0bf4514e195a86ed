#pragma once

// The cards of the word-study page that read the selected lexeme's
// providers: each follows what it reads and builds itself again when that
// changes, and hides itself when it has nothing to show.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/lexicon/application/lexicon_concordance_trail.h"
#include "services/lexicon/index/lexeme_dossier.h"
#include "features/lexeme_analysis/application/lexeme_insight.h"
#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_views.h"
#include "utils/memo_cell.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QVBoxLayout;

namespace lectorio {

class InsightsProviders;
class ReadingPreferencesStore;

class AssetPackStore;
class LexiconProviders;
class LexiconSourcePills;
class Router;

// What the concordance trail starts from: the tapped verse among those the page lists.
using LexiconTrailStart = LexiconConcordanceTrailInputs;
using LexiconTrailStarter = std::function<void(const LexiconTrailStart &)>;

struct LexemePageServices {
    LexiconProviders *providers = nullptr;
    AssetPackStore *packs = nullptr;
    Router *router = nullptr;
    // The verse actions of a tapped concordance verse.
    VerseActionsServices verseActions;
    // Replaces the sheet's "Open in Bible" once the concordance trail exists; none opens the reader.
    LexiconTrailStarter startTrail;
    // The book dashboards' data, for the chapter line of a filtered book.
    InsightsProviders *insights = nullptr;
    // The original-language font of the family and connections rows; none: the default.
    ReadingPreferencesStore *readingPreferences = nullptr;
    // The word history stored on the device; none: the device's store.
    std::function<QCoro::Task<std::optional<LexemeHistoryInsight>>()> storedHistory;
};

// Reads a cell once so that it evaluates; its changes arrive by its signal.
template <typename T> QCoro::Task<> warmLexiconCell(QPointer<MemoCell<T>> cell)
{
    if (!cell)
        co_return;
    try {
        QCoro::Task<T> value = cell->get();
        (void)co_await std::move(value);
    } catch (...) {
        // A failed evaluation is the cell's error, which the card reads.
    }
}

// The cell's settled value; none while it loads or after an error.
template <typename T> std::optional<T> lexiconSectionValue(MemoCell<T> &cell)
{
    if (cell.error())
        return std::nullopt;
    return cell.value();
}

class LexemeLiveSection : public QWidget {
    Q_OBJECT
public:
    LexemeLiveSection(LexemePageServices services, QWidget *parent);
    // What the section shows now; none when it shows nothing.
    [[nodiscard]] QWidget *shown() const { return _shown; }
    // Builds at once (the first build also runs on the next turn by itself).
    void rebuildNow();
    // Built from the first settled value of everything it follows: from now on
    // it changes only when what it reads changes.
    [[nodiscard]] bool isFilled() const { return _filled; }

Q_SIGNALS:
    void filled();

protected:
    template <typename T> void follow(MemoCell<T> &cell)
    {
        connect(&cell, &MemoCellSignals::changed, this, &LexemeLiveSection::scheduleRebuild);
        ++_unsettled;
        startDetached(warmFollowed(QPointer<MemoCell<T>>(&cell), QPointer<LexemeLiveSection>(this)));
    }
    void followViewState();
    // The section shows a pack's download card, or chooses its text by what
    // the device holds: it is not filled before the device's packs were read,
    // so the card is built at its size instead of growing under the page.
    void waitForPacks();
    void scheduleRebuild();
    // The panel made once for the key and kept across rebuilds, so a reading
    // streaming into it goes on when the section builds itself again; a
    // reading panel keeps the section unfilled until its stored reading is read.
    [[nodiscard]] QWidget *keptPanel(const QString &key, const std::function<QWidget *()> &make);
    // The kept panel being made waits on data of its own: the section is not
    // filled before `settled` says it answered.
    template <typename Panel> void waitForKept(Panel *panel, void (Panel::*settled)())
    {
        ++_unsettled;
        _keptUnread = true;
        connect(panel, settled, this, [this] {
            if (std::exchange(_keptUnread, false))
                _followedSettled();
        });
    }
    // The content to show, parented later; none hides the section.
    virtual QWidget *make() = 0;

    LexemePageServices _services;
    [[nodiscard]] LexiconProviders &providers() const { return *_services.providers; }

private:
    template <typename T> static QCoro::Task<> warmFollowed(QPointer<MemoCell<T>> cell, QPointer<LexemeLiveSection> self)
    {
        QCoro::Task<> warming = warmLexiconCell(std::move(cell));
        co_await std::move(warming);
        if (self)
            self->_followedSettled();
    }
    void _followedSettled();
    // The kept panel goes before its stored reading was read: the section waits no more for it.
    void _forgetKeptReading();

    QVBoxLayout *_layout;
    QWidget *_shown = nullptr;
    int _unsettled = 0;
    bool _filled = false;
    bool _queued = false;
    QString _keptKey;
    QPointer<QWidget> _kept;
    bool _keptUnread = false;
};

// Shows `body` once every section in it is filled; until then it is hidden
// and what `loading` makes stands in its place in `column`. Sections whose
// data is at hand are built at once, so a page read before shows at once.
void showWhenSectionsFilled(QWidget &body, QVBoxLayout &column, const std::function<QWidget *()> &loading);

// The download card of the lexicon indexes while they are missing.
class LexemeIndexPackSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeIndexPackSection(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;
};

class LexemeDossierSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeDossierSection(LexemePageServices services, LexemeDossier dossier, bool wide, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeDossier _dossier;
    bool _wide;
};

// The sense notice while the curated copy is conflated.
class LexemeSenseSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeSenseSection(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;
};

// "Not in the tagged text" when the word has an entry, no statistics, and the indexes are here.
class LexemeMissingDataSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeMissingDataSection(LexemePageServices services, LexemeDossier dossier, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeDossier _dossier;
};

class LexemeDefinitionSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeDefinitionSection(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    void _showSelectedSource();

    QPointer<LexiconSourcePills> _pills;
    QPointer<QWidget> _entry;
};

class LexemeKpiSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeKpiSection(LexemePageServices services, LexemeStats stats, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeStats _stats;
};

class LexemeFilterSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeFilterSection(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;
};

class LexemeRenderingsSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    // afterChoice runs once a rendering became the filter.
    LexemeRenderingsSection(LexemePageServices services, LexemeDossier dossier, std::function<void()> afterChoice,
                            QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeDossier _dossier;
    std::function<void()> _afterChoice;
};

// "Where this word lives": the strip from 760 px, the list below.
// While a book filter is set: the lexeme's occurrences per chapter of that book.
class LexemeChapterLineSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeChapterLineSection(LexemePageServices services, const LexemeDossier &dossier, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    QString _strong;
    QString _headword;
};

class LexemeCanonSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeCanonSection(LexemePageServices services, LexemeStats stats, bool strip, CanonListSort sort,
                       std::function<void(CanonListSort)> onSort, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeStats _stats;
    bool _strip;
    CanonListSort _sort;
    std::function<void(CanonListSort)> _onSort;
};

// "Word history": the word's AI history in full, its figures digested when asked.
// A section of the page, so the page waits for its stored reading too.
class LexemeHistoryCard final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeHistoryCard(LexemePageServices services, const LexemeDossier &dossier, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeStats _stats;
    QString _headword;
};

// The occurrences by canon division, and the chosen division's books.
class LexemeDistributionSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeDistributionSection(LexemePageServices services, LexemeStats stats, QWidget *parent = nullptr);
    [[nodiscard]] const std::optional<BibleCanonDivision> &division() const { return _division; }

protected:
    QWidget *make() override;

private:
    LexemeStats _stats;
    std::optional<BibleCanonDivision> _division;
};

// The other originals behind the word's English: the theme card of its peer group.
class LexemePeerGroupSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemePeerGroupSection(LexemePageServices services, std::function<void()> onExplore, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    std::function<void()> _onExplore;
};

// "Every occurrence": its subtitle and its notices while data is missing.
class LexemeConcordanceSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeConcordanceSection(LexemePageServices services, LexemeDossier dossier, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    [[nodiscard]] QWidget *_list(const QList<LexemeOccurrence> &occurrences, const LexiconBookNames &names,
                                 std::optional<int> verses);
    void _openVerse(const LexemeOccurrence &occurrence);

    LexemeDossier _dossier;
    bool _loadedOnce = false;
};

} // namespace lectorio

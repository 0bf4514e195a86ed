#pragma once

// The verse sheet's "Interlinear" tab: the verse in the English that carries
// the Strong's tagging beside its Hebrew or Greek, both tappable, every word
// of either side that shares the tapped number lit together, the breakdown
// of the chosen original word and, where the BSB leaves the Masoretic Text,
// its text-basis note.

#include "services/bible/original_text/original_text_alignment.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_breakdown.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class BibleJsonService;

class AssetPackStore;

class OriginalTextTokenFlow;
class ReadingPreferencesStore;
class LexiconPreferencesStore;

struct OriginalTextSourceWord {
    QString text;
    int occurrence = 0;
};

struct OriginalTextPanelInputs {
    QString bookId;
    QString bookName;
    int chapter = 1;
    int verse = 1;
    QString translationId;
    std::optional<OriginalTextSourceWord> sourceWord;
    bool expanded = false;
    std::function<void()> toggleExpanded;
    ReadingPreferencesStore *readingPreferences = nullptr;
    LexiconPreferencesStore *lexiconPreferences = nullptr;
    Router *router = nullptr;
    // Where the tagged text is downloaded from when it is missing; none: no offer.
    AssetPackStore *packs = nullptr;
    // Every source's entry of a number; the program's lexicons while empty.
    std::function<QCoro::Task<QList<LexiconEntryRecord>>(QString strong)> lookup;
    // The verse's English; none shows the verse without its original text.
    BibleJsonService *text = nullptr;
};

// "original:<translation>:<book>:<chapter>:<verse>".
[[nodiscard]] QString originalTextPanelKey(const OriginalTextPanelInputs &inputs);
[[nodiscard]] QFont originalTextEnglishFont(const ReadingPreferencesStore *preferences);
[[nodiscard]] OriginalTextScriptStyle originalTextScriptStyle(const ReadingPreferencesStore *preferences, bool hebrew);

class OriginalTextPanel final : public QWidget {
    Q_OBJECT
public:
    explicit OriginalTextPanel(OriginalTextPanelInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const std::optional<OriginalTextAlignment> &alignment() const { return _alignment; }
    [[nodiscard]] const std::optional<QString> &selectedStrong() const { return _selectedStrong; }
    [[nodiscard]] std::optional<qsizetype> englishIndex() const { return _englishIndex; }
    [[nodiscard]] std::optional<qsizetype> originalIndex() const { return _originalIndex; }
    [[nodiscard]] OriginalTextTokenFlow *englishVerse() const { return _english; }
    [[nodiscard]] OriginalTextTokenFlow *originalVerse() const { return _original; }
    [[nodiscard]] OriginalTextBreakdown *breakdown() const { return _breakdown; }
    // The message shown instead of the verses, empty while none shows.
    [[nodiscard]] const QString &message() const { return _message; }
    // The tagged text is not on this device: the message offers its download.
    [[nodiscard]] bool offersDownload() const { return _textMissing; }

    void tapEnglish(qsizetype index);
    void tapOriginal(qsizetype index);
    void selectSource(int index);

Q_SIGNALS:
    void rebuilt();

private:
    static QCoro::Task<> _load(QPointer<OriginalTextPanel> panel);
    static QCoro::Task<> _fetchEntries(QPointer<OriginalTextPanel> panel, QString strong);
    // Every source's entry of the number; none when the lookup fails.
    static QCoro::Task<QList<LexiconEntryRecord>> _lookupEntries(OriginalTextPanelInputs inputs, QString strong);
    void _reloadAfterInstall();
    void _seed();
    void _rebuild();
    void _rebuildBreakdown();
    [[nodiscard]] OriginalTextBreakdown *_newBreakdown();
    void _expandForBreakdown();
    [[nodiscard]] std::optional<AlignedOriginalToken> _selectedOriginal() const;
    [[nodiscard]] std::optional<QString> _englishWord() const;
    void _ensureEntries(const QString &strong);

    OriginalTextPanelInputs _inputs;
    QScrollArea *_scroll;
    bool _loaded = false;
    bool _textMissing = false;
    QString _message;
    std::optional<OriginalTextAlignment> _alignment;
    std::optional<QString> _selectedStrong;
    std::optional<qsizetype> _englishIndex;
    std::optional<qsizetype> _originalIndex;
    bool _seeded = false;
    OriginalTextEntries _entries;
    int _sourceIndex = 0;
    OriginalTextTokenFlow *_english = nullptr;
    OriginalTextTokenFlow *_original = nullptr;
    OriginalTextBreakdown *_breakdown = nullptr;
};

} // namespace lectorio

#pragma once

// The reader's word surfaces: the word study and the word actions, as the
// reader's persistent bottom sheet on narrow windows and as the desktop
// inspector's content on wide ones. Each starts the word lookup, whose fast
// result underlines the verse's aligned words.

#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"
#include "services/word_study/word_study_service.h"

#include <QObject>
#include <QPointer>

namespace lectorio {

class AppServices;
class BibleScreen;
class TranslationStore;
struct WordActionsInputs;
class RangeSheetBody;
enum class VerseSheetSurface;

// A word study's body that builds itself again, with a new lookup, on a retry.
class WordStudyBodyHost : public QWidget {
    Q_OBJECT
public:
    using Lookup = std::function<WordLookup(const WordStudySelection &selection)>;
    using BodyFor = std::function<WordStudyBodyInputs(WordStudyBodyHost &host, const WordStudySelection &selection,
                                                      const WordLookup &lookup)>;
    WordStudyBodyHost(WordStudySelection selection, Lookup lookup, BodyFor bodyFor, QWidget *parent = nullptr);

    [[nodiscard]] const WordStudySelection &selection() const { return _selection; }
    [[nodiscard]] WordStudySheetBody *body() const { return _body; }
    // The lookup again for the same selection.
    void retry() { _showBody(); }
    [[nodiscard]] double heightFactorFor(int hostWidth, int hostHeight) const
    {
        return _body->frame()->heightFactorFor(hostWidth, hostHeight);
    }

Q_SIGNALS:
    // A new body, or the body's content changed height.
    void contentHeightChanged();

protected:
    void _showBody();

    WordStudySelection _selection;

private:
    Lookup _lookup;
    BodyFor _bodyFor;
    WordStudySheetBody *_body = nullptr;
};

// The sheet's content for a word study: it follows the reader's translation.
class LiveWordStudySheet final : public WordStudyBodyHost {
    Q_OBJECT
public:
    LiveWordStudySheet(WordStudySelection selection, Lookup lookup, BodyFor bodyFor, TranslationStore &translations,
                       QWidget *parent = nullptr);

    [[nodiscard]] QString bodyKey() const;

private:
    void _translationChanged();

    TranslationStore &_translations;
};

// The inspector's content for a word study: built once with its lookup.
class DesktopWordStudyContent final : public WordStudyBodyHost {
    Q_OBJECT
public:
    DesktopWordStudyContent(WordStudySelection selection, Lookup lookup, BodyFor bodyFor, QWidget *parent = nullptr)
        : WordStudyBodyHost(std::move(selection), std::move(lookup), std::move(bodyFor), parent)
    {
        setObjectName(QStringLiteral("DesktopWordStudyContent"));
        _showBody();
    }
};

class ReaderWordStudySurfaces final : public QObject, public ReaderWordSurfaces {
    Q_OBJECT
public:
    ReaderWordStudySurfaces(BibleScreen &reader, AppServices &services, WordSurfaceServices surfaceServices);

    void showSheet(const WordSurfaceRequest &request, std::function<void()> closed) override;
    void showInspectorContent(const WordSurfaceRequest &request) override;
    void closeSheet() override;

    [[nodiscard]] ReaderBottomSheet *sheet() const { return _sheet; }
    [[nodiscard]] WordSurfaceServices &services() { return _surfaceServices; }

    // Starts the lookup and underlines the aligned words once the fast result is in.
    [[nodiscard]] WordLookup _lookupWordStudy(const WordStudySelection &selection);
    [[nodiscard]] WordMarkContext markContextOf(const WordStudySelection &selection) const;
    [[nodiscard]] QString _bookNameFor(const QString &bookId, const QString &translationId) const;

    // The selected verses become a new study (the range sheet's "New").
    void startNewStudyFromSelection(QWidget *context);

private:
    static QCoro::Task<> _alignWhenFast(QPointer<BibleScreen> reader, SharedTask<WordStudyResult> fast,
                                        WordStudySelection selection);
    [[nodiscard]] WordStudyBodyInputs _studyInputs(BibleInspectorSurfaceMode mode, const WordStudySelection &selection,
                                                   const WordLookup &lookup, std::function<void()> retry);
    [[nodiscard]] QWidget *_actionsContent(BibleInspectorSurfaceMode mode, const WordSurfaceRequest &request);
    [[nodiscard]] WordStudyBodyHost::BodyFor _bodyFor(BibleInspectorSurfaceMode mode);
    void _openTrailVerse(const WordStudySelection &selection, const WordStudyResult &study,
                         const std::optional<QString> &bookFilter, const WordStudyOccurrence &tapped);
    void _close();
    void _switchToSources(const WordStudySelection &selection, bool captureSourceWord);
    template <typename Content> void _openSheet(Content *content, std::function<void()> closed);
    // A selection over several verses of one chapter: the range sheet, and its body.
    void _openRangeSheet(const ReaderStudyRange &range, std::function<void()> closed);
    [[nodiscard]] RangeSheetBody *_rangeBody(const ReaderStudyRange &range, VerseSheetSurface surface);
    // Copies the range's verses whole, as the range sheet does.
    [[nodiscard]] std::function<void()> _rangeCopy(const ReaderStudyRange &range);
    // A word without a study of its own says so and offers those of its verse that have one.
    void _offerStudiedWords(WordActionsInputs &inputs, const WordStudySelection &selection) const;

    QPointer<BibleScreen> _reader;
    AppServices &_services;
    WordSurfaceServices _surfaceServices;
    // The renderings card opens each word on the tab last chosen.
    std::shared_ptr<RenderingsTab> _renderingsTab = newRenderingsTabChoice();
    QPointer<ReaderBottomSheet> _sheet;
};

} // namespace lectorio

#pragma once

// The passage picker's sheet content: the book list, the chapter and verse
// stages and the embedded search, one at a time, rebuilt after every change
// of its state and of the reading translation. Choosing a verse or a hit
// closes the sheet and sends the reader there with a fresh landing flash.

#include "features/passage_picker/application/passage_picker_source.h"
#include "features/passage_picker/application/passage_picker_state.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class AppServices;
class BibleSearchView;
class PickerBookList;
class PickerFlyingNumber;
class PickerRoundButton;
class PickerSubSelectorView;
class Router;

struct PassagePickerEnvironment {
    AppServices *services = nullptr;
    QPointer<Router> router;
    // The translation the picker reads and sends the reader to.
    std::function<QString()> readingTranslation;
    PassagePickerSource source;
};

class BiblePassagePicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 24;

    BiblePassagePicker(PassagePickerEnvironment environment, PassagePickerStart start, std::function<void()> dismiss,
                       QWidget *parent = nullptr);
    ~BiblePassagePicker() override;

    [[nodiscard]] const PassagePickerState &state() const { return _state; }
    [[nodiscard]] QString translationId() const;
    [[nodiscard]] PickerBookList *bookList() const;
    [[nodiscard]] PickerSubSelectorView *subSelector() const;
    [[nodiscard]] BibleSearchView *searchView() const;
    // The close button over the chapter and verse stages.
    [[nodiscard]] PickerRoundButton *stageCloseButton() const;
    [[nodiscard]] PickerFlyingNumber *flyingNumber() const;
    [[nodiscard]] AnimationController *flightController() const { return _flight; }
    // The height the stage asks for (the sheet caps it).
    [[nodiscard]] int preferredHeight() const;

Q_SIGNALS:
    void preferredHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Flight {
        int number = 0;
        QString translationId;
        QString bookId;
    };

    void _updateState(const std::function<void(PassagePickerState &)> &change);
    void _takeKeys();
    void _rebuild();
    void _placeChildren();
    [[nodiscard]] int _searchStageHeight() const;
    QWidget *_buildStage(const QString &translationId);
    QWidget *_buildBookList(const QString &translationId, const PickerBooks &books);
    QWidget *_buildSubSelector(const QString &translationId, const PickerBooks &books);
    QWidget *_buildSearchStage(const QString &translationId);
    QWidget *_buildIndexNotice(bool loading);

    void _selectBook(const QString &bookId, const QString &translationId);
    void _selectChapter(int chapter);
    void _openChapterStage(const QString &translationId, const QString &bookId);
    void _openVerseStage(const QString &translationId, const QString &bookId, int chapter, bool fromChapters);
    void _loadSubCounts(const QString &bookId, const QString &translationId);
    void _startChapterFlight(const QString &translationId, const QString &bookId, int chapter, QPoint tapPoint);
    void _finishFlight();
    void _closeSubStage();
    void _dismiss();
    void _go(const QString &translationId, const QString &bookId, int chapter, int verse);
    void _navigateTo(const QString &translationId, int verse);
    void _navigateToVerse(const QString &translationId, int verse);
    void _openSearch();
    void _closeSearch();
    void _openInsights(const QString &bookId);
    void _scrollVerseCardIntoView();

    enum class CountsFor { bookList, stages };
    static QCoro::Task<> _loadCounts(QPointer<BiblePassagePicker> picker, QString bookId, QString translationId,
                                     CountsFor target);
    static QCoro::Task<> _loadIndex(QPointer<BiblePassagePicker> picker, QString translationId);

    PassagePickerEnvironment _environment;
    const PassagePickerStart _start;
    std::function<void()> _dismissSheet;
    PassagePickerState _state;
    QSet<QString> _indexTried;
    // The translation whose books the stage was built from.
    QString _builtTranslation;
    QSet<QString> _indexLoading;

    QPointer<QWidget> _view;
    QPointer<PickerBookList> _bookList;
    QPointer<PickerSubSelectorView> _subSelector;
    QPointer<BibleSearchView> _search;
    QPointer<PickerRoundButton> _stageClose;
    QPointer<PickerFlyingNumber> _flying;
    std::optional<Flight> _flightRun;
    int _listScroll = 0;
    AnimationController *_flight;
    AnimationController *_gridScroll;
    int _gridScrollFrom = 0;
    int _gridScrollTo = 0;
};

} // namespace lectorio

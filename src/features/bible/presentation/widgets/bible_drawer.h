#pragma once

// The reader's book browser and the app's side menu in one view: the books
// of the reading translation in two testament columns, a chapter grid under
// an open book, a verse panel under a chosen chapter; a verse tap opens the
// reader there. Slide-in (the drawer host) it also carries the section menu
// and the settings dock; embedded (the desktop Bible panel) it shows the
// account's name instead.

#include "models/bible/bible_book_meta.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class AnimationController;
class AuthStore;
class ChapterVerseGrid;
class DrawerAnimationStore;
class DrawerBookButton;
class DrawerSettingsDock;
class Router;
class TranslationStore;

// What the drawer reads of the text service.
struct BibleDrawerSource {
    std::function<bool(const QString &translationId)> isLoaded;
    std::function<QCoro::Task<>(QString translationId)> load;
    // Thrown out when the index is not loaded.
    std::function<QList<BibleBookMeta>(const QString &translationId)> books;
    std::function<QCoro::Task<QList<int>>(QString bookId, QString translationId)> verseCounts;

    [[nodiscard]] static BibleDrawerSource textService(BibleJsonService &text);
};

struct BibleDrawerOptions {
    bool embedded = false;
    // After the drawer has opened a passage.
    std::function<void()> onNavigate;
    QPointer<Router> router;
};

class BibleDrawer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEmbeddedWidth = 332;
    static constexpr int kScrollMs = 280;

    BibleDrawer(BibleDrawerOptions options, TranslationStore &translations, AuthStore &auth,
                DrawerAnimationStore &drawer, BibleDrawerSource source, QWidget *parent = nullptr);
    ~BibleDrawer() override;

    // "/bible?book=…&chapter=…[&verse=…]&translation=…".
    [[nodiscard]] static QString readerLocation(const QString &bookId, int chapter, std::optional<int> verse,
                                                const QString &translationId);
    // The display name, else the trimmed e-mail before its first "@"; none without a user.
    [[nodiscard]] static std::optional<QString> accountName(const AuthStore &auth);

    [[nodiscard]] bool embedded() const { return _options.embedded; }
    [[nodiscard]] const std::optional<QString> &expandedBook() const { return _expandedBook; }
    [[nodiscard]] const std::optional<int> &chosenChapter() const { return _chosenChapter; }
    [[nodiscard]] const std::optional<QString> &loadedTranslation() const { return _loadedTranslation; }
    [[nodiscard]] bool indexLoadFailed() const { return _indexFailed; }
    [[nodiscard]] QStringList leftBooks() const;
    [[nodiscard]] QStringList rightBooks() const;
    [[nodiscard]] int bookRowCount() const;
    [[nodiscard]] DrawerBookButton *bookButton(const QString &bookId) const;
    [[nodiscard]] ChapterVerseGrid *grid() const { return _grid; }
    // The book row the grid follows; none while no book is open.
    [[nodiscard]] std::optional<int> gridAfterRow() const;
    [[nodiscard]] DrawerSettingsDock *dock() const { return _dock; }
    [[nodiscard]] QScrollArea *list() const { return _scroll; }
    // "Name: …" in the embedded form; none otherwise.
    [[nodiscard]] std::optional<QString> nameLine() const;

    void selectBook(const QString &bookId);
    void selectChapter(int chapter);
    void openVerse(int verse);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void syncTranslation();
    QCoro::Task<> loadIndex(QString translationId);
    QCoro::Task<> loadChapterCounts(QString bookId, QString translationId);
    void showState();
    void rebuildBooks();
    void refreshSelection();
    void refreshHeader();
    void scrollIntoView();
    void goToTab(const QString &path);
    void openUtilityRoute(const QString &route);
    void onSignRow();
    [[nodiscard]] QWidget *buildContent();
    [[nodiscard]] QWidget *buildMenu();
    [[nodiscard]] Router *router() const;

    BibleDrawerOptions _options;
    TranslationStore &_translations;
    AuthStore &_auth;
    DrawerAnimationStore &_drawer;
    BibleDrawerSource _source;

    std::optional<QString> _expandedBook;
    std::optional<int> _chosenChapter;
    QList<int> _verseCounts;
    bool _countsLoading = false;
    std::optional<QString> _requestedTranslation;
    std::optional<QString> _loadedTranslation;
    bool _indexFailed = false;
    QList<BibleBookMeta> _left;
    QList<BibleBookMeta> _right;

    QWidget *_loadingView = nullptr;
    QWidget *_errorView = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_nameLine = nullptr;
    QVBoxLayout *_bookRows = nullptr;
    QList<QWidget *> _rowWidgets;
    QList<DrawerBookButton *> _buttons;
    ChapterVerseGrid *_grid = nullptr;
    DrawerSettingsDock *_dock = nullptr;
    AnimationController *_scrollAnimation = nullptr;
    int _scrollFrom = 0;
    int _scrollTo = 0;
};

} // namespace lectorio

#pragma once

// The search panel as the reader shows it: the search row, the translation
// chips, the scope chips once there are results, and the result list. It
// keeps no search state: everything comes from its controller, and every
// control calls one of the controller's commands.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;

namespace lectorio {

class AppServices;
class BibleSearchController;
class BibleSearchResults;
class BibleSearchScopeChips;
class BibleSearchTranslationChips;
class ConnectivityStore;
class ReadingPreferencesStore;
class SearchClearButton;
class TapSurface;

struct BibleSearchViewActions {
    // Leaves the search.
    std::function<void()> onBack;
    // Opens a verse of a translation in the reader.
    std::function<void(const QString &translationId, const QString &bookId, int chapter, int verse)> onOpen;
};

class BibleSearchView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScopeGap = 6;
    static constexpr int kDividerGap = 8;

    BibleSearchView(std::unique_ptr<BibleSearchController> controller, ConnectivityStore &connectivity,
                    ReadingPreferencesStore &reading, BibleSearchViewActions actions, QWidget *closeButton,
                    QWidget *parent = nullptr);
    // A view over a fresh search of the translation.
    [[nodiscard]] static BibleSearchView *create(AppServices &services, const QString &translationId,
                                                 BibleSearchViewActions actions, QWidget *closeButton,
                                                 QWidget *parent = nullptr);
    ~BibleSearchView() override;

    [[nodiscard]] BibleSearchController &controller() const { return *_controller; }
    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] SearchClearButton *clearButton() const { return _clear; }
    [[nodiscard]] TapSurface *backButton() const { return _back; }
    [[nodiscard]] BibleSearchTranslationChips *translationChips() const { return _translationChips; }
    [[nodiscard]] BibleSearchScopeChips *scopeChips() const { return _scopeChips; }
    [[nodiscard]] BibleSearchResults *results() const { return _results; }

    // Puts the text into the field, the cursor at its end, and searches it.
    void tryText(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_searchRow(QWidget *closeButton);
    void _rebuild();

    std::unique_ptr<BibleSearchController> _controller;
    QPointer<ConnectivityStore> _connectivity;
    BibleSearchViewActions _actions;
    bool _wasOnline = true;
    QLineEdit *_field = nullptr;
    SearchClearButton *_clear = nullptr;
    TapSurface *_back = nullptr;
    QWidget *_fieldFrame = nullptr;
    BibleSearchTranslationChips *_translationChips = nullptr;
    QWidget *_scopeRow = nullptr;
    BibleSearchScopeChips *_scopeChips = nullptr;
    BibleSearchResults *_results = nullptr;
};

} // namespace lectorio

#pragma once

// The translation sheet (a bottom sheet with a title, an optional audio note
// and the grouped list) and the one way a picked reading translation is
// applied: store first, then its text, rolled back when the text fails.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleAudioAvailability;
class BibleJsonService;
class Router;
class TranslationStore;

// Loads a translation's text; throws when it cannot.
using TranslationTextLoader = std::function<QCoro::Task<>(QString id)>;
// Loads it into the text service.
[[nodiscard]] TranslationTextLoader translationTextLoader(BibleJsonService &text);

inline constexpr auto kTranslationNeedsConnectionMessage =
    "This translation needs an internet connection \u2014 or download it from the translation menu for offline use.";

// Sets the store to the id, then loads its text. A failed load puts back the
// previous id and shows the notice for 4 s, but only while the store still
// holds the id this call set: a later choice is never rolled back. Without a
// loader nothing is loaded, so nothing fails.
QCoro::Task<> applyTranslationChoice(QPointer<QWidget> context, QPointer<TranslationStore> store, QString id,
                                     TranslationTextLoader loader);

// "Audio narration is available…": the note over the list.
class TranslationAudioNote final : public QWidget {
    Q_OBJECT
public:
    explicit TranslationAudioNote(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

struct TranslationSheetOptions {
    bool wholeCanonOnly = false;
    bool showAudioNote = false;
    QPointer<Router> router; // the copyright footer pushes "/about"
    BibleAudioAvailability *audio = nullptr;
    class BibleDownloadStore *textDownloads = nullptr;
    class BibleAudioDownloadStore *audioDownloads = nullptr;
    // Loads the chosen translation's text; none loads nothing.
    TranslationTextLoader loader;
};

// The sheet's content, as tall as its title, note and list.
class TranslationSheetContent final : public QWidget {
    Q_OBJECT
public:
    TranslationSheetContent(const QString &title, const QString &currentId, const TranslationSheetOptions &options,
                            std::function<void(QString)> onPick, std::function<void()> onCopyrights,
                            QWidget *parent = nullptr);

    [[nodiscard]] class TranslationPickerList *list() const { return _list; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    QWidget *_title;
    QWidget *_note = nullptr;
    class TranslationPickerList *_list;
};

// Completes when the sheet has closed and a pick has been applied.
QCoro::Task<> showTranslationSheet(QPointer<QWidget> context, QPointer<TranslationStore> store, QString title,
                                   TranslationSheetOptions options = {});

} // namespace lectorio

#pragma once

// The devotional verse sheet: the verse's reference, a way into the Bible
// reader at the verse, and the commentary on it.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class DevotionalCommentaryView;
class KitText;

class DevotionalVerseSheetContent final : public QWidget {
    Q_OBJECT
public:
    // `close` pops the sheet before the reader location is opened.
    DevotionalVerseSheetContent(DevotionalScriptureServices services, QString bookId, int chapter, int verse,
                                std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] QString referenceText() const;
    // "/bible?book=…&chapter=…&verse=…&drawer=open&flash=…", a new flash each call.
    [[nodiscard]] QString bibleLocation() const;
    void openInBible();
    [[nodiscard]] DevotionalCommentaryView *commentary() const { return _commentary; }

private:
    DevotionalScriptureServices _services;
    QString _bookId;
    int _chapter;
    int _verse;
    std::function<void()> _close;
    DevotionalCommentaryView *_commentary;
};

// Opens the sheet over the window of the context; completes when it closes.
QCoro::Task<> showDevotionalVerseSheet(QPointer<QWidget> context, DevotionalScriptureServices services, QString bookId,
                                       int chapter, int verse);

} // namespace lectorio

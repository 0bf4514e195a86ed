#pragma once

// The reader's notices: a chapter it cannot show, a translation it could not
// load, a book the translation lacks, and the attribution under a book's
// last chapter.

#include "features/reader_core/application/reader_chapter_notices.h"
#include "features/reader_core/presentation/widgets/reader_text_button.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

class ChapterUnavailableNotice final : public QWidget {
    Q_OBJECT
public:
    ChapterUnavailableNotice(const ChapterUnavailableText &text, std::function<void()> retry,
                             QWidget *parent = nullptr);
    [[nodiscard]] const ChapterUnavailableText &text() const { return _text; }
    [[nodiscard]] ReaderTextButton *retryButton() const { return _retry; }

private:
    ChapterUnavailableText _text;
    ReaderTextButton *_retry;
};

class TranslationLoadError final : public QWidget {
    Q_OBJECT
public:
    TranslationLoadError(const QString &translationId, std::function<void()> retry, QWidget *parent = nullptr);
    [[nodiscard]] ReaderTextButton *retryButton() const { return _retry; }

private:
    ReaderTextButton *_retry;
};

class ChapterEndAttributionView final : public QWidget {
    Q_OBJECT
public:
    ChapterEndAttributionView(const ChapterEndAttribution &attribution, std::function<void()> learnMore,
                              QWidget *parent = nullptr);
    [[nodiscard]] const ChapterEndAttribution &attribution() const { return _attribution; }
    [[nodiscard]] ReaderTextButton *learnMoreButton() const { return _learnMore; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    ChapterEndAttribution _attribution;
    ReaderTextButton *_learnMore;
};

// The muted line that ends a chapter of a book the translation lacks.
class BookMissingNotice final : public QWidget {
    Q_OBJECT
public:
    explicit BookMissingNotice(QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    KitText *_text;
};

} // namespace lectorio

#pragma once

// The parts of the quiz why sheet: headings, notes, the spinner, and the
// three evidence views that wait for their pending results (passages,
// citing documents, commentators), with the commentator's portrait.

#include "features/review/application/quiz_why_loader.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

// The title in upper case, small, bold, letter-spaced and muted.
class QuizWhyHeading final : public QWidget {
    Q_OBJECT
public:
    explicit QuizWhyHeading(const QString &title, QWidget *parent = nullptr);
};

class QuizWhyNote final : public QWidget {
    Q_OBJECT
public:
    explicit QuizWhyNote(const QString &text, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }

private:
    QString _text;
};

// A small ring at the left.
class QuizWhySpinner final : public QWidget {
    Q_OBJECT
public:
    explicit QuizWhySpinner(QWidget *parent = nullptr);
};

// Each passage's title and translation, its verses once loaded and "Open in
// the Bible"; then how many more proof texts the section has.
class QuizWhyScripture final : public QWidget {
    Q_OBJECT
public:
    QuizWhyScripture(const QuizWhyPassages &passages, const QString &translationLabel,
                     std::function<void(const QuizVerseRef &)> onOpenVerse, QWidget *parent = nullptr);

    // "+ 2 more proof texts in this section.", or "" when every one is shown.
    [[nodiscard]] static QString moreNote(int shown, int total);
};

class QuizWhyConfessions final : public QWidget {
    Q_OBJECT
public:
    using Pending = std::shared_ptr<SharedTask<QList<QuizWhyConfessionMatch>>>;

    QuizWhyConfessions(Pending matches, std::function<void(const QString &, const ConfessionSection &)> onOpen,
                       QWidget *parent = nullptr);

    [[nodiscard]] bool isSettled() const { return _settled; }
    // "Q. 1 · What is the chief end of man?": label and heading, either alone when the other is empty or the same.
    [[nodiscard]] static QString rowText(const ConfessionDocument &document, const ConfessionSection &section);

private:
    static QCoro::Task<> await(QPointer<QuizWhyConfessions> self, Pending matches);
    void show(const std::optional<QList<QuizWhyConfessionMatch>> &matches);

    std::function<void(const QString &, const ConfessionSection &)> _onOpen;
    QVBoxLayout *_column;
    bool _settled = false;
};

class QuizWhyTheologians final : public QWidget {
    Q_OBJECT
public:
    using Pending = std::shared_ptr<SharedTask<QuizWhyVoices>>;

    QuizWhyTheologians(Pending voices, std::function<void(const QuizVerseRef &, const CommentaryVoice &)> onOpen,
                       QWidget *parent = nullptr);

    [[nodiscard]] bool isSettled() const { return _settled; }
    // "Puritans", "Western Theology" …
    [[nodiscard]] static QString categoryLabel(CommentaryCategory category);

private:
    static QCoro::Task<> await(QPointer<QuizWhyTheologians> self, Pending voices);
    void show(const std::optional<QuizWhyVoices> &voices);

    std::function<void(const QuizVerseRef &, const CommentaryVoice &)> _onOpen;
    QVBoxLayout *_column;
    bool _settled = false;
};

// The address a portrait may be read from, or none: a built-in "assets/"
// image, an http or https address, or a file inside the documents folder
// where installed content lives; paths with ".." and network shares never.
[[nodiscard]] std::optional<QString> quizWhyPortraitAddress(const QString &path);

// A commentator's portrait in a 38 px circle, decoded at 96 × 96; a person
// on the light surface while none is loaded or when it cannot be.
class QuizWhyPortrait final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 38;
    static constexpr int kDecoded = 96;

    explicit QuizWhyPortrait(const QString &path, QWidget *parent = nullptr);

    [[nodiscard]] bool showsPlaceholder() const { return _image.isNull(); }
    [[nodiscard]] bool isLoading() const { return _loading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> load(QPointer<QuizWhyPortrait> self, QString address);

    QImage _image;
    bool _loading = false;
};

} // namespace lectorio

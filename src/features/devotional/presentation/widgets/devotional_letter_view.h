#pragma once

// A letter step: the author's portrait and the letter as plain paragraphs
// under a thin reading-progress bar in the colour of the author's tradition.

#include "models/letters/letter_body.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

struct DevotionalLetterViewData {
    std::optional<LetterBody> body;
    QString author;
    QString tradition;
    std::optional<QString> portraitPath;
};

class DevotionalLetterProgressBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 4;

    explicit DevotionalLetterProgressBar(QColor fill, QWidget *parent = nullptr);
    [[nodiscard]] double value() const { return _value; }
    void setValue(double value);
    [[nodiscard]] QSize sizeHint() const override { return {40, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _fill;
    double _value = 0;
};

class DevotionalLetterView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnavailable = QStringLiteral("Letter text unavailable.");

    // The letter step's route "/letters/<id>".
    explicit DevotionalLetterView(QString route, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const std::optional<DevotionalLetterViewData> &data() const { return _data; }
    // The paragraphs shown, trimmed; blank ones are left out.
    [[nodiscard]] static QStringList paragraphsOf(const LetterBody &body);
    [[nodiscard]] QStringList shownParagraphs() const { return _paragraphs; }
    // Reading progress from 0 to 1; none before the text shows.
    [[nodiscard]] DevotionalLetterProgressBar *progressBar() const { return _bar; }
    [[nodiscard]] QScrollArea *scroll() const { return _scroll; }
    [[nodiscard]] QStringList texts() const;

private:
    static QCoro::Task<> _load(QPointer<DevotionalLetterView> self);
    void _show();
    void _onScroll();

    QString _route;
    bool _loading = true;
    std::optional<DevotionalLetterViewData> _data;
    QStringList _paragraphs;
    QVBoxLayout *_outer;
    QWidget *_body = nullptr;
    DevotionalLetterProgressBar *_bar = nullptr;
    QScrollArea *_scroll = nullptr;
};

} // namespace lectorio

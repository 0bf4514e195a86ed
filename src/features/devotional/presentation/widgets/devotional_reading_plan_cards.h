#pragma once

// Where the user stands in the reading plan, above the day's steps: the
// book-by-book start card, reading header and finished card, and the
// M'Cheyne and weekly plan headers. They hold no state.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class DevotionalReadingStartCard final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalReadingStartCard(std::function<void()> onChoose, QWidget *parent = nullptr);
};

class DevotionalReadingFinishedCard final : public QWidget {
    Q_OBJECT
public:
    DevotionalReadingFinishedCard(QString bookName, std::optional<QString> nextBookName,
                                  std::function<void()> onContinue, std::function<void()> onChooseAnother,
                                  QWidget *parent = nullptr);
    // "Keep the momentum going with <next> next.", or the canon's end.
    [[nodiscard]] static QString message(const std::optional<QString> &nextBookName);
    [[nodiscard]] QStringList buttonLabels() const;
};

class DevotionalReadingHeader final : public QWidget {
    Q_OBJECT
public:
    DevotionalReadingHeader(QString bookName, int chapter, int chapterCount, std::function<void()> onSwitch,
                            QWidget *parent = nullptr);
    // (chapter − 1) ÷ count, the chapter being read not yet counted; 0 for no count.
    [[nodiscard]] static double fraction(int chapter, int chapterCount);
    [[nodiscard]] const QString &line() const { return _line; }

private:
    QString _line;
};

class DevotionalWeeklyPlanHeader final : public QWidget {
    Q_OBJECT
public:
    DevotionalWeeklyPlanHeader(QString planLabel, int week, QStringList citations, std::optional<int> todayIndex,
                               std::optional<QString> trackLabel, QWidget *parent = nullptr);
    [[nodiscard]] QStringList lines() const { return _lines; }
    // The chip shown highlighted, none on a rest day.
    [[nodiscard]] std::optional<int> highlighted() const { return _highlighted; }
    [[nodiscard]] int chipCount() const { return _chips; }

private:
    QStringList _lines;
    std::optional<int> _highlighted;
    int _chips = 0;
};

class DevotionalMcheyneHeader final : public QWidget {
    Q_OBJECT
public:
    DevotionalMcheyneHeader(int planDay, QStringList citations, QWidget *parent = nullptr);
    [[nodiscard]] const QString &line() const { return _line; }

private:
    QString _line;
};

} // namespace lectorio

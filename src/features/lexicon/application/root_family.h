#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One word of a root family.
struct RootFamilyMember final {
    static constexpr int kCompound = 1;
    static constexpr int kAramaic = 2;
    static constexpr int kName = 4;
    static constexpr int kBorrowed = 8; // the other language's form of a family word

    QString strong;
    QString lemma;
    QString translit;
    QString gloss;
    int count = 0;
    int flags = 0;
    std::optional<QString> parent;

    [[nodiscard]] bool isHebrew() const { return strong.startsWith(QLatin1Char('H')); }
    [[nodiscard]] bool has(int flag) const { return (flags & flag) != 0; }
    // "Hebrew form" or "Greek form".
    [[nodiscard]] QString borrowedLabel() const;
    friend bool operator==(const RootFamilyMember &, const RootFamilyMember &) = default;
};

// The words Strong's derivation notes trace to one root.
struct RootFamily final {
    std::optional<QString> rootStrong; // none when the root is never used alone
    std::optional<QString> rootKey;
    QList<RootFamilyMember> members;
    QList<RootFamilyMember> unlisted; // words leading into the family, outside its counts

    [[nodiscard]] const RootFamilyMember *root() const;
    [[nodiscard]] QString rootLabel() const;
    [[nodiscard]] bool isHebrew() const;
    [[nodiscard]] int maxOccurrences() const;
    [[nodiscard]] bool hasBorrowed() const;
    [[nodiscard]] bool contains(const QString &strong) const;
    // A listed member, else an unlisted word, else none.
    [[nodiscard]] const RootFamilyMember *memberFor(const QString &strong) const;
    // The unlisted words that lead from the number into the family, each once.
    [[nodiscard]] QList<RootFamilyMember> chainFor(const QString &strong) const;
    // How the word sits in the family, as one or two sentences.
    [[nodiscard]] QString describe(const QString &strong) const;

private:
    [[nodiscard]] std::optional<QString> _leadClause(const RootFamilyMember &member) const;
};

} // namespace lectorio

#pragma once

#include <QHash>
#include <QString>

#include <cstddef>

namespace tarnex {

// A control name as a hash key. Control names are the program's own and
// short ("Text26", "Check23"), so a plain FNV-1a does; QHash's seeded string
// hash costs more than all the rest of a lookup.
struct ControlKey {
    QString name;
    friend bool operator==(const ControlKey &, const ControlKey &) = default;
};

inline std::size_t qHash(const ControlKey &key, std::size_t = 0) noexcept
{
    std::size_t hash = 14695981039346656037ull;
    for (const QChar c : key.name)
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    return hash;
}

// Values by control name.
template <typename T>
class ByControl {
public:
    // The control's value; T() when it has none.
    T value(const QString &control) const { return m_values.value(ControlKey{control}); }
    bool contains(const QString &control) const { return m_values.contains(ControlKey{control}); }
    bool isEmpty() const { return m_values.isEmpty(); }
    void reserve(qsizetype size) { m_values.reserve(size); }

    void insert(const QString &control, const T &value) { m_values.insert(ControlKey{control}, value); }
    // A place for the control's value, made with T() when it has none.
    T &operator[](const QString &control) { return m_values[ControlKey{control}]; }

    // Calls visit(control, value) for each control.
    template <typename Visit> void forEach(Visit visit) const
    {
        for (auto entry = m_values.cbegin(); entry != m_values.cend(); ++entry)
            visit(entry.key().name, entry.value());
    }

private:
    QHash<ControlKey, T> m_values;
};

} // namespace tarnex

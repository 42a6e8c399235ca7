#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <unordered_map>

namespace tarnex {

// Reads and writes a window's settings by control name: the text of a text
// box or of a combo box's text field, and the value of a check box.
class SettingsAccess {
public:
    virtual ~SettingsAccess() = default;
    virtual QString text(const QString &control) const = 0;
    virtual bool isChecked(const QString &control) const = 0;
    virtual void setText(const QString &control, const QString &text) = 0;
    virtual void setChecked(const QString &control, bool checked) = 0;
    // Replaces a combo box's list and selects its first item.
    virtual void setItems(const QString &control, const QStringList &items) = 0;
};

// Settings held in memory, for writing a config without a window.
class SettingsMap : public SettingsAccess {
public:
    QString text(const QString &control) const override { return valueIn(m_texts, control); }
    bool isChecked(const QString &control) const override { return valueIn(m_checks, control); }
    void setText(const QString &control, const QString &text) override { m_texts[control] = text; }
    void setChecked(const QString &control, bool checked) override { m_checks[control] = checked; }
    void setItems(const QString &control, const QStringList &items) override
    {
        m_items[control] = items;
        m_texts[control] = items.value(0);
    }
    QStringList items(const QString &control) const { return valueIn(m_items, control); }

private:
    // Control names are the program's own, so an unseeded hash will do; the
    // seeded string hash of QHash costs more than the rest of a lookup.
    struct NameHash {
        std::size_t operator()(const QString &name) const noexcept { return qHash(QStringView(name), 0); }
    };
    template <typename T> using ByName = std::unordered_map<QString, T, NameHash>;

    template <typename T> static T valueIn(const ByName<T> &map, const QString &control)
    {
        const auto found = map.find(control);
        return found == map.end() ? T() : found->second;
    }

    ByName<QString> m_texts;
    ByName<bool> m_checks;
    ByName<QStringList> m_items;
};

} // namespace tarnex

#pragma once

#include "core/values/control_values.h"

#include <QString>
#include <QStringList>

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
    QString text(const QString &control) const override { return m_texts.value(control); }
    bool isChecked(const QString &control) const override { return m_checks.value(control); }
    void setText(const QString &control, const QString &text) override { m_texts[control] = text; }
    void setChecked(const QString &control, bool checked) override { m_checks[control] = checked; }
    // Memory keeps no lists: the first item is the text.
    void setItems(const QString &control, const QStringList &items) override { m_texts[control] = items.value(0); }

private:
    ByControl<QString> m_texts;
    ByControl<bool> m_checks;
};

} // namespace tarnex

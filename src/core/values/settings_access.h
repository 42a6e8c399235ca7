#pragma once

#include "core/values/control_values.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tarnex {

// Reads and writes a config's settings by control name: the text of a text
// box or of a list's text field, and the value of a check box.
class SettingsAccess {
public:
    virtual ~SettingsAccess() = default;
    virtual QString text(const QString &control) const = 0;
    virtual bool isChecked(const QString &control) const = 0;
    virtual void setText(const QString &control, const QString &text) = 0;
    virtual void setChecked(const QString &control, bool checked) = 0;
    // Replaces a list's choices and takes the first as its text.
    virtual void setItems(const QString &control, const QStringList &items) = 0;
};

// Settings held in memory: an editing session's values, which a window shows
// and the admin's typing changes.
class SettingsMap : public SettingsAccess {
public:
    QString text(const QString &control) const override { return m_texts.value(control); }
    bool isChecked(const QString &control) const override { return m_checks.value(control); }
    // A list's choices; empty for a control that is no list.
    QStringList items(const QString &control) const { return m_items.value(control); }

    void setText(const QString &control, const QString &text) override
    {
        m_texts[control] = text;
        changed(control);
    }
    void setChecked(const QString &control, bool checked) override
    {
        m_checks[control] = checked;
        changed(control);
    }
    void setItems(const QString &control, const QStringList &items) override
    {
        m_items[control] = items;
        m_texts[control] = items.value(0);
        changed(control);
    }

    // Every value as it was before any was given: no text, no check, no
    // choices. The listener stays and is not called.
    void clear()
    {
        m_texts = {};
        m_checks = {};
        m_items = {};
    }

    // Called with the control's name after each change of its value.
    using Listener = std::function<void(const QString &control)>;
    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    void changed(const QString &control) const
    {
        if (m_listener)
            m_listener(control);
    }

    ByControl<QString> m_texts;
    ByControl<bool> m_checks;
    ByControl<QStringList> m_items;
    Listener m_listener;
};

} // namespace tarnex
